// The start-up sequence over catalogue folders: what the window, the status bar, the filter lists
// and the load report show once the main window has appeared.
#include "MainTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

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

    ProgramUnderTest program;
    program.start(folder);
    TFMain *w = FMain;

    QVERIFY(w->isVisible());
    QVERIFY(program.boxes.boxes.isEmpty());
    QCOMPARE(w->statusText(0), count);
    QCOMPARE(w->statusText(1), QStringLiteral("Tous les éléments"));
    QVERIFY(w->FiltersReady);
    QVERIFY(w->FilterText.isEmpty());
    QVERIFY(!Datas->tdm.filtered());

    // The defaults of the panel's lists.
    QCOMPARE(w->CBFilterDescriptionOption->currentIndex(), 2);
    QCOMPARE(w->CBFilterDescriptionOption->currentText(), QStringLiteral("contenant la prase"));
    QCOMPARE(w->CBF_Rubrique->currentText(), QStringLiteral("Toutes"));
    QCOMPARE(w->CBF_Year->currentText(), QStringLiteral("Toutes"));
    QCOMPARE(w->CBF_Month->currentText(), QStringLiteral("Tous"));
    QCOMPARE(items(w->CBF_Rubrique), rubriques);
    QCOMPARE(items(w->CBF_Year), years);
    QCOMPARE(w->CBF_Month->count(), 13);
    // Each rubrique item carries its number from rub.txt.
    for (int i = 1; i < w->CBF_Rubrique->count(); ++i) QCOMPARE(w->CBF_Rubrique->itemData(i).toInt(), i);

    QCOMPARE(int(w->SeriesList->size()), series);
    QCOMPARE(int(w->TortsList->size()), torts);

    // The grid lists every article in file order; the load report window is hidden again.
    QCOMPARE(w->gridModel()->rowCount(), int(Datas->tdm.RecordCount()));
    QVERIFY(!FLoadInfo->isVisible());
    QVERIFY(!AboutBox->isVisible());
    const QStringList report = program.reportLines();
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
        {"neither file", false,
         {"Erreur : Le fichier rub.txt est absent",
          "Erreur : Le fichier tdm.txt est absent"}},
        {"rub.txt alone", true, {"Erreur : Le fichier tdm.txt est absent"}},
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        if (c.withRub) QFile::copy(fixture("onlyrub") + QStringLiteral("/rub.txt"), folder.filePath("rub.txt"));
        ProgramUnderTest program;
        program.start(folder.path());
        TFMain *w = FMain;
        const QByteArray where = c.name;
        QVERIFY2(w->isVisible(), where);
        QCOMPARE(w->statusText(0), QStringLiteral("0 articles"));
        QCOMPARE(w->statusText(1), QStringLiteral("Tous les éléments"));
        QCOMPARE(w->gridModel()->rowCount(), 0);
        // Neither file is read when one is missing: the lists keep only their first items.
        QCOMPARE(w->CBF_Rubrique->count(), 1);
        QCOMPARE(w->CBF_Year->count(), 1);
        QCOMPARE(w->CBF_Rubrique->currentText(), QStringLiteral("Toutes"));
        QVERIFY2(program.boxes.boxes.isEmpty(), where);
        const QString report = FLoadInfo->Memo1->toPlainText();
        for (const QString &error : c.errors) QVERIFY2(report.contains(error), qPrintable(report));
        QVERIFY(!w->DataSetFirst1->isEnabled());
        QVERIFY(!w->DataSetLast1->isEnabled());
    }
}

void StartupTest::failingLoadShowsTheBoxAndTheWindowAnyway()
{
    ProgramUnderTest program;
    program.start(fixture("badrub"));
    TFMain *w = FMain;

    QCOMPARE(program.boxes.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("'12a' is not a valid integer value.")});
    QVERIFY(w->isVisible());
    // The steps after the load did not run.
    QCOMPARE(w->statusText(1), QStringLiteral("Chargement en cours"));
    QCOMPARE(w->statusText(0), QString());
    QVERIFY(!w->FiltersReady);
    for (QComboBox *box : {w->CBFilterDescriptionOption, w->CBF_Rubrique, w->CBF_Year, w->CBF_Month})
        QCOMPARE(box->currentIndex(), -1);
    // The splash and the load report stay on screen.
    QVERIFY(FLoadInfo->isVisible());
    QVERIFY(AboutBox->isVisible());
    QCOMPARE(w->gridModel()->rowCount(), 0);
}

// A rub.txt saved as UTF-16: its first number quotes a NUL byte, which the box shows with the rest
// of the message after it.
void StartupTest::nulBytesInTheMessageAreShownNotCut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("1\tHistoire\r\n")) utf16.append(c).append('\0');
    write("rub.txt", utf16);
    write("tdm.txt", "header\r\n1\tA\t1\t1990\t1\t1\r\n");

    ProgramUnderTest program;
    program.start(dir.path());

    QCOMPARE(program.boxes.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("'ÿþ1<NUL>' is not a valid integer value.")});
}

namespace {
// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

void StartupTest::startUpRunsOnceBeforeTheWindowIsDrawn()
{
    ProgramUnderTest program;
    PaintCounter counter;
    FMain->installEventFilter(&counter);
    int paintsAtLoad = -1;
    // The model fills during the load; the window must not have been painted by then.
    QObject::connect(FMain->gridModel(), &QAbstractItemModel::modelReset, FMain, [&] {
        if (FMain->gridModel()->rowCount() > 0) paintsAtLoad = counter.paints;
    });
    program.start(fixture("normal"));
    QCOMPARE(paintsAtLoad, 0);
    QTRY_VERIFY(counter.paints > 0);
    FMain->hide();
    FMain->show();
    QCOMPARE(program.reportLines().filter(QStringLiteral("Charge les rubriques")).size(), 1);
    QCOMPARE(FMain->statusText(0), QStringLiteral("5 articles"));
}

void StartupTest::closingReleasesTheListsAndSaysSo()
{
    ProgramUnderTest program;
    program.start(fixture("normal"));
    FLoadInfo->show();
    bool closed = false;
    QObject::connect(FMain, &TFMain::closed, FMain, [&] { closed = true; });
    QVERIFY(FMain->close());
    QVERIFY(closed);
    QVERIFY(!FMain->SeriesList);
    QVERIFY(!FMain->TortsList);
}

KAVRION_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
