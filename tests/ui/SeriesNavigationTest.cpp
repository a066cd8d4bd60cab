// The series and torts actions of the main window: the choices from the list dialog and the
// searches from the current article, with their filters, descriptions, status and notices.
#include "ListViewRows.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>

namespace {

// Notices are compared as whole strings, so a change of wording in the window must be made here
// too.
const QString kNoSerie = QStringLiteral("Il n'y a de série sur ce sujet");
const QString kNoTort = QStringLiteral("Il n'y a pas de tort sur ce sujet");

// What the dialog looked like when it opened.
struct Seen {
    QString caption;
    QStringList items;
    // Starts as true so that the check for no selection fails unless the handler has run and
    // cleared it.
    bool selection = true;
};

// Answers the dialog through its seam: selects the n-th item with the text (none for an empty
// text), then presses OK ("ok"), "Annuler" ("cancel") or Escape ("escape").
void answerWith(WindowFixture &f, Seen &seen, const QString &text, int occurrence = 0, const QString &how = "ok")
{
    // The handler keeps a reference to seen, which must therefore live until the action has been
    // triggered; the other arguments are copied. Calling answerWith again replaces the handler.
    f.dialogs.answerModal = [&seen, text, occurrence, how](QDialog &dialog) {
        // The cast is unchecked: it relies on the triggered action opening the list form and no
        // other dialog.
        auto &form = static_cast<TFListChoice &>(dialog);
        seen.caption = form.windowTitle();
        seen.items = listed(listBox(form));
        seen.selection = hasSelection(listBox(form));
        if (!text.isEmpty()) {
            int found = -1;
            for (int i = 0, n = 0; i < rowCount(listBox(form)); ++i) {
                // n advances on matching rows alone. In Correction, Hors série, Le tube 1,
                // Montage, Montage, occurrence 1 of "Montage" passes row 3 with n at 0 and stops
                // at row 4 with n at 1.
                if (rowText(listBox(form), i) == text && n++ == occurrence) found = i;
            }
            // A failure here leaves the handler, not the test function that triggered the action,
            // and no button is pressed.
            QVERIFY2(found >= 0, qPrintable(text));
            selectRow(listBox(form), found);
        }
        if (how == QLatin1String("ok"))
            clickOk(form);
        else if (how == QLatin1String("cancel"))
            clickCancel(form);
        else
            QTest::keyClick(&form, Qt::Key_Escape);
    };
}

}  // namespace

// Most tests answer dialogs through the fixture's handler or read its recorded messages; the last
// two let the real modal windows open and answer them from a scheduled callback. Windows are built
// anew from article text, so filters do not carry over between tests.
class SeriesNavigationTest : public QObject {
    Q_OBJECT
private slots:
    void choiceFromList_data();
    void choiceFromList();
    void noChoiceKeepsTheFilter_data();
    void noChoiceKeepsTheFilter();
    void emptyListOfSeries();
    void searchFromCurrentArticle_data();
    void searchFromCurrentArticle();
    void emptySelectionLooksUpNumberZero();
    void panelChangeAfterTortSearchAppliesThePanelOnly();
    void realDialogAnsweredFromTimer();
    void realNoticeAnsweredFromTimer();
};

