#include "ui/mainwindow/UMain.h"

#include "KavrionVersion.h"

#include "catalogue/NumberList.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"
#include "ui/mainwindow/ArticleGrid.h"
#include "ui/model/Cp1252Text.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ErrorHandler.h"
#include "ui/mainwindow/FilterPanel.h"
#include "ui/widgets/FontFit.h"
#include "ui/widgets/FormMetrics.h"
#include "ui/model/ListSortCache.h"
#include "ui/mainwindow/MainActions.h"
#include "ui/dialogs/SaveDialog.h"
#include "ui/report/SelectionReport.h"
#include "ui/windows/Settings.h"
#include "ui/model/ShownText.h"
#include "ui/mainwindow/ToolBarKeys.h"
#include "ui/windows/UAbout.h"
#include "ui/windows/UInfos.h"
#include "ui/windows/UListSelect.h"
#include "ui/windows/ULoadInfos.h"
#include "ui/widgets/ScreenPlacement.h"
#include "ui/widgets/WindowKeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

// The resources live in a static library: nothing would pull them into the program otherwise.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace kavrion {

namespace {

constexpr int kStatusBarHeight = 19;
// Between a panel's line of text and the bar's edges, as designed.
constexpr int kStatusBarTextMargin = 6;
constexpr int kStatusPanel0Width = 70;

using Action = MainActions::Id;
using Numbers = BrowsingSession::Numbers;

// The window's size grip in the status bar's bottom right corner, where the bar's own would be;
// the bar's panels leave it room.
class CornerGrip : public QSizeGrip {
public:
    explicit CornerGrip(QStatusBar *bar) : QSizeGrip(bar)
    {
        resize(sizeHint());
        QMargins margins = bar->contentsMargins();
        margins.setRight(margins.right() + width());
        bar->setContentsMargins(margins);
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            const QWidget *bar = parentWidget();
            move(bar->width() - width(), bar->height() - height());
        }
        return QSizeGrip::eventFilter(watched, event);
    }
};

}  // namespace

