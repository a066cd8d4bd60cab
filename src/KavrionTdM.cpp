#include "catalogue/UDatas.h"
#include "ui/ErrorHandler.h"
#include "ui/UAbout.h"
#include "ui/UInfos.h"
#include "ui/UListSelect.h"
#include "ui/ULoadInfos.h"
#include "ui/UMain.h"

#include <memory>

int main(int argc, char *argv[])
{
    KavrionApplication app(argc, argv);

    // The windows in their order of creation; the first one is the main window, the others are
    // created hidden.
    auto mainWindow = std::make_unique<TFMain>();
    FMain = mainWindow.get();
    auto datas = std::make_unique<TDatas>();
    Datas = datas.get();
    FMain->attachDatas(*Datas);
    auto loadInfo = std::make_unique<TFLoadInfo>();
    FLoadInfo = loadInfo.get();
    auto listChoice = std::make_unique<TFListChoice>();
    FListChoice = listChoice.get();
    auto info = std::make_unique<TFInfo>();
    FInfo = info.get();
    auto aboutBox = std::make_unique<TAboutBox>();
    AboutBox = aboutBox.get();

    // Closing the main window ends the program, even with another window still open.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(FMain, &TFMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    FMain->show();
    const int result = app.exec();

    // The splash made an about box of its own, which is the one in use from then on.
    if (AboutBox != aboutBox.get()) delete AboutBox;
    AboutBox = nullptr;
    // The main window lets go of the data module before the module goes.
    FMain = nullptr;
    mainWindow.reset();
    Datas = nullptr;
    datas.reset();
    return result;
}
