/*
 * Builds the main window and ties its article grid, filter lists, tool bar and status bar to the
 * data module. The constructor makes the widgets, attachDatas connects the data, and the first
 * show runs FormShow, which loads the data and chooses the default filters; attachDatas must
 * therefore come before that show. Grid and table follow each other's current row through two sync
 * methods that share the m_syncing flag. Handlers run inside runGuarded, so an exception does not
 * travel through Qt's event code. During the load the window also serves as the registry that
 * collects series and torts.
 */
#include "ui/UMain.h"

#include "catalogue/UDatas.h"
#include "ui/ArticleTableModel.h"
#include "ui/ComboItemList.h"
#include "ui/Cp1252Text.h"
#include "ui/DataLink.h"
#include "ui/ErrorHandler.h"
#include "ui/FormMetrics.h"
#include "ui/SearchHistory.h"
#include "ui/Settings.h"
#include "ui/ShownText.h"
#include "ui/UAbout.h"
#include "ui/UInfos.h"
#include "ui/ULoadInfos.h"
#include "ui/UMainDesktop.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFMain *FMain = nullptr;
// The window's own methods work through m_datas, which attachDatas stores, and not through this
// global.
TDatas *Datas = nullptr;

// The resources live in a static library: nothing would pull them into the program otherwise.
static void initResources()
{
    // The macro declares a function at the place where it is used, so it has to stand outside any
    // namespace; hence this static function ahead of the unnamed one.
    Q_INIT_RESOURCE(resources);
}

namespace {

constexpr int kPanelHeight = 53;
constexpr int kToolBarHeight = 29;
constexpr int kStatusBarHeight = 19;
constexpr int kStatusPanel0Width = 70;
constexpr int kComboHeight = 21;

// Renders an SVG at 1x and 2x so that the picture stays sharp on a high-density screen.
QIcon svgIcon(const QString &path)
{
    QSvgRenderer renderer(path);
    // A missing or broken picture gives a null icon: the action keeps its text and goes without an
    // image.
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // The painter must let go of the pixmap before the pixmap is changed and copied into the
        // icon.
        painter.end();
        // Set after the drawing, so that the renderer fills the raw pixels: at scale 2 it draws 32
        // by 32 pixels, which then count as a 16 by 16 picture.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    // No layout manages the filter panel, so a label has to take the size of its text by itself.
    label->adjustSize();
    return label;
}

void fitWidth(QLabel *label, int width)
{
    QFont font = label->font();
    // Tries the stretches 95, 90, 85, 80 and 75 and stops at the first that fits. A text that fits
    // from the start keeps its font; one still too wide at 75 stays wider than asked.
    for (int stretch = 95; label->sizeHint().width() > width && stretch >= 75; stretch -= 5) {
        font.setStretch(stretch);
        label->setFont(font);
    }
    label->adjustSize();
}

QComboBox *makeList(QWidget *parent, const char *name, const QString &accessibleName, int left, int top, int width)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->setGeometry(left, top, width, kComboHeight);
    return box;
}

}  // namespace

TFMain::TFMain(QWidget *parent) : QMainWindow(parent)
{
    // Must come before createImages, which reads the icons from the resources.
    initResources();
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Ruvuv edi Zirireva Vovedod   [v2.01]   [") +
                   QString::fromLatin1(Settings::WebSiteAddress) + QStringLiteral("]"));
    setFont(FormMetrics::formFont());

    // The order matters: actions take their icons from m_images, and the tool bar takes its
    // buttons from the actions.
    createImages();
    createActions();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    createFilterPanel();
    createToolBar();
    createGrid();
    layout->addWidget(Panel1);
    layout->addWidget(ToolBar1);
    // The grid alone has a stretch factor, so it takes the height that the two fixed bars leave.
    layout->addWidget(DBGrid1, 1);
    createStatusBar();

    // Needs the actions and the filter lists to exist, as it connects to their signals.
    connectHandlers();
    MainDesktop::install(*this);
    resize(FormMetrics::clientSizeFor(QSize(kOuterWidth, kOuterHeight)));
    // No data is attached yet, so this disables the first and last record actions.
    updateDataSetActions();
}

