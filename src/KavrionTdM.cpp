#include "ui/app/ApplicationWindows.h"
#include "ui/app/KavrionApplication.h"
#include "ui/mainwindow/UMain.h"

using namespace kavrion;

int main(int argc, char *argv[])
{
    KavrionApplication app(argc, argv);

    const ApplicationWindows windows(app.dialogs());

    // Closing the main window ends the program, even with another window still open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&windows.mainWindow(), &TFMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    windows.mainWindow().show();
    return QApplication::exec();
}
