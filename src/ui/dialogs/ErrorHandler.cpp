#include "ui/dialogs/ErrorHandler.h"

#include "catalogue/CatalogueError.h"
#include "ui/model/Cp1252Text.h"

#include <new>

namespace kavrion {

namespace {

// A control character would end the box's text (NUL) or hide what follows it; each one is shown
// by its name between angle brackets ("<NUL>", "<ESC>"), which every font can draw, so that the
// message reads whole. A C1 control shows its code ("<81>"). Line feeds still break lines.
QString withVisibleControls(const QString &text)
{
    static constexpr const char *kNames[] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",  "VT",  "FF", "CR", "SO", "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
    // The text between two controls is copied in one piece, and a text without any is returned as
    // it is: a message may quote megabytes of the input.
    QString shown;
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        const bool control = (code < 0x20 && code != u'\n') || code == 0x7F || (code >= 0x80 && code < 0xA0);
        if (!control) continue;
        if (plainFrom == 0) shown.reserve(text.size() + 16);
        shown += QStringView(text).mid(plainFrom, i - plainFrom);
        if (code < 0x20)
            shown += QLatin1Char('<') + QLatin1String(kNames[code]) + QLatin1Char('>');
        else if (code == 0x7F)
            shown += QStringLiteral("<DEL>");
        else
            shown += QLatin1Char('<') + QString::number(code, 16).toUpper() + QLatin1Char('>');
        plainFrom = i + 1;
    }
    if (plainFrom == 0) return text;
    shown += QStringView(text).mid(plainFrom);
    return shown;
}

}  // namespace

QString errorBoxText(const QString &message)
{
    const bool endsTheSentence = message.isEmpty() || message.back() <= QLatin1Char('.');
    return withVisibleControls(endsTheSentence ? message : message + QLatin1Char('.'));
}

QString exceptionMessage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CatalogueError &e) {
        return fromCp1252(e.message());
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Mémoire insuffisante");
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void showException(Dialogs &dialogs, const std::exception_ptr &error)
{
    try {
        dialogs.ShowError(errorBoxText(exceptionMessage(error)));
    } catch (...) {
        // A failing box has nowhere left to report to.
    }
}

}  // namespace kavrion