TFMain::~TFMain()
{
    // The views let go of the data source before it may go away.
    m_actionLink.reset();
    if (DBGrid1) DBGrid1->setModel(nullptr);
    // The model is a child of the window, but waiting for QObject to delete it would keep it tied
    // to the data source until the very end of the destruction.
    delete m_model;
    m_model = nullptr;
}

void TFMain::createImages()
{
    m_images.reserve(kImageCount);
    // The number is padded to two digits: index 3 reads image03.svg and index 12 reads
    // image12.svg.
    for (int i = 0; i < kImageCount; ++i)
        m_images.push_back(svgIcon(QStringLiteral(":/icons/image%1.svg").arg(i, 2, 10, QLatin1Char('0'))));
}

QIcon TFMain::image(int index) const
{
    // An index out of range gives an icon without a picture rather than a read past the vector.
    if (index < 0 || index >= static_cast<int>(m_images.size())) return {};
    return m_images[static_cast<std::size_t>(index)];
}

void TFMain::createActions()
{
    // The caption also becomes the icon text, which createToolBar uses as the accessible name of
    // the captioned buttons. The image indexes below go up to 13, so m_images needs at least 14
    // entries for each action to have its picture.
    auto make = [this](const char *name, const QString &caption, const QString &hint, int imageIndex) {
        auto *action = new QAction(image(imageIndex), caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setIconText(caption);
        return action;
    };
    Act_SearchSerie = make("Act_SearchSerie", QStringLiteral("Série"),
                           QStringLiteral("Recherche les séries sur le sujet sélectionné"), 3);
    Act_SearchTorts = make("Act_SearchTorts", QStringLiteral("Torts"),
                           QStringLiteral("Recherche les torts sur le sujet sélectionné"), 2);
    Act_ChoiceInSerie = make("Act_ChoiceInSerie", QStringLiteral("Liste Séries"),
                             QStringLiteral("Affiche la liste des séries d'articles ; une fois sélectionné affiche "
                                            "la liste des publications à ce sujet"),
                             10);
    Act_ChoiceInTort = make("Act_ChoiceInTort", QStringLiteral("Liste Torts"),
                            QStringLiteral("Affiche la liste des torts ; une fois sélectionné affiche la liste des "
                                           "publications à ce sujet"),
                            10);
    ActRAZFilters = make("ActRAZFilters", QStringLiteral("RAZ"), QStringLiteral("Efface tous les filtres"), 1);
    DataSetFirst1 = make("DataSetFirst1", QStringLiteral("&Premier"), QStringLiteral("Premier"), 8);
    DataSetLast1 = make("DataSetLast1", QStringLiteral("&Dernier"), QStringLiteral("Dernier"), 9);
    Act_Save = make("Act_Save", QStringLiteral("Sauver"), QStringLiteral("Sauver le résultat dans un fichier texte"), 6);
    Act_Print = make("Act_Print", QStringLiteral("Imprimer"), QStringLiteral("Imprimer le résultat"), 7);
    Act_ViewLoadInfos = make("Act_ViewLoadInfos", QStringLiteral("Act_ViewLoadInfos"),
                             QStringLiteral("Informations au chargement"), 12);
    Act_About = make("Act_About", QStringLiteral("A propos"), QStringLiteral("A propos"), 11);
    Act_ViewLicence = make("Act_ViewLicence", QStringLiteral("Licence"), QStringLiteral("Licence"), 13);
}

void TFMain::createFilterPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHeight);

    Label4 = makeLabel(Panel1, "Label4", QStringLiteral("Filtre sur les libellés"), 12, 8);
    // The label ends where the match option list begins; a substitute font wider than the
    // designed one is narrowed until the text fits.
    fitWidth(Label4, 108 - 12 - 2);
    CBFilterDescriptionOption = makeList(Panel1, "CBFilterDescriptionOption",
                                         QStringLiteral("Option du filtre sur les libellés"), 108, 4, 181);
    // The position in this list is the option itself: 0 for equal, 1 for beginning with, 2 for
    // containing. FormShow starts with 2, so the order here and there must agree.
    CBFilterDescriptionOption->addItems({QStringLiteral("égale à la phrase"), QStringLiteral("commençant par la prase"),
                                         QStringLiteral("contenant la prase")});
    CBFilterDescriptionOption->setToolTip(QStringLiteral("Options sur le filtre sur les libellés"));

    EditSearchDescription = makeList(Panel1, "EditSearchDescription", QStringLiteral("Recherche dans les libellés"),
                                     12, 28, 361);
    // Has to come before the uses of lineEdit() below: a combo box has no line edit until it is
    // editable.
    EditSearchDescription->setEditable(true);
    m_searchHistory = new SearchHistory(EditSearchDescription);
    EditSearchDescription->setToolTip(QStringLiteral("Entrer un mot ou une phrase à rechercher"));
    // Both the box and its line edit are watched, since key and focus events may reach either of
    // them.
    EditSearchDescription->installEventFilter(this);
    EditSearchDescription->lineEdit()->installEventFilter(this);

    Label1 = makeLabel(Panel1, "Label1", QStringLiteral("Rubrique"), 376, 12);
    CBF_Rubrique = makeList(Panel1, "CBF_Rubrique", QStringLiteral("Filtre par rubrique"), 376, 28, 209);
    // The first entry stands for no restriction and carries 0 as its data; FormShow selects it by
    // its index.
    CBF_Rubrique->addItem(QStringLiteral("Toutes"), 0);
    CBF_Rubrique->setToolTip(QStringLiteral("Filtre selon la rubrique sélectionnée"));

    Label2 = makeLabel(Panel1, "Label2", QStringLiteral("Années"), 596, 12);
    CBF_Year = makeList(Panel1, "CBF_Year", QStringLiteral("Filtre par année"), 596, 28, 61);
    CBF_Year->addItem(QStringLiteral("Toutes"), 0);
    CBF_Year->setToolTip(QStringLiteral("Filtre selon l'année sélectionnée"));

    Label3 = makeLabel(Panel1, "Label3", QStringLiteral("Mois"), 660, 12);
    CBF_Month = makeList(Panel1, "CBF_Month", QStringLiteral("Filtre par mois"), 660, 28, 85);
    // With "Tous" in front, an entry's index is the month's number: 1 is Janvier, 8 is Aout and 12
    // is Décembre.
    CBF_Month->addItems({QStringLiteral("Tous"), QStringLiteral("Janvier"), QStringLiteral("Février"),
                         QStringLiteral("Mars"), QStringLiteral("Avril"), QStringLiteral("Mai"),
                         QStringLiteral("Juin"), QStringLiteral("Juillet"), QStringLiteral("Aout"),
                         QStringLiteral("Septembre"), QStringLiteral("Octobre"), QStringLiteral("Novembre"),
                         QStringLiteral("Décembre")});
    CBF_Month->setToolTip(QStringLiteral("Filtre selon le mois sélectionné"));

    // No list has a selection until the start-up chooses the defaults.
    for (QComboBox *box : {CBFilterDescriptionOption, CBF_Rubrique, CBF_Year, CBF_Month}) box->setCurrentIndex(-1);

    // These copies are made once; a label whose text is changed later needs its accessible name
    // set again.
    Label4->setAccessibleName(Label4->text());
    Label1->setAccessibleName(Label1->text());
    Label2->setAccessibleName(Label2->text());
    Label3->setAccessibleName(Label3->text());
    Panel1->setAccessibleName(QStringLiteral("Filtres"));
}

