// The filter panel of the main window: what each state of the panel selects and shows, the
// search history, the events that apply the filters, the reset and an invalid pattern.
#include "WindowFixture.h"

#include "catalogue/FilterCriteria.h"
#include "ui/mainwindow/SearchHistory.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Expected wherever no filter is in force, both at the start and after a reset. The article count
// beside it comes from kArticleCount, so it follows the fixture's data when articles are added.
const QString kAllItems = QStringLiteral("Tous les éléments");
// The interim text of the second status panel. A finished filter or a reset replaces it, while a
// filter that fails on its pattern leaves it standing.
const QString kSearching = QStringLiteral("Recherche en cours ...");
const QString kAllCount = QStringLiteral("%1 articles").arg(kArticleCount);

// Records the text of a label each time it is painted.
class PaintRecorder : public QObject {
public:
    // The recorder watches the label without owning it or being owned by it. Qt drops an event
    // filter when its object is destroyed, so a recorder declared after the fixture can go first.
    explicit PaintRecorder(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the label handles the event, so this is the text about to be
        // painted. Two paints of one text give two entries, which lets a test count runs by
        // counting a text.
        if (watched == m_label && event->type() == QEvent::Paint) painted << m_label->text();
        // False passes the event on. With true the label would stop painting, and events other
        // than paints would be lost to it as well.
        return false;
    }
    QStringList painted;

private:
    QLabel *m_label;
};

}  // namespace

// Each test builds its own WindowFixture, so history, selections and filters do not carry over
// from one test to the next. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix, and Qt Test runs that slot once per row.
class FilterPanelTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithEveryArticle();
    void panelStates_data();
    void panelStates();
    void searchingIsPaintedBeforeFiltering();
    void historyKeepsOneEntryPerTextWithoutCase();
    void enterAppliesAndStillReachesTheBox();
    void enterInTheTextFieldAppliesOnce();
    void choosingFromTheHistoryOnlyFillsTheBox();
    void leavingTheBoxApplies_data();
    void leavingTheBoxApplies();
    void userSelectionInAListApplies();
    void programSelectionAndMatchModeAloneDoNothing();
    void nothingHappensWhileFiltersAreNotReady();
    void resetClearsThePanelButKeepsModeAndHistory();
    void invalidPatternReportsAndNextApplyRecovers_data();
    void invalidPatternReportsAndNextApplyRecovers();
};