void SeriesNavigationTest::choiceFromList_data()
{
    QTest::addColumn<bool>("torts");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<std::string>("expression");
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QStringList>("titles");

    // What the series dialog must list, in alphabetical order. Two series share the title Montage
    // and both must appear.
    const QStringList series{"Correction", "Hors série", "Le tube 1", "Montage", "Montage"};
    const QString serieCaption = QStringLiteral("Sélectionner la série");
    // The series is listed under the title of its first article, but its number makes the filter:
    // "Le tube 1" gives Serie=12, which matches three articles.
    QTest::newRow("series by its first title")
        << false << "Le tube 1" << 0 << serieCaption << series << std::string("Serie=12") << "Serie sur \"Le tube 1\""
        << QStringList{"Le tube 1", "Le tube 2", "Le tube 3"};
    // Both Montage rows expect the same description and the same title list, so the series number
    // in the expression, 30 or 31, is what tells them apart.
    QTest::newRow("first of two equal titles")
        << false << "Montage" << 0 << serieCaption << series << std::string("Serie=30") << "Serie sur \"Montage\""
        << QStringList{"Montage"};
    QTest::newRow("second of two equal titles")
        << false << "Montage" << 1 << serieCaption << series << std::string("Serie=31") << "Serie sur \"Montage\""
        << QStringList{"Montage"};
    QTest::newRow("accented title") << false << "Hors série" << 0 << serieCaption << series << std::string("Serie=15")
                                    << "Serie sur \"Hors série\"" << QStringList{"Hors série"};
    // The picked title names the torts in the description, while the filter uses the number 40,
    // which also brings in "Nouvelle correction".
    QTest::newRow("tort") << true << "Correction" << 0 << QStringLiteral("Sélectionner le tort")
                          << QStringList{"Correction"} << std::string("Tort=40") << "Torts sur \"Correction\""
                          << QStringList{"Correction", "Nouvelle correction"};
}

void SeriesNavigationTest::choiceFromList()
{
    QFETCH(bool, torts);
    QFETCH(QString, pick);
    QFETCH(int, occurrence);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    QFETCH(std::string, expression);
    QFETCH(QString, filterText);
    QFETCH(QStringList, titles);

    WindowFixture f(kArticles);
    // A panel filter first: the choice replaces it and leaves the panel as it is.
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Year"), 3);  // 2000
    Seen seen;
    // Must come before the trigger, because the dialog is answered while the action is still
    // running.
    answerWith(f, seen, pick, occurrence);
    (torts ? child<QAction>(f.w(), "Act_ChoiceInTort") : child<QAction>(f.w(), "Act_ChoiceInSerie"))->trigger();

    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.items, items);
    // The dialog opens with nothing selected, so pressing OK at once is not a choice.
    QVERIFY(!seen.selection);
    QCOMPARE(f.tdm().filter(), expression);
    QVERIFY(f.tdm().filtered());
    QCOMPARE(filterDescription(f.w()), filterText);
    QCOMPARE(f.titles(), titles);
    // The count is followed by the plural whatever its value, so a single match reads "1
    // articles".
    QCOMPARE(f.status(0), QStringLiteral("%1 articles").arg(titles.size()));
    QCOMPARE(f.status(1), QStringLiteral("Filtre : ") + filterText);
    // The year box still shows 2000 although its filter no longer applies: a choice from the list
    // does not reset the panel.
    QCOMPARE(child<QComboBox>(f.w(), "CBF_Year")->currentText(), QStringLiteral("2000"));
    QVERIFY(f.dialogs.messages.isEmpty());

    // Each of two equal titles selects its own series.
    if (pick == QLatin1String("Montage")) {
        // Title and description are equal for both series, so the id of the current article
        // confirms that the right one was found.
        QCOMPARE(f.tdm().currentId(), occurrence == 0 ? 30 : 31);
    }
}

// Rows cover the ways to close the dialog without a usable choice; the filter set beforehand must
// survive them.
void SeriesNavigationTest::noChoiceKeepsTheFilter_data()
{
    QTest::addColumn<bool>("torts");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("how");
    QTest::newRow("OK without a selection") << false << ""
                                            << "ok";
    QTest::newRow("Annuler") << false << ""
                             << "cancel";
    // A row is selected before the dialog is dismissed, so the selection must not take effect
    // without OK.
    QTest::newRow("a choice then Escape") << false << "Le tube 1"
                                          << "escape";
    QTest::newRow("a choice then Annuler") << false << "Le tube 1"
                                           << "cancel";
    // OK is pressed on a real entry here, but its number is -1, which has the same effect as
    // choosing nothing.
    QTest::newRow("an entry numbered -1") << false << "Correction"
                                          << "ok";
    QTest::newRow("torts, a choice then Escape") << true << "Correction"
                                                 << "escape";
}

