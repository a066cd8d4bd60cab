#pragma once

#include "catalogue/BrowsingSession.h"

#include <QIcon>
#include <QMainWindow>
#include <QString>

#include <string_view>

class QLabel;
class QStatusBar;
class QToolBar;

namespace kavrion {

class ArticleGrid;
class Dialogs;
class FilterPanel;
class ListSortCache;
class MainActions;
class SaveDialog;
class SelectionReport;
class TAboutBox;
class TDatas;
class TFInfo;
class TFListChoice;
class TFLoadInfo;

// The main window: the frame that holds the filter panel, the toolbar, the grid of articles and
// the status bar, and the handlers of its events and actions. What the user browses lives in the
// browsing session; the controls live in the components (FilterPanel, MainActions, ArticleGrid)
// and are found by their object names. Every handler is connected in connectHandlers() through
// runGuarded, so an exception that escapes it is shown in the error box and goes no further.
// The window is made with everything it works with, which outlives it.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kOuterWidth = 814;
    static constexpr int kOuterHeight = 622;

    // What the window works with: the data module, what the user is browsing, the other windows
    // and the dialogs.
    struct Links {
        TDatas &datas;
        BrowsingSession &session;
        TFLoadInfo &loadInfo;
        ListSortCache &listSorts;
        TFListChoice &listChoice;
        TFInfo &info;
        TAboutBox &aboutBox;
        Dialogs &dialogs;
    };

    explicit TFMain(const Links &links, QWidget *parent = nullptr);
    ~TFMain() override;

    // Rewrites both status bar panels from the article table's record count, its filter switch and
    // the filter's description.
    void ShowStatus();
    // The texts as the window shows them, whole (a panel shows a very long one cut), the search
    // text as typed: a status panel's text, the description of the filter (FilterText) and the
    // selection line.
    QString statusText(int panel) const;
    QString filterDescription() const;
    QString selectionLine() const;
    // Rebuilds the article table's filter from the filter panel and shows the result.
    void ApplyFilters();
    // Asks before a long action over the selection (no filter, or more than 1000 articles); true
    // when the caller may go on.
    bool ConfirmLongAction();

    // An image of the image list `ImageList1` (MainActions::kImageCount images of 16 x 16),
    // shared by the toolbar and the actions; a null icon past its end.
    QIcon image(int index) const;

signals:
    // The window was closed by the user or the program; the main block ends the program.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    // ---- Frame
    void FormShow();
    void FormClose();
    void DataSetFirst1Execute();
    void DataSetLast1Execute();
    void Act_ViewLoadInfosExecute();
    void Act_AboutExecute();
    void Act_ViewLicenceExecute();

    // ---- Filter panel
    void EditSearchDescriptionExit();
    void EditSearchDescriptionKeyPress(int key);
    void ActRAZFiltersExecute();

    // ---- Series and torts
    void Act_SearchSerieExecute();
    void Act_SearchTortsExecute();
    void Act_ChoiceInSerieExecute();
    void Act_ChoiceInTortExecute();

    // ---- Export and printout of the selection
    void Act_SaveExecute();
    void Act_PrintExecute();

private:
    void createStatusBar();
    void connectHandlers();
    void chooseFromList(BrowsingSession::Numbers kind);
    void searchFromCurrent(BrowsingSession::Numbers kind);
    // The session's status texts into the two panels.
    void showStatusTexts();
    // Panel 1 names a running operation, painted at once: the work that follows does not let the
    // event loop run.
    void showRunningOperation(std::string_view text);

    TDatas &m_datas;
    BrowsingSession &m_session;
    TFLoadInfo &m_loadInfo;
    ListSortCache &m_listSorts;
    TFListChoice &m_listChoice;
    TFInfo &m_info;
    TAboutBox &m_aboutBox;
    Dialogs &m_dialogs;

    MainActions *m_actions = nullptr;
    FilterPanel *m_filterPanel = nullptr;
    QToolBar *m_toolBar = nullptr;
    ArticleGrid *m_grid = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusPanel0 = nullptr;
    QLabel *m_statusPanel1 = nullptr;
    SaveDialog *m_saveDialog = nullptr;   // SaveDialog1
    SelectionReport *m_report = nullptr;  // ppReport1
    bool m_shown = false;
};

}  // namespace kavrion
