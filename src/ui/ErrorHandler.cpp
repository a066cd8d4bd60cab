#include "ui/ErrorHandler.h"

#include "catalogue/CatalogueError.h"
#include "ui/Cp1252Text.h"
#include "ui/QtTranslations.h"

#include <QFileInfo>
#include <QSettings>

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
        dialogs().ShowError(errorBoxText(exceptionMessage(error)));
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
    // Qt's file dialog saves its history, places and column layout in the user's settings when it
    // closes and reads them back at the next run; the program keeps nothing between runs.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, m_settingsFolder.path());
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
