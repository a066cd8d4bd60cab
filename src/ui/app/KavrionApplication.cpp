#include "ui/app/KavrionApplication.h"

#include "ui/dialogs/ErrorHandler.h"
#include "ui/app/QtTranslations.h"
#include "ui/app/WriteSignals.h"
#include "ui/widgets/ScreenPlacement.h"

#include <QFileInfo>
#include <QSettings>

namespace kavrion {

QString applicationTitleFor(const QString &programFile)
{
    QString name = QFileInfo(programFile).completeBaseName();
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
    ignoreWriteSignals();
    // The message boxes and Qt's own dialogs open inside the screen, as the program's windows do.
    keepWindowsOnScreen(*this);
}

bool KavrionApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(*m_dialogs, std::current_exception());
        return false;
    }
}

}  // namespace kavrion