void SeriesNavigationTest::noChoiceKeepsTheFilter()
{
    QFETCH(bool, torts);
    QFETCH(QString, pick);
    QFETCH(QString, how);

    WindowFixture f(kArticles);
    // Position 3 in the month box is March and gives Month=3, the filter that must still be in
    // force at the end.
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Month"), 3);
    const QString filtered = QStringLiteral("Filtre : les mois de Mars");
    QCOMPARE(f.status(1), filtered);
    // A stale status shows whether the action refreshed it.
    child<QLabel>(f.w(), "StatusPanel0")->setText(QStringLiteral("stale"));
    child<QLabel>(f.w(), "StatusPanel1")->setText(QStringLiteral("stale"));

    Seen seen;
    answerWith(f, seen, pick, 0, how);
    (torts ? child<QAction>(f.w(), "Act_ChoiceInTort") : child<QAction>(f.w(), "Act_ChoiceInSerie"))->trigger();

    // The filter is unchanged, yet both status panels must be written again, which the "stale"
    // texts make visible.
    QCOMPARE(f.tdm().filter(), std::string("Month=3"));
    QCOMPARE(filterDescription(f.w()), QStringLiteral("les mois de Mars"));
    QCOMPARE(f.status(0), QStringLiteral("5 articles"));
    QCOMPARE(f.status(1), filtered);
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void SeriesNavigationTest::emptyListOfSeries()
{
    // These articles end after six fields. The series number is the seventh, as in the Zéro
    // article of emptySelectionLooksUpNumberZero, so neither dialog has anything to list.
    WindowFixture f("header\r\n1\tSeul\t3\t2000\t1\t1\r\n2\tAutre\t3\t2001\t1\t1\r\n");
    // Filters down to one of the two articles, so losing the filter would show up as a second
    // title.
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Year"), 1);
    for (const char *how : {"ok", "cancel"}) {
        // Declared inside the loop, so the handler has to be set again on each pass; the earlier
        // one refers to an object that is gone.
        Seen seen;
        answerWith(f, seen, QString(), 0, QString::fromLatin1(how));
        child<QAction>(f.w(), "Act_ChoiceInSerie")->trigger();
        QVERIFY(seen.items.isEmpty());
        QCOMPARE(f.tdm().filter(), std::string("Year=2000"));
        QCOMPARE(f.titles(), QStringList{"Seul"});
        QCOMPARE(f.status(1), QStringLiteral("Filtre : l'année 2000"));
    }
    Seen seen;
    answerWith(f, seen, QString());
    child<QAction>(f.w(), "Act_ChoiceInTort")->trigger();
    QVERIFY(seen.items.isEmpty());
    QCOMPARE(f.titles(), QStringList{"Seul"});
}

// The search takes the current article's own number and looks for a series or torts with that
// number; the series the article belongs to plays no part.
void SeriesNavigationTest::searchFromCurrentArticle_data()
{
    QTest::addColumn<bool>("torts");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<std::string>("expression");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("series of its own number") << false << "Le tube 1" << QString() << std::string("Serie=12")
                                              << QStringList{"Le tube 1", "Le tube 2", "Le tube 3"};
    // "Le tube 2" belongs to series 12, but its own number is 15, so the search finds "Hors
    // série".
    QTest::newRow("own number, not its series")
        << false << "Le tube 2" << QString() << std::string("Serie=15") << QStringList{"Hors série"};
    // Rows with a notice leave expression and titles empty, because the test returns before it
    // compares them.
    QTest::newRow("no series of that number") << false << "Hors série" << kNoSerie << std::string() << QStringList{};
    // Same filter as the tort choice from the list, Tort=40, but reached from the article "Ampli
    // 40 W", which the description then names.
    QTest::newRow("torts of the article") << true << "Ampli 40 W" << QString() << std::string("Tort=40")
                                          << QStringList{"Correction", "Nouvelle correction"};
    QTest::newRow("no torts") << true << "Correction" << kNoTort << std::string() << QStringList{};
}

void SeriesNavigationTest::searchFromCurrentArticle()
{
    QFETCH(bool, torts);
    QFETCH(QString, article);
    QFETCH(QString, notice);
    QFETCH(std::string, expression);
    QFETCH(QStringList, titles);

    WindowFixture f(kArticles);
    // The click makes the article current; the action reads its number from there.
    QVERIFY(f.clickArticle(article));
    (torts ? child<QAction>(f.w(), "Act_SearchTorts") : child<QAction>(f.w(), "Act_SearchSerie"))->trigger();

    // A failed search shows the notice and leaves the window unfiltered, with the full article
    // count.
    if (!notice.isEmpty()) {
        QCOMPARE(f.dialogs.messages, QStringList{notice});
        QVERIFY(!f.tdm().filtered());
        QCOMPARE(filterDescription(f.w()), QString());
        QCOMPARE(f.titles().size(), kArticleCount);
        QCOMPARE(f.status(0), QStringLiteral("%1 articles").arg(kArticleCount));
        QCOMPARE(f.status(1), QStringLiteral("Tous les éléments"));
        return;
    }
    // The description names the article the search started from.
    const QString filterText =
        (torts ? QStringLiteral("Torts sur \"") : QStringLiteral("Serie sur \"")) + article + "\"";
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.tdm().filter(), expression);
    QCOMPARE(filterDescription(f.w()), filterText);
    QCOMPARE(f.titles(), titles);
    QCOMPARE(f.status(0), QStringLiteral("%1 articles").arg(titles.size()));
    QCOMPARE(f.status(1), QStringLiteral("Filtre : ") + filterText);
}