void TFMain::createToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAccessibleName(QStringLiteral("Barre d'outils"));
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto captionButton = [this](const char *name, QAction *action, int width, const char *picture) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(action);
        // setDefaultAction has just given the button the action's own icon, so the button's
        // picture must be set after it.
        button->setIcon(svgIcon(QString::fromLatin1(picture)));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedWidth(width);
        button->setAutoRaise(true);
        // The buttons stay out of the focus chain. Were one to take the focus from the search box,
        // eventFilter would see a FocusOut and run EditSearchDescriptionExit before the action.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(action->iconText());
        ToolBar1->addWidget(button);
        return button;
    };
    SpeedButton1 = captionButton("SpeedButton1", Act_SearchSerie, 76, ":/icons/serie.svg");
    SpeedButton2 = captionButton("SpeedButton2", Act_SearchTorts, 76, ":/icons/torts.svg");
    SpeedButton4 = captionButton("SpeedButton4", Act_ChoiceInSerie, 86, ":/icons/series-list.svg");
    SpeedButton3 = captionButton("SpeedButton3", Act_ChoiceInTort, 86, ":/icons/torts-list.svg");

    auto toolButton = [this](const char *name, QAction *action) {
        ToolBar1->addAction(action);
        // The tool bar makes the button while the action is added, so it can be looked up only
        // afterwards.
        QWidget *button = ToolBar1->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        // These buttons show a picture alone, so the hint names them; the caption of
        // Act_ViewLoadInfos, for one, is just its identifier.
        button->setAccessibleName(action->toolTip());
    };
    // addSeparator returns an action, so the name goes to that action and not to a widget.
    auto separator = [this](const char *name) { ToolBar1->addSeparator()->setObjectName(QString::fromLatin1(name)); };

    toolButton("ToolButton3", ActRAZFilters);
    separator("ToolButton4");
    toolButton("ToolButton5", DataSetFirst1);
    toolButton("ToolButton6", DataSetLast1);
    separator("ToolButton7");
    toolButton("ToolButton8", Act_Save);
    toolButton("ToolButton9", Act_Print);
    separator("ToolButton1");
    toolButton("ToolButton2", Act_ViewLoadInfos);
    toolButton("ToolButton10", Act_About);
    toolButton("ToolButton11", Act_ViewLicence);
}

