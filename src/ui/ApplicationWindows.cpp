/*
 * Creates the windows, connects them, and takes them down again in a fixed order.
 */
#include "ui/ApplicationWindows.h"

#include "catalogue/UDatas.h"
#include "ui/UAbout.h"
#include "ui/UInfos.h"
#include "ui/UListSelect.h"
#include "ui/ULoadInfos.h"
#include "ui/UMain.h"

namespace kavrion {

ApplicationWindows::ApplicationWindows()
    : m_main(std::make_unique<TFMain>()),
      m_datas(std::make_unique<TDatas>()),
      m_loadInfo(std::make_unique<TFLoadInfo>()),
      m_listChoice(std::make_unique<TFListChoice>()),
      m_info(std::make_unique<TFInfo>()),
      m_aboutBox(std::make_unique<TAboutBox>())
{
    m_aboutBox->setInfoWindow(*m_info);
    // Comes last, once every window exists, as attach receives the whole set.
    m_main->attach(*this);
}

ApplicationWindows::~ApplicationWindows()
{
    // These two go first; the other members follow in reverse order of declaration, the about box
    // before the info window it was given.
    m_main.reset();
    m_datas.reset();
}

}  // namespace kavrion
