// The main window's frame: layout, toolbar and actions, grid columns, status texts, the first and
// last actions, and the about box reached from the toolbar.
#include "WindowFixture.h"
#include "ui/mainwindow/MainActions.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds the path of a start-up data folder. The macro has to expand to a string literal, because
// it is joined to "/startup/" at compile time; fixture("normal") then gives the data folder
// followed by "/startup/normal".
QString fixture(const char *name)
{
    return QStringLiteral(KAVRION_UI_TEST_DATA "/startup/") + QLatin1String(name);
}

// Answers the next modal widget from the event loop; retries until it is up.
void answerModal(std::function<void(QWidget *)> answer, int triesLeft = 200)
{
    // Each call makes one check after 10 ms and, if no modal widget is up, schedules the next with
    // one try less, so the default of 200 gives up quietly after roughly two seconds. The answer
    // therefore runs inside the dialog's own event loop, while the code that opened the dialog is
    // still blocked.
    QTimer::singleShot(10, qApp, [answer, triesLeft] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
        } else if (triesLeft > 0) {
            answerModal(answer, triesLeft - 1);
        }
    });
}

}  // namespace

// Each test starts the program itself on the "normal" data and then looks widgets and actions up
// by object name, so renaming one in the window breaks the tests here. The slots ending in _data
// supply rows to the slot of the same name, which runs once for each row.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so filters,
    // the cursor and the window size never carry over from one row to the next.
    void init() { m_program = std::make_unique<WindowFixture>(); }
    // Runs after a failed check as well, so the window is destroyed before the next fixture is
    // made.
    void cleanup() { m_program.reset(); }

    void windowFrame();
    void panelLayout_data();
    void panelLayout();
    void panelItemsAndHints();
    void bandsFromTopToBottom();
    void actions_data();
    void actions();
    void toolbarOrder();
    void imageList();
    void gridColumns();
    void statusTexts_data();
    void statusTexts();
    void countPanelFitsItsText_data();
    void countPanelFitsItsText();
    void firstAndLastEnabling();
    void aboutButtonShowsTheAboutBox();

private:
    std::unique_ptr<WindowFixture> m_program;
};

void MainWindowTest::windowFrame()
{
    m_program->start(fixture("normal"));
    TFMain *w = m_program->main();
    QCOMPARE(w->windowTitle(), QStringLiteral("Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]"));
    // The client area is the designed outer size less the designed frame.
    QCOMPARE(w->size(), QSize(806, 595));
    QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w->font().pointSize(), 8);
    // Centred: the designed outer rectangle's centre is the desktop's.
    const QRect desktop = w->screen()->availableGeometry();
    // Rebuilds the outer rectangle from the client area: 4 pixels on the left and 23 on top, then
    // 806 + 8 = 814 wide and 595 + 27 = 622 high.
    const QRect outer(w->geometry().x() - 4, w->geometry().y() - 23, 814, 622);
    // One pixel of slack covers integer rounding. On a desktop 1921 wide, an outer left edge of
    // 553 gives the centre 959 while the desktop's is 960.
    QVERIFY2(qAbs(outer.center().x() - desktop.center().x()) <= 1, qPrintable(QString::number(outer.center().x())));
    QVERIFY2(qAbs(outer.center().y() - desktop.center().y()) <= 1, qPrintable(QString::number(outer.center().y())));
}

void MainWindowTest::panelLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");  // width or height 0: not fixed
    // Labels give only their position, since their size follows the text and the font. A QRect of
    // zero size still keeps its top left corner, which is what the test reads.
    QTest::newRow("Label4") << "Label4" << QRect(12, 8, 0, 0);
    QTest::newRow("CBFilterDescriptionOption") << "CBFilterDescriptionOption" << QRect(108, 4, 181, 21);
    // The fields of the lower line must not overlap: this one covers 12 to 372 and the next starts
    // at 376, which ends at 584 before the year box at 596, and that ends at 656 before the month
    // box at 660.
    QTest::newRow("EditSearchDescription") << "EditSearchDescription" << QRect(12, 28, 361, 21);
    QTest::newRow("Label1") << "Label1" << QRect(376, 12, 0, 0);
    QTest::newRow("CBF_Rubrique") << "CBF_Rubrique" << QRect(376, 28, 209, 21);
    QTest::newRow("Label2") << "Label2" << QRect(596, 12, 0, 0);
    QTest::newRow("CBF_Year") << "CBF_Year" << QRect(596, 28, 61, 21);
    QTest::newRow("Label3") << "Label3" << QRect(660, 12, 0, 0);
    QTest::newRow("CBF_Month") << "CBF_Month" << QRect(660, 28, 85, 21);
}

