// The start-up sequence over catalogue folders: what the window, the status bar, the filter lists
// and the load report show once the main window has appeared.
#include "WindowFixture.h"

#include <QComboBox>
#include <QFile>

namespace {

// Runs the program's start-up over prepared folders and reads back what the windows and the
// session hold. Each run makes its own WindowFixture, which creates the windows hidden; files must
// be in the folder before start(), because showing the main window from that folder is what begins
// the load. The load has ended when start() returns, so the tests check its results at once and
// wait only for painting. The fixture's dialogs record message and error boxes instead of opening
// them, so a failed load can be checked as text.
QString fixture(const char *name)
{
    return QStringLiteral(KAVRION_UI_TEST_DATA "/startup/") + QLatin1String(name);
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with completeStartUp() by the _data suffix and runs the test once
    // for each row added here.
    void completeStartUp_data();
    void completeStartUp();
    void missingFilesLeaveAnEmptyCatalogue();
    void failingLoadShowsTheBoxAndTheWindowAnyway();
    void nulBytesInTheMessageAreShownNotCut();
    void startUpRunsOnceBeforeTheWindowIsDrawn();
    void closingReleasesTheListsAndSaysSo();
};

void StartupTest::completeStartUp_data()
{
    // Column names and types must match the QFETCH lines of completeStartUp().
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("rubriques");
    QTest::addColumn<QStringList>("years");
    QTest::addColumn<QStringList>("errorLines");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("torts");

    QTest::newRow("normal") << fixture("normal") << "5 articles"
                            << QStringList{"Toutes", "Alimentations", "Mesure", "Récepteurs"}
                            << QStringList{"Toutes", "1996", "1997", "1998"} << QStringList{} << 2 << 1;
    QTest::newRow("faulty lines")
        << fixture("faulty") << "3 articles" << QStringList{"Toutes", "Alimentations", "Mesure", "Récepteurs"}
        << QStringList{"Toutes", "1995", "1996", "1997", "1998", "1999"}
        << QStringList{"Erreur : Il manque une information à la ligne 3     [21\tSans page\t2\t1995\t2]",
                       "Erreur : Il manque une information à la ligne 4     []"}
        << 0 << 0;
}

void StartupTest::completeStartUp()
{
    QFETCH(QString, folder);
    QFETCH(QString, count);
    QFETCH(QStringList, rubriques);
    QFETCH(QStringList, years);
    QFETCH(QStringList, errorLines);
    QFETCH(int, series);
    QFETCH(int, torts);

    WindowFixture program;
    program.start(folder);
    TFMain *w = program.main();

    QVERIFY(w->isVisible());
    QVERIFY(program.dialogs.boxes.isEmpty());
    QCOMPARE(statusText(w, 0), count);
    QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
    QVERIFY(program.session().filtersReady());
    QVERIFY(filterDescription(w).isEmpty());
    QVERIFY(!program.datas()->tdm.filtered());

    // The defaults of the panel's lists.
    QCOMPARE(child<QComboBox>(w, "CBFilterDescriptionOption")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(w, "CBFilterDescriptionOption")->currentText(), QStringLiteral("contenant la prase"));
    QCOMPARE(child<QComboBox>(w, "CBF_Rubrique")->currentText(), QStringLiteral("Toutes"));
    QCOMPARE(child<QComboBox>(w, "CBF_Year")->currentText(), QStringLiteral("Toutes"));
    QCOMPARE(child<QComboBox>(w, "CBF_Month")->currentText(), QStringLiteral("Tous"));
    QCOMPARE(items(child<QComboBox>(w, "CBF_Rubrique")), rubriques);
    QCOMPARE(items(child<QComboBox>(w, "CBF_Year")), years);
    // "Tous" and the twelve months.
    QCOMPARE(child<QComboBox>(w, "CBF_Month")->count(), 13);
    // Each rubrique item carries its number from rub.txt.
    for (int i = 1; i < child<QComboBox>(w, "CBF_Rubrique")->count(); ++i)
        QCOMPARE(child<QComboBox>(w, "CBF_Rubrique")->itemData(i).toInt(), i);

    // The session hands out its lists by pointer, which is null once the main window has closed;
    // here both must exist, even with no entries.
    QCOMPARE(int(program.session().list(BrowsingSession::Numbers::Series)->size()), series);
    QCOMPARE(int(program.session().list(BrowsingSession::Numbers::Torts)->size()), torts);

    // The grid lists every article in file order; the load report window is hidden again.
    QCOMPARE(gridModel(w)->rowCount(), int(program.datas()->tdm.RecordCount()));
    QVERIFY(!program.loadInfo()->isVisible());
    QVERIFY(!program.aboutBox()->isVisible());
    const QStringList report = program.reportLines();
    // The report also holds progress lines, such as "Charge les rubriques", so only lines with
    // this error's opening are collected. They are compared in order, and for the normal folder
    // there must be none.
    QStringList errors;
    for (const QString &line : report)
        if (line.startsWith(QStringLiteral("Erreur : Il manque"))) errors << line;
    QCOMPARE(errors, errorLines);
}

void StartupTest::missingFilesLeaveAnEmptyCatalogue()
{
    struct Case {
        const char *name;
        bool withRub;
        QStringList errors;
    };
    const Case cases[] = {
        {"neither file", false, {"Erreur : Le fichier rub.txt est absent", "Erreur : Le fichier tdm.txt est absent"}},
        {"rub.txt alone", true, {"Erreur : Le fichier tdm.txt est absent"}},
    };
    for (const Case &c : cases) {
        // A new fixture for each case gives it an empty temporary folder and windows that have not
        // loaded anything.
        WindowFixture program;
        if (c.withRub) QFile::copy(fixture("onlyrub") + QStringLiteral("/rub.txt"), program.folder.filePath("rub.txt"));
        program.start(program.folder.path());
        TFMain *w = program.main();
        const QByteArray where = c.name;
        QVERIFY2(w->isVisible(), where);
        QCOMPARE(statusText(w, 0), QStringLiteral("0 articles"));
        QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
        QCOMPARE(gridModel(w)->rowCount(), 0);
        // Neither file is read when one is missing: the lists keep only their first items.
        QCOMPARE(child<QComboBox>(w, "CBF_Rubrique")->count(), 1);
        QCOMPARE(child<QComboBox>(w, "CBF_Year")->count(), 1);
        QCOMPARE(child<QComboBox>(w, "CBF_Rubrique")->currentText(), QStringLiteral("Toutes"));
        // A missing file is told in the load report only, unlike a malformed number, which opens
        // an error box.
        QVERIFY2(program.dialogs.boxes.isEmpty(), where);
        const QString report = reportMemo(*program.loadInfo())->toPlainText();
        for (const QString &error : c.errors) QVERIFY2(report.contains(error), qPrintable(report));
        // With no article there is no record to move to, so the navigation actions are disabled.
        QVERIFY(!child<QAction>(w, "DataSetFirst1")->isEnabled());
        QVERIFY(!child<QAction>(w, "DataSetLast1")->isEnabled());
    }
}

// A number in rub.txt that cannot be read ends the load with an error box, where a tdm.txt line
// with a missing field is only reported and skipped.
void StartupTest::failingLoadShowsTheBoxAndTheWindowAnyway()
{
    WindowFixture program;
    program.start(fixture("badrub"));
    TFMain *w = program.main();

    QCOMPARE(program.dialogs.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("'12a' is not a valid integer value.")});
    QVERIFY(w->isVisible());
    // The steps after the load did not run.
    QCOMPARE(statusText(w, 1), QStringLiteral("Chargement en cours"));
    QCOMPARE(statusText(w, 0), QString());
    QVERIFY(!program.session().filtersReady());
    // An index of -1 means that no item is selected: the defaults checked in completeStartUp() are
    // not set after a failed load.
    for (QComboBox *box : {child<QComboBox>(w, "CBFilterDescriptionOption"), child<QComboBox>(w, "CBF_Rubrique"),
                           child<QComboBox>(w, "CBF_Year"), child<QComboBox>(w, "CBF_Month")})
        QCOMPARE(box->currentIndex(), -1);
    // The splash and the load report stay on screen.
    QVERIFY(program.loadInfo()->isVisible());
    QVERIFY(program.aboutBox()->isVisible());
    QCOMPARE(gridModel(w)->rowCount(), 0);
}