TFMain::TFMain(const Links &links, QWidget *parent)
    : QMainWindow(parent),
      m_datas(links.datas),
      m_session(links.session),
      m_loadInfo(links.loadInfo),
      m_listSorts(links.listSorts),
      m_listChoice(links.listChoice),
      m_info(links.info),
      m_aboutBox(links.aboutBox),
      m_dialogs(links.dialogs)
{
    initResources();
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Ruvuv edi Zirireva Vovedod   [v") + QLatin1String(kVersion) +
                   QStringLiteral("]   [") + QString::fromLatin1(Settings::kWebSiteAddress) + QStringLiteral("]"));
    setFont(FormMetrics::formFont());

    m_actions = new MainActions(this, m_datas);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    central->setAccessibleName(QStringLiteral("Table des matières"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    m_filterPanel = new FilterPanel(this);
    m_toolBar = m_actions->createToolBar(this);
    m_grid = new ArticleGrid(m_datas, m_dialogs, this);
    layout->addWidget(m_filterPanel);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    createStatusBar();

    // Tab goes through the filter panel, then into the grid and out of it again. The toolbar,
    // reached by F10 or Ctrl+Tab, hands Tab on to the grid and Shift+Tab back to the panel.
    QWidget::setTabOrder(m_filterPanel->lastInTabOrder(), m_grid);
    m_actions->toolBarKeys()->setNeighbours(m_filterPanel->lastInTabOrder(), m_grid);
    // The window's keys reach it from every control, whatever the desktop's key scheme gives the
    // text fields and lists.
    new WindowKeys(this);

    m_saveDialog = new SaveDialog(m_dialogs,
                                  {.title = QStringLiteral("Enregistrement de la sélection"),
                                   .filter = QStringLiteral("Fichier texte (*.txt)|*.txt"),
                                   .defaultExt = QStringLiteral("txt"),
                                   .lastName = {}},
                                  this);
    m_report = new SelectionReport(m_datas.tdm, m_datas.dstdm, m_dialogs, this);

    connectHandlers();
    // Centred on the desktop when first shown, before the start-up runs; reduced to a smaller
    // screen, but never below the size that keeps every control within reach.
    placeOnFirstShow(*this, WindowDesign{QSize(kOuterWidth, kOuterHeight), std::nullopt});
}

TFMain::~TFMain() = default;

QIcon TFMain::image(int index) const
{
    return m_actions->image(index);
}

void TFMain::createStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBarMain"));
    m_statusBar->setAccessibleName(QStringLiteral("Barre d'état"));
    m_statusBar->setAccessibleDescription(QStringLiteral("Nombre d'articles et filtre en cours"));
    // The designed height holds a line of the designed font; a larger font adds what it needs.
    followFont(m_statusBar, [bar = m_statusBar] {
        bar->setFixedHeight(std::max(kStatusBarHeight, bar->fontMetrics().height() + kStatusBarTextMargin));
    });
    // The bar's own size grip is out of reach of the public API; the window's is a widget of its
    // own at the bar's right end, with a French name.
    m_statusBar->setSizeGripEnabled(false);
    // A panel's accessible name is its text, so that a screen reader hears each new count and
    // filter; the description says which panel it is.
    m_statusPanel0 = new QLabel(m_statusBar);
    m_statusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    m_statusPanel0->setAccessibleDescription(QStringLiteral("Nombre d'articles"));
    // The count's panel grows to show its whole text and is never narrower than designed: the bar
    // gives it its text's width, at least its minimum.
    m_statusPanel0->setMinimumWidth(kStatusPanel0Width);
    m_statusPanel0->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_statusPanel1 = new QLabel(m_statusBar);
    m_statusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    m_statusPanel1->setAccessibleDescription(QStringLiteral("Filtre"));
    m_statusPanel1->setMinimumWidth(50);
    m_statusBar->addPermanentWidget(m_statusPanel0);
    m_statusBar->addPermanentWidget(m_statusPanel1, 1);
    auto *grip = new CornerGrip(m_statusBar);
    grip->setObjectName(QStringLiteral("SizeGrip"));
    grip->setAccessibleName(QStringLiteral("Poignée de redimensionnement"));
    setStatusBar(m_statusBar);
}

void TFMain::connectHandlers()
{
    const std::pair<Action, void (TFMain::*)()> handlers[] = {
        {Action::SearchSerie, &TFMain::Act_SearchSerieExecute},
        {Action::SearchTorts, &TFMain::Act_SearchTortsExecute},
        {Action::ChoiceInSerie, &TFMain::Act_ChoiceInSerieExecute},
        {Action::ChoiceInTort, &TFMain::Act_ChoiceInTortExecute},
        {Action::RAZFilters, &TFMain::ActRAZFiltersExecute},
        {Action::DataSetFirst, &TFMain::DataSetFirst1Execute},
        {Action::DataSetLast, &TFMain::DataSetLast1Execute},
        {Action::Save, &TFMain::Act_SaveExecute},
        {Action::Print, &TFMain::Act_PrintExecute},
        {Action::ViewLoadInfos, &TFMain::Act_ViewLoadInfosExecute},
        {Action::About, &TFMain::Act_AboutExecute},
        {Action::ViewLicence, &TFMain::Act_ViewLicenceExecute},
    };
    for (const auto &[id, handler] : handlers) {
        connect(m_actions->action(id), &QAction::triggered, this,
                [this, handler = handler] { runGuarded(m_dialogs, [&] { (this->*handler)(); }); });
    }
    connect(m_actions->focusSearch(), &QAction::triggered, m_filterPanel, &FilterPanel::focusSearch);

    // OnExit of the search box and OnChange of the three lists run the same handler.
    const auto exit = [this] { runGuarded(m_dialogs, [&] { EditSearchDescriptionExit(); }); };
    connect(m_filterPanel, &FilterPanel::searchBoxLeft, this, exit);
    connect(m_filterPanel, &FilterPanel::listChosen, this, exit);
    connect(m_filterPanel, &FilterPanel::searchBoxEnter, this,
            [this](int key) { runGuarded(m_dialogs, [&] { EditSearchDescriptionKeyPress(key); }); });
}

void TFMain::DataSetFirst1Execute()
{
    m_datas.tdm.First();
}

void TFMain::DataSetLast1Execute()
{
    m_datas.tdm.Last();
}

// ---- Status bar

namespace {

// A text of the session with its search text as typed.
QString asTyped(std::string_view text, const BrowsingSession::TypedSearch &typed)
{
    QString shown = fromCp1252(text);
    if (typed.at != std::string::npos)
        shown.replace(qsizetype(typed.at), qsizetype(typed.length), QString::fromUtf8(typed.utf8));
    return shown;
}

}  // namespace

QString TFMain::statusText(int panel) const
{
    if (panel == 0) return fromCp1252(m_session.statusText(0));
    return asTyped(m_session.statusText(1), m_session.typedSearch(BrowsingSession::Text::Panel1));
}

QString TFMain::filterDescription() const
{
    return asTyped(m_session.filterText(), m_session.typedSearch(BrowsingSession::Text::Description));
}

QString TFMain::selectionLine() const
{
    return asTyped(m_session.selectionLine(), m_session.typedSearch(BrowsingSession::Text::SelectionLine));
}

void TFMain::showStatusTexts()
{
    m_statusPanel0->setText(shownText(statusText(0)));
    m_statusPanel1->setText(shownText(statusText(1)));
}

void TFMain::showRunningOperation(std::string_view text)
{
    m_session.setRunningOperation(text);
    m_statusPanel1->setText(shownText(fromCp1252(text)));
    if (m_statusPanel1->isVisible()) m_statusPanel1->repaint();
}

void TFMain::ShowStatus()
{
    m_session.showStatus();
    showStatusTexts();
}

// ---- Start-up and closing

void TFMain::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        // The start-up has no error handling of its own: a failing step ends it, the error box
        // tells why, and the window is shown all the same.
        runGuarded(m_dialogs, [this] { FormShow(); });
    }
    QMainWindow::showEvent(event);
}

