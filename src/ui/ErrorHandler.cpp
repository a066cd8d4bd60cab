#include "ui/ErrorHandler.h"

#include "catalogue/CatalogueError.h"
#include "ui/Cp1252Text.h"
#include "ui/MessageBoxes.h"
#include "ui/QtTranslations.h"

#include <QFileInfo>

QString errorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) return message;
    return message + QLatin1Char('.');
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CatalogueError &e) {
        return fromCp1252(e.what());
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
    installFrenchQtTranslations();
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