void TFMain::createGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Liste des articles"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One whole row at a time: the selected row stands for the table's current record, which the
    // sync methods rely on.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->setCornerButtonEnabled(false);
    DBGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // Uniform rows of a fixed height: the view never measures a row, so ten million rows cost
    // no more than a screenful.
    QHeaderView *rows = DBGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Taken from the window's font, so the constructor has to set the font before it calls
    // createGrid.
    rows->setDefaultSectionSize(fontMetrics().height() + 5);
    rows->setMinimumSectionSize(1);
    rows->setFixedWidth(12);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);

    QHeaderView *columns = DBGrid1->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TFMain::createStatusBar()
{
    StatusBarMain = new QStatusBar(this);
    StatusBarMain->setObjectName(QStringLiteral("StatusBarMain"));
    StatusBarMain->setAccessibleName(QStringLiteral("Barre d'état"));
    StatusBarMain->setFixedHeight(kStatusBarHeight);
    StatusBarMain->setSizeGripEnabled(true);
    // A panel's accessible name is its text, so that a screen reader hears each new count and
    // filter; the description says which panel it is.
    StatusPanel0 = new QLabel(StatusBarMain);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setAccessibleDescription(QStringLiteral("Nombre d'articles"));
    StatusPanel0->setFixedWidth(kStatusPanel0Width);
    StatusPanel1 = new QLabel(StatusBarMain);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setAccessibleDescription(QStringLiteral("Filtre"));
    StatusPanel1->setMinimumWidth(50);
    // Permanent widgets stay in view while the bar shows a passing message, such as the status tip
    // of the action under the mouse; ordinary ones would be hidden by it.
    StatusBarMain->addPermanentWidget(StatusPanel0);
    StatusBarMain->addPermanentWidget(StatusPanel1, 1);
    setStatusBar(StatusBarMain);
}