// When the filter matches no article there is no current one, and the search falls back to the
// number 0. Two windows show both results: no series 0, then an existing one.
void SeriesNavigationTest::emptySelectionLooksUpNumberZero()
{
    {
        WindowFixture f(kArticles);
        f.type("zzz");
        f.pressEnter();
        QCOMPARE(f.status(0), QStringLiteral("0 articles"));
        child<QAction>(f.w(), "Act_SearchSerie")->trigger();
        child<QAction>(f.w(), "Act_SearchTorts")->trigger();
        // Both actions report in the order they were triggered, and the text filter remains as it
        // was.
        QCOMPARE(f.dialogs.messages, (QStringList{kNoSerie, kNoTort}));
        QCOMPARE(f.tdm().filter(), std::string("Description like '*zzz*'"));
        QCOMPARE(f.status(1), QStringLiteral("Filtre : Sur les libellés contenant la prase \"zzz\""));
    }
    {
        // A series numbered 0 exists: the empty selection finds it.
        WindowFixture f("header\r\n1\tZ\xE9ro\t3\t2000\t1\t1\t0\r\n2\tAutre\t3\t2001\t1\t1\r\n");
        f.type("zzz");
        f.pressEnter();
        child<QAction>(f.w(), "Act_SearchSerie")->trigger();
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.tdm().filter(), std::string("Serie=0"));
        // There is no current article to name, so the quotes in the description stay empty.
        QCOMPARE(filterDescription(f.w()), QStringLiteral("Serie sur \"\""));
        // The article text holds the é as the single byte E9, so this also checks that it is
        // decoded as a Western 8-bit character set and not as UTF-8.
        QCOMPARE(f.titles(), QStringList{"Zéro"});
        QCOMPARE(f.status(0), QStringLiteral("1 articles"));
    }
}