// A rub.txt saved as UTF-16: its first number quotes a NUL byte, which the box shows with the rest
// of the message after it.
void StartupTest::nulBytesInTheMessageAreShownNotCut()
{
    WindowFixture program;
    // The byte order mark FF FE reads as "ÿþ" in Windows-1252. Each ASCII character is then
    // followed by a zero byte, so the first field, up to the tab, is FF FE 31 00 and is shown as
    // ÿþ1<NUL>.
    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("1\tHistoire\r\n")) utf16.append(c).append('\0');
    program.folder.write(QStringLiteral("rub.txt"), utf16);
    // tdm.txt must be there too: with one file missing neither is read, and the bad number would
    // not be met.
    program.folder.write(QStringLiteral("tdm.txt"), "header\r\n1\tA\t1\t1990\t1\t1\r\n");
    program.start(program.folder.path());

    QCOMPARE(program.dialogs.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("'ÿþ1<NUL>' is not a valid integer value.")});
}

namespace {
// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning false lets the event go on to the window, which must still paint itself.
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

void StartupTest::startUpRunsOnceBeforeTheWindowIsDrawn()
{
    WindowFixture program;
    PaintCounter counter;
    program.main()->installEventFilter(&counter);
    // Stays -1 if the model is never reset with rows, so the comparison with 0 also fails when
    // nothing was loaded.
    int paintsAtLoad = -1;
    // The model fills during the load; the window must not have been painted by then.
    QObject::connect(gridModel(program.main()), &QAbstractItemModel::modelReset, program.main(), [&] {
        // A reset that leaves the model empty is not the load's result and is ignored.
        if (gridModel(program.main())->rowCount() > 0) paintsAtLoad = counter.paints;
    });
    program.start(fixture("normal"));
    QCOMPARE(paintsAtLoad, 0);
    // Painting comes from the event loop, so this check retries until the first paint arrives.
    QTRY_VERIFY(counter.paints > 0);
    // A second show must not load again: the progress line stays single in the report and the
    // count remains 5.
    program.main()->hide();
    program.main()->show();
    QCOMPARE(program.reportLines().filter(QStringLiteral("Charge les rubriques")).size(), 1);
    QCOMPARE(statusText(program.main(), 0), QStringLiteral("5 articles"));
}

void StartupTest::closingReleasesTheListsAndSaysSo()
{
    WindowFixture program;
    program.start(fixture("normal"));
    // The load hides this window when it succeeds; it is shown again so that the main window
    // closes while another one is open.
    program.loadInfo()->show();
    bool closed = false;
    QObject::connect(program.main(), &TFMain::closed, program.main(), [&] { closed = true; });
    QVERIFY(program.main()->close());
    QVERIFY(closed);
    // The same call gave a list after the load in completeStartUp(); closing must leave it null.
    QVERIFY(!program.session().list(BrowsingSession::Numbers::Series));
    QVERIFY(!program.session().list(BrowsingSession::Numbers::Torts));
}

KAVRION_TEST_MAIN(StartupTest)
#include "StartupTest.moc"

using namespace kavrion;