void FilterPanelTest::startsWithEveryArticle()
{
    WindowFixture f(kArticles);
    QCOMPARE(child<QComboBox>(f.w(), "CBFilterDescriptionOption")->currentText(), QStringLiteral("contenant la prase"));
    QCOMPARE(child<QComboBox>(f.w(), "CBF_Rubrique")->currentText(), QStringLiteral("Toutes"));
    // "Toutes" and three rubriques. The other tests select them by position: 1 is Audio, 2 is
    // L'électronique, 3 is Mesures.
    QCOMPARE(child<QComboBox>(f.w(), "CBF_Rubrique")->count(), 4);
    QCOMPARE(child<QComboBox>(f.w(), "CBF_Year")->count(), 6);  // Toutes, 1998 to 2002
    QCOMPARE(child<QComboBox>(f.w(), "CBF_Month")->currentText(), QStringLiteral("Tous"));
    QCOMPARE(f.status(0), kAllCount);
    QCOMPARE(f.status(1), kAllItems);
    QVERIFY(f.history().isEmpty());
    QCOMPARE(f.titles().size(), kArticleCount);
    // With another policy the combo box would itself insert the typed text on Enter, beside the
    // entries that the history keeps sorted and free of duplicates.
    QCOMPARE(child<QComboBox>(f.w(), "EditSearchDescription")->insertPolicy(), QComboBox::NoInsert);
    // A button that took the focus on a click would make the search box lose it, and leaving the
    // box by mouse applies the filters. The reset button would then start a search before its own
    // work.
    for (QToolButton *button : child<QToolBar>(f.w(), "ToolBar1")->findChildren<QToolButton *>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// Mode is an index into the match mode list: 0 equal, 1 starts with, 2 contains. Rubrique, year
// and month are list indexes too, and 0 adds no criterion. Year index 1 is 1998, so 4 is 2001; a
// month's index is its number. The expected expression keeps one order of criteria: description,
// rubrique, year, month.
void FilterPanelTest::panelStates_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rubrique");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QByteArray>("expression");  // as the table holds it, Windows-1252
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QStringList>("titles");

    const QString lib = QStringLiteral("Sur les libellés ");
    const QString eq = lib + QStringLiteral("égale à la phrase ");
    const QString starts = lib + QStringLiteral("commençant par la prase ");
    const QString contains = lib + QStringLiteral("contenant la prase ");

    QTest::newRow("all four criteria") << "ampli" << 2 << 1 << 1 << 3
                                       << QByteArray(
                                              "Description like '*ampli*' and Rubrique=3 and Year=1998 and Month=3")
                                       << contains +
                                              "\"ampli\" ET les rubriques \"Audio\" ET l'année 1998 ET les mois de Mars"
                                       << QStringList{"Ampli à tubes", "Un ampli"};
    // The pattern ignores the case of plain letters, so "AMPLI" is found, and the star in front
    // admits "Préampli". The titles are compared as an ordered list, so a change in the order of
    // the fixture's articles changes this row as well.
    QTest::newRow("contains") << "ampli" << 2 << 0 << 0 << 0 << QByteArray("Description like '*ampli*'")
                              << contains + "\"ampli\""
                              << QStringList{"Ampli à tubes", "Un ampli", "AMPLI",      "Préampli",       "L'ampli",
                                             "Amplificateur", "Ampli*",   "Ampli 40 W", "l'ampli du mois"};
    // Without the leading star the title must begin with the text: "Un ampli", "Préampli" and
    // "L'ampli" drop out of the nine titles found by "contains".
    QTest::newRow("starts with") << "ampli" << 1 << 0 << 0 << 0 << QByteArray("Description like 'ampli*'")
                                 << starts + "\"ampli\""
                                 << QStringList{"Ampli à tubes", "AMPLI", "Amplificateur", "Ampli*", "Ampli 40 W"};
    QTest::newRow("equals") << "ampli" << 0 << 0 << 0 << 0 << QByteArray("Description = 'ampli'") << eq + "\"ampli\""
                            << QStringList{"AMPLI"};
    // The equal mode uses = instead of like, so the star stands for itself and "Ampli à tubes" is
    // not found.
    QTest::newRow("star is plain when equal") << "Ampli*" << 0 << 0 << 0 << 0 << QByteArray("Description = 'Ampli*'")
                                              << eq + "\"Ampli*\"" << QStringList{"Ampli*"};
    // Doubling keeps the apostrophe inside the quoted text of the expression. The description
    // shown to the user keeps the single one.
    QTest::newRow("quote doubled in the expression only")
        << "l'ampli" << 2 << 0 << 0 << 0 << QByteArray("Description like '*l''ampli*'") << contains + "\"l'ampli\""
        << QStringList{"L'ampli", "l'ampli du mois"};
    // \xE9 is the single byte of é in Windows-1252. The escape takes in as many hexadecimal digits
    // as follow it; it ends here because l is not one. A text with a letter from a to f after the
    // accent would need a split literal.
    QTest::newRow("accents equal without case")
        << "électronique" << 0 << 0 << 0 << 0 << QByteArray("Description = '\xE9lectronique'")
        << eq + "\"électronique\"" << QStringList{"ÉLECTRONIQUE"};
    // The same word as in the row before finds nothing here: a pattern tells é from É, although it
    // treats "ampli" and "AMPLI" alike.
    QTest::newRow("accents are exact in patterns")
        << "électronique" << 2 << 0 << 0 << 0 << QByteArray("Description like '*\xE9lectronique*'")
        << contains + "\"électronique\"" << QStringList{};
    // The typed question mark goes into the pattern unescaped and stands for one character, so it
    // finds both itself and the x of "axb".
    QTest::newRow("question mark is a pattern character")
        << "a?b" << 2 << 0 << 0 << 0 << QByteArray("Description like '*a?b*'") << contains + "\"a?b\""
        << QStringList{"a?b", "axb"};
    // No title holds a character outside the code page: it is never a wildcard.
    const QByteArray none =
        QByteArray("Description like '") + QByteArray(kNoTitlePattern.data(), qsizetype(kNoTitlePattern.size())) + "'";
    // A text that the code page cannot hold is replaced by kNoTitlePattern, and the comparison
    // becomes like even in the equal mode. The description still shows the text as typed.
    QTest::newRow("outside the code page, equal")
        << "a→b" << 0 << 0 << 0 << 0 << none << eq + "\"a→b\"" << QStringList{};
    QTest::newRow("outside the code page, starts with")
        << "本" << 1 << 0 << 0 << 0 << none << starts + "\"本\"" << QStringList{};
    QTest::newRow("outside the code page, contains")
        << "Ω" << 2 << 0 << 0 << 0 << none << contains + "\"Ω\"" << QStringList{};
    // The whole text is replaced, not just the character that does not fit: neither the a nor the
    // question mark reaches the expression. The other criteria are added as usual.
    QTest::newRow("outside the code page, with a year") << "a本?" << 2 << 0 << 1 << 0 << none + " and Year=1998"
                                                        << contains + "\"a本?\" ET l'année 1998" << QStringList{};
    // Both apostrophes are doubled, so the typed "and Year=1998" stays part of the text sought.
    // The three quotes at the end are the doubled apostrophe and the closing quote.
    QTest::newRow("a quoted and cannot end the text")
        << "x' and Year=1998 and '" << 0 << 0 << 0 << 0 << QByteArray("Description = 'x'' and Year=1998 and '''")
        << eq + "\"x' and Year=1998 and '\"" << QStringList{};
    // An empty search text adds no description criterion whatever the mode, and the description
    // then starts directly with the month.
    QTest::newRow("month alone") << "" << 2 << 0 << 0 << 8 << QByteArray("Month=8") << "les mois de Aout"
                                 << QStringList{"Amplificateur", "ÉLECTRONIQUE", "Nouvelle correction"};
    // The expression holds the rubrique's own number, 7, and not its position in the list, 2.
    QTest::newRow("rubrique carries its number")
        << "" << 2 << 2 << 0 << 0 << QByteArray("Rubrique=7") << "les rubriques \"L'électronique\""
        << QStringList{"AMPLI", "L'ampli", "ÉLECTRONIQUE"};
    QTest::newRow("year and December") << "" << 1 << 0 << 4 << 12 << QByteArray("Year=2001 and Month=12")
                                       << "l'année 2001 ET les mois de Décembre" << QStringList{"L'ampli"};
}

// Sets up the whole panel by program, which applies nothing, then presses Enter once. The filter
// compared below is therefore the result of a single run that read all the controls together.
void FilterPanelTest::panelStates()
{
    QFETCH(QString, search);
    QFETCH(int, mode);
    QFETCH(int, rubrique);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QByteArray, expression);
    QFETCH(QString, filterText);
    QFETCH(QStringList, titles);

    WindowFixture f(kArticles);
    TFMain &w = f.w();
    child<QComboBox>(w, "CBFilterDescriptionOption")->setCurrentIndex(mode);
    child<QComboBox>(w, "CBF_Rubrique")->setCurrentIndex(rubrique);
    child<QComboBox>(w, "CBF_Year")->setCurrentIndex(year);
    child<QComboBox>(w, "CBF_Month")->setCurrentIndex(month);
    f.type(search);
    f.pressEnter();

    QVERIFY(f.dialogs.errors.isEmpty());
    // The filter is compared as bytes because it is Windows-1252. Reading it as UTF-8 would damage
    // the accented rows.
    QCOMPARE(QByteArray::fromStdString(f.tdm().filter()), expression);
    QVERIFY(f.tdm().filtered());
    QCOMPARE(filterDescription(w), filterText);
    QCOMPARE(f.titles(), titles);
    QCOMPARE(f.status(0), QStringLiteral("%1 articles").arg(titles.size()));
    QCOMPARE(f.status(1), QStringLiteral("Filtre : ") + filterText);
    QCOMPARE(child<QComboBox>(w, "EditSearchDescription")->currentText(), search);
}

