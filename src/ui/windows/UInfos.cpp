/*
 * Shows a text in a modal, read-only window, and builds the licence text from a table of
 * paragraphs. The constructor makes two memos: a visible one, and a hidden one that holds the
 * licence. Showing the licence copies the hidden memo's text into the visible one, then takes the
 * same path as showing any information: the memo is stretched over the window, the window is tied
 * to the active one, and the modal run starts. The free functions at the end only forward to the
 * form.
 */
#include "ui/windows/UInfos.h"

#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/ActiveWindow.h"
#include "ui/widgets/FormMetrics.h"
#include "ui/widgets/ScreenPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWindow>

namespace kavrion {

namespace {

// One paragraph per line; the last line is empty.
const char *const LicenceLines[] = {
    "Ce logiciel est un freeware : vous pouvez l'utiliser librement et gratuitement, sans "
    "limitation de durée.",
    "",
    "Il a été conçu pour un usage personnel, afin de retrouver facilement un article parmi les "
    "sommaires de la revue.",
    "",
    "Ce logiciel reste la propriété de son auteur. Vous pouvez en donner une copie à un proche, à "
    "condition de la transmettre complète et sans modification, et sans en demander de "
    "contrepartie.",
    "",
    "Toute diffusion par téléchargement, sur un site Internet ou un serveur, ainsi que toute "
    "diffusion sur un support commercial (CD-ROM de revue, compilation, etc.) est interdite sans "
    "l'accord préalable de l'auteur.",
    "",
    "Exclusion de garanties :",
    "Ce logiciel est fourni tel quel, sans garantie d'aucune sorte, expresse ou implicite. "
    "L'auteur ne pourra être tenu pour responsable d'aucun dommage, direct ou indirect, ni "
    "d'aucune perte de données résultant de son utilisation ou de l'impossibilité de l'utiliser.",
    "",
    "Ce logiciel a été testé sous Debian 12 (GNU/Linux), avec la bibliothèque graphique Qt 6.",
    "",
    "L'utilisation de ce logiciel vaut acceptation de l'ensemble de ces conditions.",
    "",
};

}  // namespace

// Newlines go between the entries only, so the empty last entry is what ends the text with a line
// break. The literals hold accented letters, hence the decoding as UTF-8.
QString licenceText()
{
    QStringList lines;
    for (const char *line : LicenceLines) lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\n'));
}

TFInfo::TFInfo(Dialogs &dialogs, QWidget *parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FInfo"));
    setAccessibleName(QStringLiteral("Informations"));
    setWindowTitle(QStringLiteral("Informations"));
    setFont(FormMetrics::formFont());
    // At its designed place where the screen has room; the memo scrolls in a smaller one.
    placeOnFirstShow(*this, WindowDesign{QSize(434, 510), QPoint(447, 240)});
    setMinimumSize(160, 100);
    setSizeGripEnabled(false);

    m_memoInfo = new QPlainTextEdit(this);
    m_memoInfo->setObjectName(QStringLiteral("MemoInfo"));
    m_memoInfo->setAccessibleName(QStringLiteral("Texte d'information"));
    m_memoInfo->setReadOnly(true);
    m_memoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memoInfo->setGeometry(0, 0, 417, 173);
    // Stays in the memo until showLicence() replaces it; showInfo() shows whatever text the memo
    // holds.
    m_memoInfo->setPlainText(QStringLiteral("MemoInfo"));

    m_memoLicence = new QPlainTextEdit(this);
    m_memoLicence->setObjectName(QStringLiteral("MemoLicence"));
    m_memoLicence->setAccessibleName(QStringLiteral("Texte de la licence"));
    m_memoLicence->setVisible(false);
    m_memoLicence->setPlainText(licenceText());
}

void TFInfo::fillWithMemoInfo()
{
    // Never reset: from the first showing on, resizeEvent() keeps the memo as large as the window.
    // Until then it has its designed 417 by 173 pixels.
    m_memoFills = true;
    m_memoInfo->setGeometry(rect());
}

void TFInfo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_memoFills) m_memoInfo->setGeometry(rect());
}

// Enter on the numeric keypad carries KeypadModifier, which is masked out so that it counts as
// plain Enter. With Shift, Ctrl or Alt held, the key goes on to QDialog.
void TFInfo::keyPressEvent(QKeyEvent *event)
{
    // The window has no button: Enter closes it as Escape does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFInfo::showInfo()
{
    fillWithMemoInfo();
    // Opened from a modal window (the about box), it stays on top of that one.
    QWidget *owner = activeDialogParent();
    if (owner && owner != this && owner->window() != this) {
        // windowHandle() is null until the native window exists, and winId() forces its creation.
        // Both windows need theirs before the transient parent is set.
        winId();
        owner->window()->winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    m_dialogs.runModal(*this);
}

void TFInfo::showLicence()
{
    // Must come before showInfo(), which starts the modal run on the memo's current text.
    m_memoInfo->setPlainText(m_memoLicence->toPlainText());
    showInfo();
}

void ShowInfo(TFInfo &form)
{
    form.showInfo();
}

void ShowLicence(TFInfo &form)
{
    form.showLicence();
}

}  // namespace kavrion
