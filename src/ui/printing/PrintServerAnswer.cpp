/*
 * Turns a print server's answer into a French clause: the kind picks fixed words, and the reason,
 * when there is one, is quoted after them in brackets, except for the kinds that return straight
 * from the switch.
 */
#include "ui/printing/PrintServerAnswer.h"

namespace kavrion {

QString serverAnswerText(const PrintServerAnswer &answer)
{
    QString words;
    // The cases that break leave their words for the reason to be added below. "elle" stands for
    // the printer, so the text around the clause has to name it first.
    switch (answer.kind) {
        case PrintServerAnswer::Kind::None: return {};
        case PrintServerAnswer::Kind::Refused: words = QStringLiteral("elle refuse les travaux d'impression"); break;
        case PrintServerAnswer::Kind::Unreachable:
            words = QStringLiteral("le serveur d'impression ne répond pas");
            break;
        case PrintServerAnswer::Kind::Lost: words = QStringLiteral("le serveur d'impression ne répond plus"); break;
        case PrintServerAnswer::Kind::NoRoom:
            words = QStringLiteral("le serveur d'impression n'a plus de place pour le travail");
            break;
        case PrintServerAnswer::Kind::Forbidden:
            words = QStringLiteral("vous n'avez pas le droit d'imprimer sur cette imprimante");
            break;
        case PrintServerAnswer::Kind::NoSuchPrinter:
            words = QStringLiteral("elle n'existe pas, ou plus, sur le serveur d'impression");
            break;
        case PrintServerAnswer::Kind::NoMemory:
            // Returns at once, so a reason set with this kind is not shown.
            return QStringLiteral("la mémoire manque pour interroger le serveur d'impression");
        case PrintServerAnswer::Kind::Other:
            // The reason is the message itself here, not an addition in brackets; a general
            // sentence replaces it when empty, so that no empty quotes appear.
            return answer.reason.isEmpty() ? QStringLiteral("le serveur d'impression a signalé une erreur")
                                           : QStringLiteral("le serveur d'impression répond « %1 »").arg(answer.reason);
    }
    // Without a reason the words stand alone, with no empty brackets after them.
    if (answer.reason.isEmpty()) return words;
    // A server that does not answer gives no reason of its own: the system's is given as such.
    if (answer.kind == PrintServerAnswer::Kind::Unreachable || answer.kind == PrintServerAnswer::Kind::Lost)
        return words + QStringLiteral(" (« %1 »)").arg(answer.reason);
    return words + QStringLiteral(" (réponse du serveur : « %1 »)").arg(answer.reason);
}

}  // namespace kavrion