// QLabel::setText only schedules a paint, so the interim text reaches the screen only if it is
// painted before the filtering goes on. The recorder is attached before Enter, and its first entry
// must already be the interim text; checking the label afterwards would show just the final one.
void FilterPanelTest::searchingIsPaintedBeforeFiltering()
{
    WindowFixture f(kArticles);
    PaintRecorder recorder(child<QLabel>(f.w(), "StatusPanel1"));
    f.type("ampli");
    f.pressEnter();
    QVERIFY(!recorder.painted.isEmpty());
    QCOMPARE(recorder.painted.first(), kSearching);
    QCOMPARE(f.status(1), QStringLiteral("Filtre : Sur les libellés contenant la prase \"ampli\""));
}

// Eight searches leave four entries. "AMPLI" and "Ampli" equal "ampli", "élan" equals "Élan", and
// the empty text is not kept. The spelling entered first stays.
void FilterPanelTest::historyKeepsOneEntryPerTextWithoutCase()
{
    WindowFixture f(kArticles);
    for (const QString text : {"ampli", "Zoo", "AMPLI", "bobine", "Élan", "élan", "", "Ampli"}) {
        f.type(text);
        f.pressEnter();
    }
    // The history is sorted by letter and not in order of entry. É sorts with E, between "bobine"
    // and "Zoo"; by code point it would come after Z.
    QCOMPARE(f.history(), (QStringList{"ampli", "bobine", "Élan", "Zoo"}));
    // The last search ran with the text as typed, not with the entry that it equals.
    QCOMPARE(child<QComboBox>(f.w(), "EditSearchDescription")->currentText(), QStringLiteral("Ampli"));
    QCOMPARE(filterDescription(f.w()), QStringLiteral("Sur les libellés contenant la prase \"Ampli\""));

    // Only a search adds; a list change with the same text adds nothing new.
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Month"), 3);
    QCOMPARE(f.history().size(), 4);
}