void MainWindowTest::panelLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    m_program->start(fixture("normal"));
    auto *widget = child<QWidget>(m_program->main(), "Panel1")->findChild<QWidget *>(name);
    QVERIFY(widget);
    // findChild searches all levels, so the direct parent is checked too. Without that, pos()
    // could be relative to some inner container and the expected coordinates would mean nothing.
    QCOMPARE(widget->parentWidget(), child<QWidget>(m_program->main(), "Panel1"));
    QCOMPARE(widget->pos(), expected.topLeft());
    if (expected.width() > 0) QCOMPARE(widget->width(), expected.width());
    if (expected.height() > 0) QCOMPARE(widget->height(), expected.height());
    // Holds for the labels as well as the fields: a screen reader needs a name for every widget in
    // the table.
    QVERIFY(!widget->accessibleName().isEmpty());
    // A label ends before the control on its right.
    if (name == QLatin1String("Label4")) QVERIFY(widget->geometry().right() < 108);
}

void MainWindowTest::panelItemsAndHints()
{
    m_program->start(fixture("normal"));
    TFMain *w = m_program->main();
    const struct {
        QComboBox *box;
        QString hint;
    } hints[] = {
        {child<QComboBox>(w, "EditSearchDescription"), QStringLiteral("Entrer un mot ou une phrase à rechercher")},
        {child<QComboBox>(w, "CBFilterDescriptionOption"), QStringLiteral("Options sur le filtre sur les libellés")},
        {child<QComboBox>(w, "CBF_Rubrique"), QStringLiteral("Filtre selon la rubrique sélectionnée")},
        {child<QComboBox>(w, "CBF_Year"), QStringLiteral("Filtre selon l'année sélectionnée")},
        {child<QComboBox>(w, "CBF_Month"), QStringLiteral("Filtre selon le mois sélectionné")},
    };
    // A failed QCOMPARE returns from the whole test function, so the first wrong hint ends the
    // test.
    for (const auto &h : hints) QCOMPARE(h.box->toolTip(), h.hint);

    QStringList options;
    for (int i = 0; i < child<QComboBox>(w, "CBFilterDescriptionOption")->count(); ++i)
        options << child<QComboBox>(w, "CBFilterDescriptionOption")->itemText(i);
    // The whole list is compared, so the order, the number and the exact spelling of the items all
    // count.
    QCOMPARE(options, (QStringList{"égale à la phrase", "commençant par la prase", "contenant la prase"}));
    QStringList months;
    for (int i = 0; i < child<QComboBox>(w, "CBF_Month")->count(); ++i)
        months << child<QComboBox>(w, "CBF_Month")->itemText(i);
    // "Tous" takes index 0, so each month's index equals its number: Mars is 3 and Décembre is 12.
    // Inserting or moving an item would break that match.
    QCOMPARE(months, (QStringList{"Tous", "Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout",
                                  "Septembre", "Octobre", "Novembre", "Décembre"}));
    QVERIFY(child<QComboBox>(w, "EditSearchDescription")->isEditable());
    // An editable box can hold text without having items, so the empty text and the empty list are
    // checked separately.
    QVERIFY(child<QComboBox>(w, "EditSearchDescription")->currentText().isEmpty());
    QCOMPARE(child<QComboBox>(w, "EditSearchDescription")->count(), 0);
    for (QComboBox *box : {child<QComboBox>(w, "CBFilterDescriptionOption"), child<QComboBox>(w, "CBF_Rubrique"),
                           child<QComboBox>(w, "CBF_Year"), child<QComboBox>(w, "CBF_Month")})
        QVERIFY(!box->isEditable());
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("Filtre sur les libellés"));
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("Rubrique"));
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("Années"));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("Mois"));
}