void TFMain::connectHandlers()
{
    auto bind = [this](QAction *action, void (TFMain::*handler)()) {
        // The handler is captured by value, because bind's parameters are gone by the time the
        // action fires; only the inner lambda, which runs at once, may capture by reference.
        connect(action, &QAction::triggered, this, [this, handler] { runGuarded([&] { (this->*handler)(); }); });
    };
    bind(Act_SearchSerie, &TFMain::Act_SearchSerieExecute);
    bind(Act_SearchTorts, &TFMain::Act_SearchTortsExecute);
    bind(Act_ChoiceInSerie, &TFMain::Act_ChoiceInSerieExecute);
    bind(Act_ChoiceInTort, &TFMain::Act_ChoiceInTortExecute);
    bind(ActRAZFilters, &TFMain::ActRAZFiltersExecute);
    bind(DataSetFirst1, &TFMain::DataSetFirst1Execute);
    bind(DataSetLast1, &TFMain::DataSetLast1Execute);
    bind(Act_Save, &TFMain::Act_SaveExecute);
    bind(Act_Print, &TFMain::Act_PrintExecute);
    bind(Act_ViewLoadInfos, &TFMain::Act_ViewLoadInfosExecute);
    bind(Act_About, &TFMain::Act_AboutExecute);
    bind(Act_ViewLicence, &TFMain::Act_ViewLicenceExecute);

    // OnChange of the three lists: only a selection by the user, never one made by the program.
    for (QComboBox *box : {CBF_Rubrique, CBF_Year, CBF_Month})
        connect(box, &QComboBox::activated, this, [this] { runGuarded([&] { EditSearchDescriptionExit(); }); });
}

bool TFMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool searchBox = EditSearchDescription &&
                           (watched == EditSearchDescription || watched == EditSearchDescription->lineEdit());
    if (searchBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            runGuarded([&] { EditSearchDescriptionKeyPress(key); });
    } else if (searchBox && event->type() == QEvent::FocusOut) {
        // Leaving for another control of this window, not for a popup or another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Qt has already recorded the new focus widget when FocusOut arrives, so this is where the
        // focus goes. It is null when no widget takes it, which counts as leaving the box.
        QWidget *next = QApplication::focusWidget();
        const bool withinBox = next && (next == EditSearchDescription || EditSearchDescription->isAncestorOf(next));
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !withinBox)
            runGuarded([&] { EditSearchDescriptionExit(); });
    }
    // The event is passed on and not swallowed here, so the box still does its own work with the
    // key or the focus change.
    return QMainWindow::eventFilter(watched, event);
}

// Keeps a pointer to datas without owning it, so datas has to outlive the window's use of it.
void TFMain::attachDatas(TDatas &datas)
{
    m_datas = &datas;
    m_model = new ArticleTableModel(datas.tdm, datas.dstdm, this);
    DBGrid1->setModel(m_model);
    QHeaderView *columns = DBGrid1->horizontalHeader();
    // One width for each model column: a larger ColumnCount needs more entries here, or the loop
    // reads past the array.
    const int widths[] = {359, 194, 56, 80, 64};
    for (int c = 0; c < ArticleTableModel::ColumnCount; ++c) columns->resizeSection(c, widths[c]);

    connect(m_model, &ArticleTableModel::currentRowChanged, this, &TFMain::syncGridToTable);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFMain::syncGridToTable);
    // setModel gave the view a new selection model, so this connection has to be made after it and
    // would have to be made again for another model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid()) runGuarded([&] { syncTableToGrid(current.row()); });
            });
    m_actionLink = std::make_unique<DataLink>(datas.dstdm, [this] { updateDataSetActions(); });
    // The link reports later changes; this call sets the state for the data as it is now.
    updateDataSetActions();
}