// The window acts on Enter without swallowing it: the text field must still emit returnPressed,
// and the search must run once.
void FilterPanelTest::enterAppliesAndStillReachesTheBox()
{
    WindowFixture f(kArticles);
    QLineEdit *edit = child<QComboBox>(f.w(), "EditSearchDescription")->lineEdit();
    int returns = 0;
    connect(edit, &QLineEdit::returnPressed, this, [&] { ++returns; });
    PaintRecorder recorder(child<QLabel>(f.w(), "StatusPanel1"));
    f.type("tube");
    QCOMPARE(f.status(1), kAllItems);  // typing alone applies nothing
    f.pressEnter();
    QCOMPARE(returns, 1);
    QCOMPARE(recorder.painted.count(kSearching), 1);  // applied once
    QCOMPARE(f.titles(), (QStringList{"Ampli à tubes", "Le tube 1", "Le tube 2", "Le tube 3"}));
    QCOMPARE(edit->text(), QStringLiteral("tube"));
    QCOMPARE(f.history(), QStringList{"tube"});
}

// A key typed goes to the text field, which has the focus, and the field leaves Enter to the box
// around it: the search runs once all the same.
void FilterPanelTest::enterInTheTextFieldAppliesOnce()
{
    WindowFixture f(kArticles);
    QLineEdit *edit = child<QComboBox>(f.w(), "EditSearchDescription")->lineEdit();
    PaintRecorder recorder(child<QLabel>(f.w(), "StatusPanel1"));
    f.type("tube");
    QTest::keyClick(edit, Qt::Key_Return);
    // Were Enter handled both in the field and in the box around it, the search would run twice
    // and the interim text would be painted twice.
    QCOMPARE(recorder.painted.count(kSearching), 1);
    QCOMPARE(f.titles(), (QStringList{"Ampli à tubes", "Le tube 1", "Le tube 2", "Le tube 3"}));
    QCOMPARE(f.history(), QStringList{"tube"});
}