void MainWindowTest::bandsFromTopToBottom()
{
    m_program->start(fixture("normal"));
    TFMain *w = m_program->main();
    // Converts a widget's rectangle to window coordinates. The plain geometry is relative to each
    // widget's own parent, so bands with different parents could not be compared with it.
    auto inWindow = [w](QWidget *widget) { return QRect(widget->mapTo(w, QPoint(0, 0)), widget->size()); };
    const QRect panel = inWindow(child<QWidget>(w, "Panel1"));
    const QRect toolBar = inWindow(child<QToolBar>(w, "ToolBar1"));
    const QRect grid = inWindow(child<QTableView>(w, "DBGrid1"));
    const QRect status = inWindow(child<QStatusBar>(w, "StatusBarMain"));
    QCOMPARE(panel, QRect(0, 0, 806, 53));
    QCOMPARE(toolBar, QRect(0, 53, 806, 29));
    // The bands stack without gaps: 53 for the panel plus 29 for the toolbar puts the grid at 82.
    QCOMPARE(grid.top(), 82);
    QCOMPARE(grid.width(), 806);
    QCOMPARE(status.height(), 19);
    // QRect::bottom() is the last row inside the rectangle, not the one after it. With a window
    // 595 high the status bar covers 576 to 594 and the grid ends at 575, hence the - 1 here and
    // the + 1 on the next line.
    QCOMPARE(status.bottom(), w->height() - 1);
    QCOMPARE(grid.bottom() + 1, status.top());
    // Panel 0 holds the count in 70 pixels; panel 1 takes the rest.
    QCOMPARE(child<QLabel>(w, "StatusPanel0")->width(), 70);
    QVERIFY(child<QLabel>(w, "StatusPanel1")->x() > child<QLabel>(w, "StatusPanel0")->x());
    QVERIFY(child<QLabel>(w, "StatusPanel1")->width() > 600);
    // The grid takes what the window gains.
    w->resize(w->width() + 40, w->height() + 50);
    // The rectangle in grid was taken before the resize, so it still holds the old height: 494
    // must become 544. The filter panel keeps its 53 pixels.
    QCOMPARE(inWindow(child<QTableView>(w, "DBGrid1")).height(), grid.height() + 50);
    QCOMPARE(inWindow(child<QWidget>(w, "Panel1")).height(), 53);
}

void MainWindowTest::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // The number is the position in the window's image list, the same one that image() takes. Two
    // actions may share a picture, as the two list actions do with 10.
    QTest::addColumn<int>("image");
    QTest::newRow("Act_SearchSerie") << "Act_SearchSerie"
                                     << "Série"
                                     << "Recherche les séries sur le sujet sélectionné" << 3;
    QTest::newRow("Act_SearchTorts") << "Act_SearchTorts"
                                     << "Torts"
                                     << "Recherche les torts sur le sujet sélectionné" << 2;
    QTest::newRow("Act_ChoiceInSerie") << "Act_ChoiceInSerie"
                                       << "Liste Séries"
                                       << "Affiche la liste des séries d'articles ; une fois sélectionné affiche la "
                                          "liste des publications à ce sujet"
                                       << 10;
    QTest::newRow("Act_ChoiceInTort")
        << "Act_ChoiceInTort"
        << "Liste Torts"
        << "Affiche la liste des torts ; une fois sélectionné affiche la liste des publications à ce sujet" << 10;
    QTest::newRow("ActRAZFilters") << "ActRAZFilters"
                                   << "RAZ"
                                   << "Efface tous les filtres" << 1;
    // The ampersand marks the mnemonic letter and is part of the action's text, so the caption is
    // compared with it; the hint has none.
    QTest::newRow("DataSetFirst1") << "DataSetFirst1"
                                   << "&Premier"
                                   << "Premier" << 8;
    QTest::newRow("DataSetLast1") << "DataSetLast1"
                                  << "&Dernier"
                                  << "Dernier" << 9;
    QTest::newRow("Act_Save") << "Act_Save"
                              << "Sauver"
                              << "Sauver le résultat dans un fichier texte" << 6;
    QTest::newRow("Act_Print") << "Act_Print"
                               << "Imprimer"
                               << "Imprimer le résultat" << 7;
    QTest::newRow("Act_ViewLoadInfos") << "Act_ViewLoadInfos"
                                       << "Act_ViewLoadInfos"
                                       << "Informations au chargement" << 12;
    QTest::newRow("Act_About") << "Act_About"
                               << "A propos"
                               << "A propos" << 11;
    QTest::newRow("Act_ViewLicence") << "Act_ViewLicence"
                                     << "Licence"
                                     << "Licence" << 13;
}

