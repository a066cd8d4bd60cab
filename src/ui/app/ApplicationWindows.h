#pragma once

#include <memory>

namespace kavrion {

class BrowsingSession;
class Dialogs;
class ListSortCache;
class TAboutBox;
class TDatas;
class TFInfo;
class TFListChoice;
class TFLoadInfo;
class TFMain;

// The program's windows and what they share, each made whole: the data module and the browsing
// session first, then every window with what it needs, the main window last. It owns them for
// the whole run and hands out references; nothing reaches a window through a global. They are
// released in the reverse order, so that no window outlives what it refers to.
class ApplicationWindows {
public:
    // Every dialog of the windows goes through `dialogs`, which outlives them.
    explicit ApplicationWindows(Dialogs &dialogs);
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows &) = delete;
    ApplicationWindows &operator=(const ApplicationWindows &) = delete;

    TFMain &mainWindow() const { return *m_main; }
    TDatas &datas() const { return *m_datas; }
    // What the user is browsing: the filter and its description, the series and torts, the
    // status texts.
    BrowsingSession &session() const { return *m_session; }
    TFLoadInfo &loadInfo() const { return *m_loadInfo; }
    // The sorted rows of the series and torts lists, sorted in the background once the main
    // window is up.
    ListSortCache &listSorts() const { return *m_listSorts; }
    TFListChoice &listChoice() const { return *m_listChoice; }
    TFInfo &info() const { return *m_info; }
    // The splash at start-up, then the about dialog.
    TAboutBox &aboutBox() const { return *m_aboutBox; }

private:
    std::unique_ptr<TDatas> m_datas;
    std::unique_ptr<BrowsingSession> m_session;
    std::unique_ptr<ListSortCache> m_listSorts;
    std::unique_ptr<TFLoadInfo> m_loadInfo;
    std::unique_ptr<TFListChoice> m_listChoice;
    std::unique_ptr<TFInfo> m_info;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TFMain> m_main;
};

}  // namespace kavrion