// Picking an old search puts its text in the box but leaves the current filter alone; it takes
// Enter to apply it.
void FilterPanelTest::choosingFromTheHistoryOnlyFillsTheBox()
{
    WindowFixture f(kArticles);
    QComboBox *box = child<QComboBox>(f.w(), "EditSearchDescription");
    for (const char *text : {"tube", "ampli"}) {
        f.type(text);
        f.pressEnter();
    }
    QCOMPARE(f.titles().size(), 9);

    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    // The history is sorted, so "ampli" is row 0 and "tube" is row 1, although "tube" was searched
    // first.
    const QModelIndex tube = view->model()->index(1, 0);
    QCOMPARE(tube.data().toString(), QStringLiteral("tube"));
    // The click goes to the view's viewport, as a user's would, and so takes the combo box's own
    // path for a choice. Opening and closing the popup may need the event loop, hence the waiting
    // checks around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(tube).center());
    QTRY_VERIFY(!view->isVisible());

    QCOMPARE(box->currentText(), QStringLiteral("tube"));
    // The box now reads "tube" while the table still filters on "ampli". The nine titles become
    // four only after Enter.
    QCOMPARE(f.tdm().filter(), std::string("Description like '*ampli*'"));
    QCOMPARE(f.titles().size(), 9);
    f.pressEnter();
    QCOMPARE(f.titles().size(), 4);
}

void FilterPanelTest::leavingTheBoxApplies_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("applies");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("mouse on the grid") << int(Qt::MouseFocusReason) << true;
    // Opening the drop-down takes the focus from the box although the user is still busy with it.
    // Applying here would start a search in the middle of a choice from the history.
    QTest::newRow("its own drop-down") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << false;
}

void FilterPanelTest::leavingTheBoxApplies()
{
    QFETCH(int, reason);
    QFETCH(bool, applies);

    WindowFixture f(kArticles);
    // A series filter first: leaving the box replaces it by the panel's filter, even unchanged.
    QVERIFY(f.clickArticle("Le tube 1"));
    // Sets a filter that the panel's controls do not show. It serves as a marker: if it is gone
    // afterwards, the panel's filter was applied.
    child<QAction>(f.w(), "Act_SearchSerie")->trigger();
    QCOMPARE(f.tdm().filter(), std::string("Serie=12"));

    f.leaveSearchBox(Qt::FocusReason(reason));
    if (applies) {
        // The panel is empty, so applying it means no filter at all and every article comes back.
        QVERIFY(!f.tdm().filtered());
        QCOMPARE(f.status(0), kAllCount);
        QCOMPARE(f.status(1), kAllItems);
    } else {
        QCOMPARE(f.titles(), (QStringList{"Le tube 1", "Le tube 2", "Le tube 3"}));
        QCOMPARE(f.status(1), QStringLiteral("Filtre : Serie sur \"Le tube 1\""));
    }
}

// A choice made by the user in one of the three lists applies the whole panel, including a search
// text that was typed but not confirmed.
void FilterPanelTest::userSelectionInAListApplies()
{
    WindowFixture f(kArticles);
    child<QComboBox>(f.w(), "EditSearchDescription")->setEditText("ampli");  // typed, not yet applied
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Year"), 2);      // 1999
    QCOMPARE(f.tdm().filter(), std::string("Description like '*ampli*' and Year=1999"));
    QCOMPARE(f.titles(), (QStringList{"Préampli", "Ampli*"}));
    // The choice in the year list ran the search with the pending text, so that text entered the
    // history without Enter.
    QCOMPARE(f.history(), QStringList{"ampli"});

    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Rubrique"), 3);  // Mesures, number 1
    QCOMPARE(f.titles(), QStringList{"Ampli*"});
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Month"), 1);
    QCOMPARE(f.titles(), QStringList{"Ampli*"});
    QCOMPARE(f.status(1), QStringLiteral("Filtre : Sur les libellés contenant la prase \"ampli\" ET "
                                         "les rubriques \"Mesures\" ET l'année 1999 ET les mois de "
                                         "Janvier"));
    // Going back to "Toutes" removes just the year. The text, rubrique 1 and month 1 stay in the
    // expression.
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Year"), 0);
    QCOMPARE(f.tdm().filter(), std::string("Description like '*ampli*' and Rubrique=1 and Month=1"));
}

