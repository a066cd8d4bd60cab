#include "ui/ApplicationWindows.h"

#include "catalogue/UDatas.h"
#include "ui/UAbout.h"
#include "ui/UInfos.h"
#include "ui/UListSelect.h"
#include "ui/ULoadInfos.h"
#include "ui/UMain.h"

ApplicationWindows::ApplicationWindows()
{
    m_main = std::make_unique<TFMain>();
    FMain = m_main.get();
    m_datas = std::make_unique<TDatas>();
    Datas = m_datas.get();
    FMain->attachDatas(*Datas);
    m_loadInfo = std::make_unique<TFLoadInfo>();
    FLoadInfo = m_loadInfo.get();
    m_listChoice = std::make_unique<TFListChoice>();
    FListChoice = m_listChoice.get();
    m_info = std::make_unique<TFInfo>();
    FInfo = m_info.get();
    m_aboutBox = std::make_unique<TAboutBox>();
    AboutBox = m_aboutBox.get();
}

ApplicationWindows::~ApplicationWindows()
{
    // The splash made an about box of its own, which is the one in use from then on.
    if (AboutBox != m_aboutBox.get()) delete AboutBox;
    AboutBox = nullptr;
    FMain = nullptr;
    m_main.reset();
    Datas = nullptr;
    m_datas.reset();
    FInfo = nullptr;
    FListChoice = nullptr;
    FLoadInfo = nullptr;
}
