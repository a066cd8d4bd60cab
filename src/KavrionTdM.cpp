#include "catalogue/UDatas.h"
#include "ui/ErrorHandler.h"
#include "ui/UMain.h"

#include <memory>

int main(int argc, char *argv[])
{
    KavrionApplication app(argc, argv);

    // The windows in their order of creation; the first one is the main window.
    auto mainWindow = std::make_unique<TFMain>();
    FMain = mainWindow.get();
    auto datas = std::make_unique<TDatas>();
    Datas = datas.get();
    FMain->attachDatas(*Datas);

    // Closing the main window ends the program, even with another window still open.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(FMain, &TFMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    FMain->show();
    const int result = app.exec();

    mainWindow.reset();
    FMain = nullptr;
    datas.reset();
    Datas = nullptr;
    return result;
}