// QComboBox emits activated for a user's choice but not for setCurrentIndex, which allows the
// program to fill or reset the lists without starting a search. The match mode differs from the
// three lists: even a user's choice waits for the next trigger.
void FilterPanelTest::programSelectionAndMatchModeAloneDoNothing()
{
    WindowFixture f(kArticles);
    f.type("ampli");
    f.pressEnter();
    QCOMPARE(f.titles().size(), 9);

    // The match mode chosen by the user: nothing until the next trigger.
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBFilterDescriptionOption"), 0);
    QCOMPARE(f.tdm().filter(), std::string("Description like '*ampli*'"));
    QCOMPARE(f.titles().size(), 9);
    // Selections made by the program raise no change either.
    child<QComboBox>(f.w(), "CBF_Year")->setCurrentIndex(1);
    child<QComboBox>(f.w(), "CBF_Month")->setCurrentIndex(3);
    QCOMPARE(f.titles().size(), 9);

    f.pressEnter();
    // One Enter takes up all the changes made since the last run: mode 0, year index 1 and month
    // 3. The one title equal to "ampli" without case is "AMPLI", and it is not from March 1998, so
    // the list is empty.
    QCOMPARE(f.tdm().filter(), std::string("Description = 'ampli' and Year=1998 and Month=3"));
    QCOMPARE(f.titles(), QStringList{});
    QCOMPARE(f.status(0), QStringLiteral("0 articles"));
}

void FilterPanelTest::nothingHappensWhileFiltersAreNotReady()
{
    WindowFixture f(kArticles);
    // While this flag is false, Enter, leaving the box and a choice in a list must all do nothing.
    // The history stays empty as well, so the check has to come before the text is recorded.
    f.session().setFiltersReady(false);
    f.type("ampli");
    f.pressEnter();
    f.leaveSearchBox();
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Month"), 3);
    QVERIFY(!f.tdm().filtered());
    QVERIFY(f.history().isEmpty());
    QCOMPARE(f.status(1), kAllItems);
}

// The reset empties the text and the three lists and shows every article, but keeps the match mode
// and the history.
void FilterPanelTest::resetClearsThePanelButKeepsModeAndHistory()
{
    WindowFixture f(kArticles);
    TFMain &w = f.w();
    WindowFixture::userSelects(child<QComboBox>(w, "CBFilterDescriptionOption"), 1);
    f.type("ampli");
    WindowFixture::userSelects(child<QComboBox>(w, "CBF_Year"), 1);
    WindowFixture::userSelects(child<QComboBox>(w, "CBF_Rubrique"), 1);
    WindowFixture::userSelects(child<QComboBox>(w, "CBF_Month"), 3);
    QCOMPARE(f.titles(), QStringList{"Ampli à tubes"});
    // Kept to show further down that the reset turns the filter off without clearing its
    // expression.
    const std::string expression = f.tdm().filter();
    const QString filterText = filterDescription(w);

    // The toolbar's button, which leaves the focus where it is.
    auto *button = child<QToolBar>(w, "ToolBar1")->findChild<QToolButton *>("ToolButton3");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    // If the reset left this flag false, the search at the end of this test would be ignored.
    QVERIFY(f.session().filtersReady());
    QCOMPARE(child<QComboBox>(w, "CBF_Rubrique")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(w, "CBF_Year")->currentText(), QStringLiteral("Toutes"));
    QCOMPARE(child<QComboBox>(w, "CBF_Month")->currentText(), QStringLiteral("Tous"));
    QCOMPARE(child<QComboBox>(w, "EditSearchDescription")->currentText(), QString());
    QCOMPARE(child<QComboBox>(w, "CBFilterDescriptionOption")->currentIndex(), 1);
    QCOMPARE(f.history(), QStringList{"ampli"});
    // Whether the table is filtered and which expression it holds are separate states. After a
    // reset, test filtered(); a filter() that is not empty does not mean that a filter is in
    // force.
    QVERIFY(!f.tdm().filtered());
    QCOMPARE(f.titles().size(), kArticleCount);
    QCOMPARE(f.status(0), kAllCount);
    QCOMPARE(f.status(1), kAllItems);
    // Neither the table's expression nor the description is cleared; they show nowhere.
    QCOMPARE(f.tdm().filter(), expression);
    QCOMPARE(filterDescription(w), filterText);

    // The next search starts from the cleared panel.
    f.type("tube");
    f.pressEnter();
    // The kept mode 1 gives 'tube*', with no trace of the old rubrique, year or month. Nothing
    // matches because titles such as "Le tube 1" do not begin with the word.
    QCOMPARE(f.tdm().filter(), std::string("Description like 'tube*'"));
    QCOMPARE(f.titles(), QStringList{});
}