void MainWindowTest::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(int, image);
    m_program->start(fixture("normal"));
    auto *action = m_program->main()->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->statusTip(), hint);
    // The tool tip is the hint, followed by the keys that run the action, in Qt's French words.
    QVERIFY(!action->shortcut().isEmpty());
    // The expected text is built from the action's own shortcut, so changing a key does not break
    // the test, but dropping the key does. With F9, for example, the hint "Efface tous les
    // filtres" would become "Efface tous les filtres (F9)".
    const QString toolTip = hint + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) + ")";
    QCOMPARE(action->toolTip(), toolTip);
    // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and compared as
    // images.
    QCOMPARE(action->icon().pixmap(16).toImage(), m_program->main()->image(image).pixmap(16).toImage());
    // The toolbar shows the tool tip; a screen reader hears the hint as the button's name.
    QWidget *button = child<QToolBar>(m_program->main(), "ToolBar1")->widgetForAction(action);
    // widgetForAction finds only buttons the toolbar made for its own actions. A button put on the
    // bar as a widget is found through its default action instead.
    if (!button) {
        for (auto *b : child<QToolBar>(m_program->main(), "ToolBar1")->findChildren<QToolButton *>())
            if (b->defaultAction() == action) button = b;
    }
    QVERIFY(button);
    QCOMPARE(button->toolTip(), toolTip);
    // Buttons whose name starts with "Speed" show their caption, so they are named by it; the
    // icon-only ones have no visible text and take the hint.
    QCOMPARE(button->accessibleName(), button->objectName().startsWith(QLatin1String("Speed")) ? caption : hint);
    // A click on the toolbar must not take the keyboard focus away from the field or grid that has
    // it.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // The two moves are left out because their state depends on the table's position;
    // firstAndLastEnabling covers them.
    if (name != QLatin1String("DataSetFirst1") && name != QLatin1String("DataSetLast1")) QVERIFY(action->isEnabled());
}

void MainWindowTest::toolbarOrder()
{
    m_program->start(fixture("normal"));
    QToolBar *bar = child<QToolBar>(m_program->main(), "ToolBar1");
    // Listed from left to right as they stand on the bar, which is not the order of their numbers:
    // SpeedButton4 comes before SpeedButton3.
    const struct {
        const char *name;
        int width;  // 0: not fixed
        bool caption;
    } buttons[] = {
        {"SpeedButton1", 76, true}, {"SpeedButton2", 76, true}, {"SpeedButton4", 86, true}, {"SpeedButton3", 86, true},
        {"ToolButton3", 0, false},  {"ToolButton5", 0, false},  {"ToolButton6", 0, false},  {"ToolButton8", 0, false},
        {"ToolButton9", 0, false},  {"ToolButton2", 0, false},  {"ToolButton10", 0, false}, {"ToolButton11", 0, false},
    };
    // Starts below zero so that a first button at x = 0 still passes the strict comparison.
    int previousRight = -1;
    for (const auto &b : buttons) {
        auto *button = bar->findChild<QToolButton *>(QLatin1String(b.name));
        QVERIFY2(button, b.name);
        // right() is the last pixel inside the button, so a neighbour that touches it passes and
        // an overlap of one pixel fails. A 76 wide button at 0 has its right at 75, and the next
        // may start at 76.
        QVERIFY2(button->x() > previousRight, b.name);
        previousRight = button->geometry().right();
        if (b.width) QCOMPARE(button->width(), b.width);
        QCOMPARE(button->toolButtonStyle(), b.caption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        QCOMPARE(button->iconSize(), QSize(16, 16));
        QVERIFY2(!button->icon().isNull(), b.name);
    }
    QCOMPARE(child<QToolButton>(m_program->main(), "SpeedButton1")->text(), QStringLiteral("Série"));
    QCOMPARE(child<QToolButton>(m_program->main(), "SpeedButton3")->text(), QStringLiteral("Liste Torts"));
    // Three separators: after RAZ, after the moves and after the printout.
    QStringList separators;
    for (QAction *a : bar->actions())
        if (a->isSeparator()) separators << a->objectName();
    // bar->actions() is in bar order, so this checks the separators' sequence as well as their
    // number.
    QCOMPARE(separators, (QStringList{"ToolButton4", "ToolButton7", "ToolButton1"}));
}

void MainWindowTest::imageList()
{
    m_program->start(fixture("normal"));
    // Holds one hash of the pixels per image; two identical drawings fall into one entry.
    QSet<qint64> distinct;
    for (int i = 0; i < MainActions::kImageCount; ++i) {
        const QIcon icon = m_program->main()->image(i);
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(i)));
        // Drawn for both densities: a 2x screen gets 32 pixels, not 16 scaled up.
        const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
        // size() counts real pixels and deviceIndependentSize() divides them by the ratio: 32 /
        // 2.0 = 16. An icon with only a 16 pixel drawing would return that one, since QIcon does
        // not enlarge pixmaps, and would fail here.
        QCOMPARE(sharp.size(), QSize(32, 32));
        QCOMPARE(sharp.deviceIndependentSize(), QSizeF(16, 16));
        const QImage plain = icon.pixmap(QSize(16, 16), 1.0).toImage();
        QCOMPARE(plain.size(), QSize(16, 16));
        distinct.insert(plain.cacheKey() ? qHashBits(plain.constBits(), plain.sizeInBytes()) : 0);
    }
    // The set is as large as the list only if every image differs from all the others, so a
    // picture loaded twice under two numbers is caught.
    QCOMPARE(distinct.size(), MainActions::kImageCount);
    // Valid numbers run from 0 to kImageCount - 1; the first one past the end must give a null
    // icon.
    QVERIFY(m_program->main()->image(MainActions::kImageCount).isNull());
}