void TFMain::syncGridToTable()
{
    // The flag breaks the circle: a row set in the grid by this method would otherwise go back to
    // the table through syncTableToGrid, and the other way round.
    if (m_syncing || !m_model) return;
    m_syncing = true;
    QItemSelectionModel *selection = DBGrid1->selectionModel();
    if (const auto row = m_model->currentRow()) {
        // Keeps the column the user was in, so that a move in the table changes only the row;
        // column 0 when the grid had no current cell.
        const int column = selection->currentIndex().isValid() ? selection->currentIndex().column() : 0;
        const QModelIndex index = m_model->index(*row, column);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        DBGrid1->scrollTo(index);
    } else {
        // The table has no current row, so the grid must not go on marking one.
        selection->clear();
    }
    m_syncing = false;
}

void TFMain::syncTableToGrid(int row)
{
    if (m_syncing || !m_datas) return;
    const auto current = m_model->currentRow();
    // Already there: moving again would be needless work.
    if (current && *current == row) return;
    m_syncing = true;
    // The flag must fall back even when the move throws, or both sync methods would return at once
    // from then on. The exception goes on to the runGuarded around the caller.
    try {
        m_datas->tdm.moveToRow(static_cast<std::size_t>(row));
    } catch (...) {
        m_syncing = false;
        throw;
    }
    m_syncing = false;
}

void TFMain::updateDataSetActions()
{
    // False without data, which also keeps the two lines below from using a null m_datas.
    const bool open = m_datas && m_datas->dstdm.Enabled();
    DataSetFirst1->setEnabled(open && !m_datas->tdm.Bof());
    DataSetLast1->setEnabled(open && !m_datas->tdm.Eof());
}

void TFMain::DataSetFirst1Execute()
{
    // Moves the table only; the grid follows through the connections made in attachDatas.
    if (m_datas) m_datas->tdm.First();
}

void TFMain::DataSetLast1Execute()
{
    if (m_datas) m_datas->tdm.Last();
}

// ---- Status bar

QString TFMain::statusText(int panel) const
{
    // Gives the text as it was set, not the form that shownText made for the label. Any panel
    // number other than 0 means the second panel.
    return m_statusTexts[panel == 0 ? 0 : 1];
}

void TFMain::setStatusText(int panel, const QString &text, bool repaintNow)
{
    QLabel *label = panel == 0 ? StatusPanel0 : StatusPanel1;
    m_statusTexts[panel == 0 ? 0 : 1] = text;
    label->setText(shownText(text));
    // The count's panel grows to show its whole text and is never narrower than designed: its
    // size hint is the text's width, at least its minimum.
    if (panel == 0) {
        // Brings the minimum back to 70 before the size hint is read, since the last setFixedWidth
        // raised it. After a text 90 wide, a short one gives 70 again; without this line the panel
        // would stay at 90.
        label->setMinimumWidth(kStatusPanel0Width);
        label->setFixedWidth(label->sizeHint().width());
    }
    // repaint() draws at once, for a text that must be seen before work that keeps the event loop
    // from running.
    if (repaintNow && label->isVisible()) label->repaint();
}

void TFMain::ShowStatus()
{
    // Without data the panel reads "0 articles".
    const std::size_t count = m_datas ? m_datas->tdm.RecordCount() : 0;
    setStatusText(0, QString::number(static_cast<qulonglong>(count)) + QStringLiteral(" articles"));
    if (m_datas && m_datas->tdm.filtered())
        setStatusText(1, QStringLiteral("Filtre : ") + FilterText);
    else
        setStatusText(1, QStringLiteral("Tous les éléments"));
}

// ---- Series registry

void TFMain::AddSerie(std::string_view text, std::int32_t number)
{
    // The list exists from FormShow to FormClose; outside that time an entry is dropped.
    if (SeriesList) SeriesList->addUnique(text, number);
}

void TFMain::AddTort(std::string_view text, std::int32_t number)
{
    // Dropped in the same way when there is no list.
    if (TortsList) TortsList->addUnique(text, number);
}

// ---- Start-up and closing