void FilterPanelTest::invalidPatternReportsAndNextApplyRecovers_data()
{
    QTest::addColumn<bool>("byReset");
    QTest::newRow("next search") << false;
    QTest::newRow("RAZ") << true;
}

// A search that fails on its pattern reports one error and leaves the old count. Either a valid
// search or the reset must then bring the window back to a normal state without a second error.
void FilterPanelTest::invalidPatternReportsAndNextApplyRecovers()
{
    QFETCH(bool, byReset);

    WindowFixture f(kArticles);
    TFMain &w = f.w();
    WindowFixture::userSelects(child<QComboBox>(w, "CBF_Year"), 1);
    QCOMPARE(f.status(0), QStringLiteral("4 articles"));

    f.type("[abc");
    f.pressEnter();
    // The mask *[abc* has six characters and its bracket is never closed. The fault shows only
    // when the mask runs out, so the position is 7, one past the end.
    QCOMPARE(f.dialogs.errors, QStringList{"'*[abc*' is an invalid mask at (7)"});
    QCOMPARE(f.status(1), kSearching);
    QCOMPARE(f.status(0), QStringLiteral("4 articles"));
    // The text is recorded and the description is built before the table accepts the expression,
    // so both already show the refused search.
    QCOMPARE(f.history(), QStringList{"[abc"});
    QCOMPARE(filterDescription(w), QStringLiteral("Sur les libellés contenant la prase \"[abc\" ET l'année 1998"));

    if (byReset) {
        child<QAction>(w, "ActRAZFilters")->trigger();
        QCOMPARE(f.titles().size(), kArticleCount);
        QCOMPARE(f.status(0), kAllCount);
        QCOMPARE(f.status(1), kAllItems);
    } else {
        f.type("[a]mpli");
        f.pressEnter();
        // [a] is a closed set of one letter, so the pattern is valid and finds what "ampli" would.
        // The year chosen before the error is still part of the filter.
        QCOMPARE(f.tdm().filter(), std::string("Description like '*[a]mpli*' and Year=1998"));
        QCOMPARE(f.titles(), (QStringList{"Ampli à tubes", "Un ampli", "AMPLI", "Amplificateur"}));
        QCOMPARE(f.status(0), QStringLiteral("4 articles"));
    }
    QCOMPARE(f.dialogs.errors.size(), 1);

    // In the equal mode the same text is plain and valid.
    WindowFixture::userSelects(child<QComboBox>(w, "CBFilterDescriptionOption"), 0);
    f.type("[abc");
    f.pressEnter();
    QCOMPARE(f.dialogs.errors.size(), 1);
    // With = the bracket is an ordinary character, so there is no error, only no match. The year
    // is 1998 after the next search and unset after the reset; the count is 0 in both cases.
    QCOMPARE(f.status(0), QStringLiteral("0 articles"));
}

KAVRION_TEST_MAIN(FilterPanelTest)
#include "FilterPanelTest.moc"

using namespace kavrion;