void MainWindowTest::gridColumns()
{
    m_program->start(fixture("normal"));
    QTableView *grid = child<QTableView>(m_program->main(), "DBGrid1");
    const struct {
        QString title;
        // The designed widths add up to 753, which leaves 53 of the grid's 806 pixels for the row
        // header and the borders.
        int width;
    } columns[] = {{"Libellé", 359}, {"Rubrique", 194}, {"Année", 56}, {"Mois", 80}, {"Page", 64}};
    QCOMPARE(grid->model()->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), columns[c].title);
        QCOMPARE(grid->horizontalHeader()->sectionSize(c), columns[c].width);
    }
    QVERIFY(grid->horizontalHeader()->isVisible());
    QVERIFY(grid->verticalHeader()->isVisible());  // the record indicator
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Asking for the mode of section 0 needs at least one row, which the loaded data provides.
    // Fixed keeps the user from dragging the row heights.
    QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // File order, the derived texts in place of the numbers.
    const QAbstractItemModel *m = grid->model();
    QCOMPARE(m->rowCount(), 5);
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Ampli à tubes"));
    QCOMPARE(m->index(3, 0).data().toString(), QStringLiteral("Cœur du récepteur"));
    // The fourth record shows the rubrique's name and the month's name, while year and page stay
    // numbers and are read with toInt.
    QCOMPARE(m->index(3, 1).data().toString(), QStringLiteral("Récepteurs"));
    QCOMPARE(m->index(3, 2).data().toInt(), 1998);
    QCOMPARE(m->index(3, 3).data().toString(), QStringLiteral("Décembre"));
    QCOMPARE(m->index(3, 4).data().toInt(), 40);
    QCOMPARE(grid->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(grid->horizontalHeader()->font().pointSize(), 8);
}

void MainWindowTest::countPanelFitsItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("designedWidth");  // true: the text fits the designed 70 pixels
    QTest::newRow("a few") << "5 articles" << true;
    QTest::newRow("none") << "0 articles" << true;
    QTest::newRow("400000") << "400000 articles" << false;
    // The largest value of a signed 32-bit int, so no count held in an int gives a longer text.
    QTest::newRow("largest count") << "2147483647 articles" << false;
}

