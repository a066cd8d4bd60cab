/*
 * Builds the shared data and then the windows, each from references to objects made before it, and
 * ends with the main window, which is linked to all of them.
 */
#include "ui/app/ApplicationWindows.h"

#include "catalogue/BrowsingSession.h"
#include "catalogue/UDatas.h"
#include "ui/widgets/Accessibility.h"
#include "ui/app/DesktopIdentity.h"
#include "ui/model/ListSortCache.h"
#include "ui/windows/UAbout.h"
#include "ui/windows/UInfos.h"
#include "ui/windows/UListSelect.h"
#include "ui/windows/ULoadInfos.h"
#include "ui/mainwindow/UMain.h"

namespace kavrion {

ApplicationWindows::ApplicationWindows(Dialogs &dialogs)
{
    // Before the first window: the desktop entry's name and icon, Qt's French texts, and how
    // assistive tools read a plain window.
    DesktopIdentity::install();
    Accessibility::installWindowFactory();

    // A later line dereferences the pointers set above it, as the about box does with m_info, so
    // moving it up would dereference a null pointer.
    m_datas = std::make_unique<TDatas>();
    m_session = std::make_unique<BrowsingSession>(m_datas->tdm);
    m_listSorts = std::make_unique<ListSortCache>();
    m_loadInfo = std::make_unique<TFLoadInfo>();
    m_listChoice = std::make_unique<TFListChoice>(*m_listSorts, dialogs);
    m_info = std::make_unique<TFInfo>(dialogs);
    m_aboutBox = std::make_unique<TAboutBox>(*m_info, dialogs);
    m_main = std::make_unique<TFMain>(
        TFMain::Links{*m_datas, *m_session, *m_loadInfo, *m_listSorts, *m_listChoice, *m_info, *m_aboutBox, dialogs});
}

// Defaulted here because unique_ptr needs the complete types to delete them, and the header only
// declares them.
ApplicationWindows::~ApplicationWindows() = default;

}  // namespace kavrion
