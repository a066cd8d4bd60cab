#pragma once

#include "catalogue/NumberList.h"

#include <QIcon>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <vector>

class ArticleTableModel;
class ComboItemList;
class DataLink;
class QAction;
class QComboBox;
class QLabel;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
class SaveDialog;
class SearchHistory;
class SelectionReport;
class TDatas;

// The main window: filter panel, toolbar, grid of articles and status bar.
//
// The class spans several source files, one per concern; each handler lives in the file of its
// concern and nowhere else:
//   UMain.cpp         frame, controls, start-up (FormShow), ShowStatus, first/last, FormClose,
//                     the about, licence and load report actions
//   UMainFilters.cpp  the filter panel: ApplyFilters, EditSearchDescription*, ActRAZFiltersExecute
//   UMainSeries.cpp   series and torts: Act_SearchSerie/Torts*, Act_ChoiceInSerie/Tort*
//   UMainExport.cpp   the export of the selection: Act_SaveExecute
//   UMainPrint.cpp    the printout of the selection: Act_PrintExecute
// Every handler is connected in connectHandlers() (UMain.cpp) through runGuarded, so an exception
// that escapes it is shown in the error box and goes no further.
class TFMain : public QMainWindow, public SeriesRegistry {
    Q_OBJECT
public:
    static constexpr int kOuterWidth = 814;
    static constexpr int kOuterHeight = 622;

    explicit TFMain(QWidget *parent = nullptr);
    ~TFMain() override;

    // Binds the grid, the first/last actions and the loader's targets to the data module, as the
    // design-time links are resolved once the module exists. Called by the main block.
    void attachDatas(TDatas &datas);
    TDatas *datas() const { return m_datas; }

    // ---- State (fields of the window)
    QString FilterText;
    std::unique_ptr<NumberList> SeriesList;
    std::unique_ptr<NumberList> TortsList;
    bool FiltersReady = false;

    // ---- Status bar
    void ShowStatus();
    // A panel's whole text; the panel itself shows a very long one cut.
    QString statusText(int panel) const;
    // Writes a panel and, when asked, paints the bar at once (for texts naming a running operation).
    void setStatusText(int panel, const QString &text, bool repaintNow = false);

    // ---- SeriesRegistry, called by the loader
    void AddSerie(std::string_view text, std::int32_t number) override;
    void AddTort(std::string_view text, std::int32_t number) override;

    // The image list: 14 images of 16 x 16.
    static constexpr int kImageCount = 14;
    QIcon image(int index) const;

    // ---- Controls (object names as below)
    QWidget *Panel1 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *CBFilterDescriptionOption = nullptr;
    QComboBox *EditSearchDescription = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *CBF_Rubrique = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *CBF_Year = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *CBF_Month = nullptr;

    QToolBar *ToolBar1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton3 = nullptr;

    QTableView *DBGrid1 = nullptr;
    ArticleTableModel *gridModel() const { return m_model; }

    QStatusBar *StatusBarMain = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;

    // ---- ActionList1
    QAction *Act_SearchSerie = nullptr;
    QAction *Act_SearchTorts = nullptr;
    QAction *Act_ChoiceInSerie = nullptr;
    QAction *Act_ChoiceInTort = nullptr;
    QAction *ActRAZFilters = nullptr;
    QAction *DataSetFirst1 = nullptr;
    QAction *DataSetLast1 = nullptr;
    QAction *Act_Save = nullptr;
    QAction *Act_Print = nullptr;
    QAction *Act_ViewLoadInfos = nullptr;
    QAction *Act_About = nullptr;
    QAction *Act_ViewLicence = nullptr;

    // ---- Filter panel (UMainFilters.cpp)
    void ApplyFilters();
    SearchHistory *searchHistory() const { return m_searchHistory; }

    // ---- Export (UMainExport.cpp)
    // Asks before a long action over the selection (no filter, or more than 1000 articles);
    // true when the caller may go on.
    bool ConfirmLongAction();
    static QString PadRight(const QString &text, int width);
    // The status bar's two panels joined: panel 0 padded to 24 characters, then panel 1.
    QString selectionLine() const;
    SaveDialog *SaveDialog1 = nullptr;

    // ---- Printout (UMainPrint.cpp)
    SelectionReport *ppReport1 = nullptr;

signals:
    // The window was closed by the user or the program; the main block ends the program.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // ---- Frame (UMain.cpp)
    void FormShow();
    void FormClose();
    void DataSetFirst1Execute();
    void DataSetLast1Execute();
    void Act_ViewLoadInfosExecute();
    void Act_AboutExecute();
    void Act_ViewLicenceExecute();

    // ---- Filter panel (UMainFilters.cpp)
    void EditSearchDescriptionExit();
    void EditSearchDescriptionKeyPress(int key);
    void ActRAZFiltersExecute();

    // ---- Series and torts (UMainSeries.cpp)
    void Act_SearchSerieExecute();
    void Act_SearchTortsExecute();
    void Act_ChoiceInSerieExecute();
    void Act_ChoiceInTortExecute();

    // ---- Export (UMainExport.cpp)
    void Act_SaveExecute();

    // ---- Printout (UMainPrint.cpp)
    void Act_PrintExecute();

private:
    QString m_statusTexts[2];

    void createImages();
    void createActions();
    void createFilterPanel();
    void createToolBar();
    void createGrid();
    void createStatusBar();
    void connectHandlers();
    void placeOnScreen();
    void updateDataSetActions();
    void syncGridToTable();
    void syncTableToGrid(int row);
    // The export's and the printout's components, made at their first use.
    void createOutputComponents();

    TDatas *m_datas = nullptr;
    ArticleTableModel *m_model = nullptr;
    std::unique_ptr<DataLink> m_actionLink;
    std::unique_ptr<ComboItemList> m_rubriqueItems;
    std::unique_ptr<ComboItemList> m_yearItems;
    SearchHistory *m_searchHistory = nullptr;
    std::vector<QIcon> m_images;
    bool m_shown = false;
    bool m_syncing = false;
};

// The single instances, created by the main block.
extern TFMain *FMain;
extern TDatas *Datas;
