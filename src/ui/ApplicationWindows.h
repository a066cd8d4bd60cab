#pragma once

#include <memory>

namespace kavrion {

class TAboutBox;
class TDatas;
class TFInfo;
class TFListChoice;
class TFLoadInfo;
class TFMain;

// The program's windows and its data module, created in the order the start-up relies on: the
// main window first (shown by the caller), then the data module and the windows that stay hidden
// until asked for. It owns them for the whole run and hands out references; nothing reaches a
// window through a global. They are released in the reverse order, the main window letting go of
// the data module before the module goes.
class ApplicationWindows {
public:
    ApplicationWindows();
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows &) = delete;
    ApplicationWindows &operator=(const ApplicationWindows &) = delete;

    TFMain &mainWindow() const { return *m_main; }
    TDatas &datas() const { return *m_datas; }
    TFLoadInfo &loadInfo() const { return *m_loadInfo; }
    TFListChoice &listChoice() const { return *m_listChoice; }
    TFInfo &info() const { return *m_info; }
    // The splash at start-up, then the about dialog.
    TAboutBox &aboutBox() const { return *m_aboutBox; }

private:
    std::unique_ptr<TFMain> m_main;
    std::unique_ptr<TDatas> m_datas;
    std::unique_ptr<TFLoadInfo> m_loadInfo;
    std::unique_ptr<TFListChoice> m_listChoice;
    std::unique_ptr<TFInfo> m_info;
    std::unique_ptr<TAboutBox> m_aboutBox;
};

}  // namespace kavrion
