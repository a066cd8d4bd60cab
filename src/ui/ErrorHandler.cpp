#include "ui/ErrorHandler.h"

#include "catalogue/CatalogueError.h"
#include "ui/Cp1252Text.h"
#include "ui/MessageBoxes.h"

#include <QFileInfo>

#include <csignal>

namespace {

// A control character would end the box's text (NUL) or hide what follows it; each one is shown
// by its picture (NUL as U+2400), so that the message reads whole. Line feeds still break lines.
QString withVisibleControls(QString text)
{
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 && code != u'\n')
            c = QChar(static_cast<char16_t>(0x2400 + code));
        else if (code == 0x7F)
            c = QChar(char16_t{0x2421});
        else if (code >= 0x80 && code < 0xA0)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

}  // namespace

QString errorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) return withVisibleControls(message);
    return withVisibleControls(message + QLatin1Char('.'));
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CatalogueError &e) {
        return fromCp1252(e.message());
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void showException(std::exception_ptr error)
{
    try {
        messageBoxes().ShowError(errorBoxText(exceptionMessage(error)));
    } catch (...) {
        // A failing box has nowhere left to report to.
    }
}

void ignoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

QString applicationTitleFor(const QString &programFile)
{
    const QString name = QFileInfo(programFile).completeBaseName();
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

KavrionApplication::KavrionApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Only the application name: a display name set of its own would be appended to window
    // captions on some platforms.
    setApplicationName(applicationTitleFor(applicationFilePath()));
    ignoreWriteSignals();
}

bool KavrionApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}