// Panel 0 grows to show a long count whole, and comes back to its designed width for a short one.
void MainWindowTest::countPanelFitsItsText()
{
    QFETCH(QString, text);
    QFETCH(bool, designedWidth);
    m_program->start(fixture("normal"));
    TFMain *w = m_program->main();
    // The longest text is set first, so the short rows also prove that the panel shrinks again.
    // Setting only "5 articles" would pass even if the panel could grow but never come back.
    child<QLabel>(w, "StatusPanel0")->setText(QStringLiteral("2147483647 articles"));
    child<QLabel>(w, "StatusPanel0")->setText(text);
    // Layout changes caused by a new text are posted as events; without this the widths below
    // could still be the old ones.
    QApplication::processEvents();
    QLabel *panel = child<QLabel>(w, "StatusPanel0");
    const int textWidth = panel->fontMetrics().horizontalAdvance(text);
    // contentsRect leaves out the frame and margins, so this measures the room really open to the
    // text, in the panel's own font.
    QVERIFY2(panel->contentsRect().width() >= textWidth,
             qPrintable(QStringLiteral("%1 < %2").arg(panel->contentsRect().width()).arg(textWidth)));
    if (designedWidth)
        QCOMPARE(panel->width(), 70);
    else
        QVERIFY(panel->width() > 70);
    // Panel 1 follows it, whole, inside the bar.
    QVERIFY(child<QLabel>(w, "StatusPanel1")->x() >= panel->x() + panel->width());
    QVERIFY(child<QLabel>(w, "StatusPanel1")->x() + child<QLabel>(w, "StatusPanel1")->width() <=
            child<QStatusBar>(w, "StatusBarMain")->width());
    QVERIFY(child<QLabel>(w, "StatusPanel1")->width() > 500);
}

void MainWindowTest::statusTexts_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("panel0");
    QTest::addColumn<QString>("panel1");
    // The test sets a filter description for this row too, but no filter is switched on, so panel
    // 1 must ignore it and show the text for the whole list.
    QTest::newRow("no filter") << ""
                               << "5 articles"
                               << "Tous les éléments";
    // The count's wording does not change for one: the panel reads "1 articles".
    QTest::newRow("one article") << "Year=1996"
                                 << "1 articles"
                                 << "Filtre : l'année 1996";
    QTest::newRow("none") << "Year=2050"
                          << "0 articles"
                          << "Filtre : l'année 2050";
    // The filter is on a series while the description speaks of 2050, which proves that panel 1
    // takes its text from the description and not from the filter expression.
    QTest::newRow("series") << "Serie=11"
                            << "2 articles"
                            << "Filtre : l'année 2050";
}

void MainWindowTest::statusTexts()
{
    QFETCH(QString, filter);
    QFETCH(QString, panel0);
    QFETCH(QString, panel1);
    m_program->start(fixture("normal"));
    TFMain *w = m_program->main();
    // ShowStatus reads the table and FilterText only: a description that does not match the
    // filter is shown as it is.
    m_program->session().setFilterText(
        toCp1252(QStringLiteral("l'année ") + (filter == QLatin1String("Year=1996") ? "1996" : "2050")));
    // An empty filter means the table is left unfiltered. Otherwise the expression is set before
    // filtering is switched on.
    if (!filter.isEmpty()) {
        m_program->datas()->tdm.setFilter(filter.toStdString());
        m_program->datas()->tdm.setFiltered(true);
    }
    w->ShowStatus();
    QCOMPARE(statusText(w, 0), panel0);
    QCOMPARE(statusText(w, 1), panel1);
    // Takes the part before the first space, "5" from "5 articles", and checks that the grid shows
    // as many rows as the panel claims.
    QCOMPARE(gridModel(w)->rowCount(), panel0.section(QLatin1Char(' '), 0, 0).toInt());
}