void TFMain::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        // Set before FormShow runs, so that a show event arriving during the start-up does not
        // begin it again. It stays set, so hiding and showing the window later does not reload the
        // data.
        m_shown = true;
        placeOnScreen();
        // The start-up has no error handling of its own: a failing step ends it, the error box
        // tells why, and the window is shown all the same.
        runGuarded([this] { FormShow(); });
    }
    QMainWindow::showEvent(event);
}

void TFMain::placeOnScreen()
{
    // The designed outer rectangle is centred on the desktop; the client area sits inside the
    // designed frame, whatever frame the platform draws.
    const QSize client = FormMetrics::clientSizeFor(QSize(kOuterWidth, kOuterHeight));
    resize(client);
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect outer(0, 0, kOuterWidth, kOuterHeight);
    outer.moveCenter(screen->availableGeometry().center());
    // The side frame is half the difference in width, and the bottom frame is taken to be as
    // thick. If the client area were 8 narrower and 27 lower than the outer size, edge would be 4
    // and the window would go 4 to the right and 23 down.
    const int edge = (kOuterWidth - client.width()) / 2;
    move(outer.left() + edge, outer.top() + (kOuterHeight - client.height()) - edge);
}

void TFMain::FormShow()
{
    // Stays false until the filter lists have their defaults; a load that throws leaves it false,
    // because the lines after it are then skipped.
    FiltersReady = false;
    ShowSplash(QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"), QStringLiteral("Freeware"));
    // Both lists must exist before LoadData, as AddSerie and AddTort ignore what comes while they
    // are null.
    SeriesList = std::make_unique<NumberList>();
    TortsList = std::make_unique<NumberList>();
    if (!m_datas) return;
    // The window owns these two adapters and lends the data module plain pointers to them, so that
    // it can fill the combo boxes.
    m_rubriqueItems = std::make_unique<ComboItemList>(CBF_Rubrique);
    m_yearItems = std::make_unique<ComboItemList>(CBF_Year);
    m_datas->RubriqueBox = m_rubriqueItems.get();
    m_datas->YearBox = m_yearItems.get();
    // From here on the data module reports series and torts to this window, until FormClose takes
    // the registry back.
    m_datas->setSeriesRegistry(this);
    m_datas->setLoadReport(FLoadInfo);
    setStatusText(1, QStringLiteral("Chargement en cours"), true);
    m_datas->LoadData();
    // Choosing an entry by program does not emit activated, so none of these four lines sets off a
    // filter run.
    CBFilterDescriptionOption->setCurrentIndex(2);
    CBF_Rubrique->setCurrentIndex(0);
    CBF_Year->setCurrentIndex(0);
    CBF_Month->setCurrentIndex(0);
    FiltersReady = true;
    FilterText.clear();
    // Replaces the loading text in the status bar, so it has to follow LoadData and the clearing
    // of FilterText.
    ShowStatus();
    EndSplash();
}

void TFMain::closeEvent(QCloseEvent *event)
{
    // Runs before the base class decides on the event, and guarded, so a failing clean-up does not
    // keep the window from closing.
    runGuarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
    // A refused close leaves the window open, so closed() is held back then.
    if (event->isAccepted()) emit closed();
}

void TFMain::FormClose()
{
    // The registry is withdrawn before the lists go, so the data module no longer holds the window
    // as a place to add entries.
    if (m_datas) m_datas->setSeriesRegistry(nullptr);
    SeriesList.reset();
    TortsList.reset();
}

// ---- Auxiliary windows

void TFMain::Act_ViewLoadInfosExecute()
{
    // Does not wait for the window to be closed, and brings it to the front if it is already open.
    if (FLoadInfo) FLoadInfo->show();
}

void TFMain::Act_AboutExecute()
{
    // The box that served as the splash, now run modally; it relies on EndSplash having turned it
    // back into an ordinary dialog.
    if (AboutBox) AboutBox->exec();
}

void TFMain::Act_ViewLicenceExecute()
{
    ShowLicence();
}