void SeriesNavigationTest::panelChangeAfterTortSearchAppliesThePanelOnly()
{
    WindowFixture f(kArticles);
    QVERIFY(f.clickArticle("Ampli 40 W"));
    child<QAction>(f.w(), "Act_SearchTorts")->trigger();
    QCOMPARE(f.titles(), (QStringList{"Correction", "Nouvelle correction"}));

    // The month replaces the tort filter instead of narrowing it. Combined, the two would leave
    // just "Correction"; the month alone also brings in "Montage".
    WindowFixture::userSelects(child<QComboBox>(f.w(), "CBF_Month"), 6);
    QCOMPARE(f.tdm().filter(), std::string("Month=6"));
    QCOMPARE(f.titles(), (QStringList{"Montage", "Correction"}));
    QCOMPARE(f.status(1), QStringLiteral("Filtre : les mois de Juin"));
}

void SeriesNavigationTest::realDialogAnsweredFromTimer()
{
    WindowFixture f(kArticles);
    QStringList items;
    bool selection = true;
    // Scheduled before the trigger, because the action does not return while the modal dialog is
    // open. The captured locals outlive the callback, which runs inside the trigger call.
    auto outcome = ModalAnswer::schedule([&](QWidget *modal) {
        auto *form = qobject_cast<TFListChoice *>(modal);
        // Leaves any other modal window unanswered, so the list form alone is handled.
        if (!form) return;
        items = listed(listBox(*form));
        selection = hasSelection(listBox(*form));
        const auto found = listed(listBox(*form)).indexOf(QStringLiteral("Hors série"));
        // Requires exactly one match, so the row index found is sure to be the intended series.
        if (found < 0 || listed(listBox(*form)).count(QStringLiteral("Hors série")) != 1) return;
        selectRow(listBox(*form), int(found));
        clickOk(*form);
    });
    child<QAction>(f.w(), "Act_ChoiceInSerie")->trigger();

    QVERIFY(outcome->answered);
    QCOMPARE(outcome->seenTitle, QStringLiteral("Sélectionner la série"));
    QCOMPARE(items.size(), 5);
    QVERIFY(!selection);
    QCOMPARE(f.tdm().filter(), std::string("Serie=15"));
    QCOMPARE(f.titles(), QStringList{"Hors série"});
    QCOMPARE(f.status(1), QStringLiteral("Filtre : Serie sur \"Hors série\""));
    // The form can still be reached after it closes, so it is checked for being hidden, not for
    // being gone.
    QVERIFY(!f.listChoice()->isVisible());
}

void SeriesNavigationTest::realNoticeAnsweredFromTimer()
{
    WindowFixture f(kArticles);
    // Makes the notice open as a real modal window, so its text, labels and buttons can be
    // inspected.
    f.dialogs.realBoxes = true;
    // The number of "Hors série" has no series, which is what brings up the notice.
    QVERIFY(f.clickArticle("Hors série"));
    QString text;
    // Starts as true, so the test fails if the callback never gets to look at the labels.
    bool picture = true;
    int buttons = 0;
    auto outcome = ModalAnswer::schedule([&](QWidget *modal) {
        text = child<QLabel>(modal, "NoticeText")->text();
        picture = false;
        // One label with a non-null pixmap is enough to count as a picture; the notice is expected
        // to have none.
        for (const QLabel *label : modal->findChildren<QLabel *>()) picture = picture || !label->pixmap().isNull();
        if (auto *row = modal->findChild<QDialogButtonBox *>()) buttons = int(row->buttons().size());
        // Return must be enough to close the notice, otherwise the trigger below would not come
        // back.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    child<QAction>(f.w(), "Act_SearchSerie")->trigger();

    QVERIFY(outcome->answered);
    QCOMPARE(text, kNoSerie);
    QVERIFY(!picture);
    QCOMPARE(buttons, 1);
    // Closing the notice leaves the window as it was before the search, without a filter.
    QVERIFY(!f.tdm().filtered());
    QCOMPARE(f.status(1), QStringLiteral("Tous les éléments"));
}

KAVRION_TEST_MAIN(SeriesNavigationTest)
#include "SeriesNavigationTest.moc"

using namespace kavrion;