void MainWindowTest::firstAndLastEnabling()
{
    m_program->start(fixture("normal"));
    TFMain *w = m_program->main();
    QAction *first = child<QAction>(w, "DataSetFirst1");
    QAction *last = child<QAction>(w, "DataSetLast1");
    const QAbstractItemModel *m = child<QTableView>(w, "DBGrid1")->model();
    // Reads the current row afresh at each call, since every move below changes it.
    auto selectedRow = [w] { return child<QTableView>(w, "DBGrid1")->selectionModel()->currentIndex().row(); };

    // Right after the load the table is at its beginning mark.
    QVERIFY(!first->isEnabled());
    QVERIFY(last->isEnabled());
    QCOMPARE(selectedRow(), 0);

    // trigger() does nothing on a disabled action, so the enabled checks before each move are also
    // what makes the move possible.
    last->trigger();
    QVERIFY(first->isEnabled());
    QVERIFY(!last->isEnabled());
    QCOMPARE(selectedRow(), m->rowCount() - 1);
    // In this data the ids run in file order from 10, so the last of the five rows, row 4, is
    // article 14 and row 2 below is article 12. Checking the id shows that the table moved, not
    // just the grid's selection.
    QCOMPARE(m_program->datas()->tdm.currentId(), 14);

    first->trigger();
    QVERIFY(!first->isEnabled());
    QVERIFY(last->isEnabled());
    QCOMPARE(selectedRow(), 0);

    // A click in the middle of the grid leaves both marks.
    child<QTableView>(w, "DBGrid1")->setCurrentIndex(m->index(2, 0));
    // Selecting a row in the grid must move the table's own cursor, which is what the two actions
    // follow.
    QCOMPARE(m_program->datas()->tdm.currentId(), 12);
    QVERIFY(first->isEnabled());
    QVERIFY(last->isEnabled());

    // A new selection starts at its beginning mark; an empty one is at both.
    m_program->datas()->tdm.setFilter("Serie=11");
    m_program->datas()->tdm.setFiltered(true);
    QVERIFY(!first->isEnabled());
    QVERIFY(last->isEnabled());
    // Filtering is switched off while the expression is replaced, and switching it on again
    // applies the new one.
    m_program->datas()->tdm.setFiltered(false);
    m_program->datas()->tdm.setFilter("Year=2050");
    m_program->datas()->tdm.setFiltered(true);
    QVERIFY(!first->isEnabled());
    QVERIFY(!last->isEnabled());
    // The model pointer taken at the start is still used here: filtering changes the rows of the
    // same model.
    QCOMPARE(m->rowCount(), 0);
}

void MainWindowTest::aboutButtonShowsTheAboutBox()
{
    m_program->start(fixture("normal"));
    QString version, product, edition;
    // Both flags start at the value that fails, and the strings start empty, so the checks at the
    // end fail if the about box never came up.
    bool okShown = false, loadingShown = true;
    // Has to be scheduled before the action is triggered, because trigger() does not return until
    // the modal box is closed.
    answerModal([&](QWidget *modal) {
        auto *box = qobject_cast<TAboutBox *>(modal);
        // Some other modal window is closed so that trigger() can return; the strings stay empty
        // and the comparisons report the failure.
        if (!box) {
            modal->close();
            return;
        }
        // The values are copied out while the box is visible and compared only after it has
        // closed. A failed QCOMPARE here would merely return from the lambda and leave the box
        // open, with the test stuck behind it.
        version = child<QLabel>(box, "LabelVersion")->text();
        product = child<QLabel>(box, "LabelProductName")->text();
        edition = child<QLabel>(box, "LabelLicenceTo")->text();
        okShown = child<QPushButton>(box, "OKButton")->isVisible();
        loadingShown = child<QLabel>(box, "LabelLoading")->isVisible();
        // This click ends the modal loop, so it comes after everything has been read.
        QTest::mouseClick(child<QPushButton>(box, "OKButton"), Qt::LeftButton);
    });
    child<QAction>(m_program->main(), "Act_About")->trigger();
    // The box has its own version text, separate from the v2.01 in the window's title.
    QCOMPARE(version, QStringLiteral("Version 1.01"));
    QCOMPARE(product, QStringLiteral("Ruvuv edi Zirireva Vovedod"));
    QCOMPARE(edition, QStringLiteral("Freeware"));
    QVERIFY(okShown);
    QVERIFY(!loadingShown);
    // The box object outlives the click: OK must hide it, and the fixture still hands it out
    // afterwards.
    QVERIFY(!m_program->aboutBox()->isVisible());
}

// The test class is defined in this source file and uses Q_OBJECT, so the moc output has to be
// included at its end; without it the program does not link.
KAVRION_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

using namespace kavrion;