void TFMain::FormShow()
{
    m_session.setFiltersReady(false);
    ShowSplash(m_aboutBox, QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
               QStringLiteral("Freeware"));
    m_session.createLists();
    m_datas.RubriqueBox = &m_filterPanel->rubriqueItems();
    m_datas.YearBox = &m_filterPanel->yearItems();
    m_datas.setSeriesRegistry(&m_session);
    m_datas.setLoadReport(&m_loadInfo);
    showRunningOperation(BrowsingSession::kLoading);
    m_datas.LoadData();
    m_filterPanel->selectDefaults();
    m_session.setFiltersReady(true);
    m_session.setFilterText({});
    ShowStatus();
    EndSplash(m_aboutBox);
    // The long series and torts lists are sorted in the background once the window is up, so that
    // their first opening need not wait for the sort.
    QTimer::singleShot(0, this, [this] {
        runGuarded(m_dialogs, [this] {
            for (const auto kind : {BrowsingSession::Numbers::Series, BrowsingSession::Numbers::Torts}) {
                if (const NumberList *list = m_session.list(kind)) m_listSorts.prepare(*list);
            }
        });
    });
}

void TFMain::closeEvent(QCloseEvent *event)
{
    runGuarded(m_dialogs, [this] { FormClose(); });
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

void TFMain::FormClose()
{
    m_datas.setSeriesRegistry(nullptr);
    m_session.releaseLists();
}

// ---- Auxiliary windows

void TFMain::Act_ViewLoadInfosExecute()
{
    m_loadInfo.show();
}

void TFMain::Act_AboutExecute()
{
    m_dialogs.runModal(m_aboutBox);
}

void TFMain::Act_ViewLicenceExecute()
{
    ShowLicence(m_info);
}

// ---- Filter panel

void TFMain::ApplyFilters()
{
    if (!m_session.filtersReady()) return;

    showRunningOperation(BrowsingSession::kSearching);
    m_session.clearFilter();
    QString typed;
    const PanelCriteria criteria = m_filterPanel->takeCriteria(typed);
    // An invalid title pattern throws here: the error box shows it, the status stays as it is.
    m_session.applyPanel(criteria, typed.toStdString());
    ShowStatus();
}

void TFMain::EditSearchDescriptionExit()
{
    ApplyFilters();
}

void TFMain::EditSearchDescriptionKeyPress(int /*key*/)
{
    ApplyFilters();
}

void TFMain::ActRAZFiltersExecute()
{
    m_session.setFiltersReady(false);
    m_filterPanel->reset();
    m_session.clearFilter();
    m_session.setFiltersReady(true);
    ShowStatus();
}

// ---- Series and torts

// The user picks an entry of the list; a number above 0 becomes the filter.
void TFMain::chooseFromList(Numbers kind)
{
    TFListChoice &dialog = m_listChoice;
    dialog.setWindowTitle(fromCp1252(BrowsingSession::rule(kind).caption));
    static const NumberList kNone;
    const NumberList *list = m_session.list(kind);
    dialog.setItems(list ? *list : kNone);
    QString text;
    const std::int32_t number = dialog.Choose(text);
    m_session.choose(kind, number, toCp1252(text));
    ShowStatus();
}

void TFMain::searchFromCurrent(Numbers kind)
{
    if (!m_session.searchFromCurrent(kind)) {
        m_dialogs.ShowMessage(fromCp1252(BrowsingSession::rule(kind).notice));
        return;
    }
    ShowStatus();
}

void TFMain::Act_SearchSerieExecute()
{
    searchFromCurrent(Numbers::Series);
}

void TFMain::Act_SearchTortsExecute()
{
    searchFromCurrent(Numbers::Torts);
}

void TFMain::Act_ChoiceInSerieExecute()
{
    chooseFromList(Numbers::Series);
}

void TFMain::Act_ChoiceInTortExecute()
{
    chooseFromList(Numbers::Torts);
}

// ---- Export and printout of the selection

bool TFMain::ConfirmLongAction()
{
    return m_session.confirmLongAction(
        [this](std::string_view question) { return m_dialogs.Confirm(fromCp1252(question)); });
}

void TFMain::Act_SaveExecute()
{
    if (!ConfirmLongAction()) return;
    if (!m_saveDialog->Execute()) return;

    const std::string line = toCp1252(selectionLine());
    showRunningOperation(BrowsingSession::kSaving);

    ArticleTable &tdm = m_datas.tdm;
    std::exception_ptr failure;
    {
        const ViewUpdateFreeze frozen(tdm);
        try {
            const SelectionExport exporter(tdm);
            // From UTF-16, which a Windows path keeps whole; on Linux it becomes UTF-8, as Qt names files.
            const std::filesystem::path path(m_saveDialog->fileName().toStdU16String());
            exporter.writeFile(path, toCp1252(windowTitle()), line, m_datas.catalogueFiles());
        } catch (...) {
            failure = std::current_exception();
        }
        // Both passes end on the last article of the selection, whether or not the file was written.
        if (const std::size_t count = tdm.RecordCount(); count > 0) tdm.moveToRow(count - 1);
    }
    ShowStatus();
    if (failure) std::rethrow_exception(failure);
}

void TFMain::Act_PrintExecute()
{
    if (!ConfirmLongAction()) return;

    m_report->setSelectionLine(selectionLine());
    showRunningOperation(BrowsingSession::kPrinting);
    m_report->setCaption(windowTitle());
    m_report->setDocumentName(windowTitle());
    try {
        m_report->PrintToScreen();
    } catch (...) {
        ShowStatus();
        throw;
    }
    ShowStatus();
}

}  // namespace kavrion
