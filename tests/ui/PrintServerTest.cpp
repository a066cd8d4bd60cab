// Printing to a real print server of the test's own (a private cupsd, tests/ui/print/print-server.sh)
// whose raw queue "Capture" keeps every job as it receives it: the PDF the printer gets (its pages
// and their text), the copies and collation the job asks for, and what the user is told when the
// queue refuses jobs, the server stops or has no room, the user cancels or the queue is paused.
#include "WindowFixture.h"

#include "ui/report/ReportPageView.h"
#include "ui/report/ReportPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

#include <sys/resource.h>

using Choice = Dialogs::PrinterChoice;

namespace {

const QString kQueue = QStringLiteral("Capture");

struct Ran {
    int exitCode = -1;
    QString output;
};

Ran run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// The text of each page of a PDF, laid out as printed.
QStringList pdfPages(const QString &pdf)
{
    QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).output.split('\f');
    if (!pages.isEmpty()) pages.removeLast();  // after the last form feed
    return pages;
}

QList<int> footerNumbers(const QStringList &pages)
{
    static const QRegularExpression footer(QStringLiteral("Page (\\d+)\\s*$"));
    QList<int> numbers;
    for (const QString &page : pages) {
        const auto match = footer.match(page);
        numbers << (match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return numbers;
}

// The private print server: started and stopped by its script, by process id.
class PrintServer {
public:
    QString folder;
    QString script = QStringLiteral(KAVRION_UI_TEST_DATA "/../print/print-server.sh");

    // Empty when it runs; else why not.
    QString start(qint64 spoolBytes = 0)
    {
        QStringList arguments{script, QStringLiteral("start"), folder};
        if (spoolBytes > 0) arguments << QString::number(spoolBytes);
        const Ran ran = run(QStringLiteral("bash"), arguments);
        if (ran.exitCode == 0) return {};
        return ran.output.trimmed().isEmpty() ? QStringLiteral("the print server did not start") : ran.output.trimmed();
    }
    void stop() { run(QStringLiteral("bash"), {script, QStringLiteral("stop"), folder}); }
    QString socket() const { return folder + QStringLiteral("/state/cups.sock"); }
    QString out() const { return folder + QStringLiteral("/out"); }
    // A command of the server's tools (cupsreject, cupsdisable, lpstat) on it.
    QString tool(const QString &program, const QStringList &arguments) const
    {
        return run(QStringLiteral("/usr/sbin/") + program, arguments).output +
               run(QStringLiteral("/usr/bin/") + program, arguments).output;
    }
    // The jobs the queue printed, as the backend wrote them.
    QStringList received() const
    {
        return QDir(out()).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
    }
    // Waits up to `ms` for the backend's file of a job.
    QString waitForJob(int jobId, int ms = 30000) const
    {
        const QString pdf = out() + QStringLiteral("/job-%1.pdf").arg(jobId);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(pdf) && waited.elapsed() < ms) QTest::qWait(50);
        return QFileInfo::exists(pdf) ? pdf : QString();
    }
    void clearOutput() const
    {
        for (const QString &name : QDir(out()).entryList(QDir::Files)) QFile::remove(out() + '/' + name);
    }
};

int jobNumber(const QString &notice)
{
    static const QRegularExpression number(QStringLiteral("travail n° (\\d+)"));
    const auto match = number.match(notice);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// A printer of the system, the test's queue, as the print dialog leaves it.
std::function<Choice(QPrinter &, int)> printToQueue(std::function<void(QPrinter &)> choose = {})
{
    return [choose](QPrinter &printer, int) {
        printer.setPrinterName(kQueue);
        if (choose) choose(printer);
        return Choice::Print;
    };
}

}  // namespace

class PrintServerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_server.stop(); }
    void init() { m_server.clearOutput(); }

    void jobAsThePrinterGetsIt_data();
    void jobAsThePrinterGetsIt();
    void refusedJobPrintsNothing();
    void cancelPrintsNothing();
    void pausedQueueHoldsTheJob();
    void serverStoppedMidway();
    void spoolWithoutRoom();
    void listingThatFailsIsNotNoPrinter();
    void listingShortOfMemory();

private:
    // Opens the preview of the fixture's selection, prints with Ctrl+P and returns whether the
    // preview closed; `during` runs while the progress shows (a timer of its own).
    bool printFromPreview(WindowFixture &f, const std::function<void(QProgressDialog *)> &during = {});
    // Restarts the server, as the next test expects it.
    void restart(qint64 spoolBytes = 0);

    QTemporaryDir m_folder;  // in the temporary folder: the socket path stays short
    PrintServer m_server;
};

void PrintServerTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) are not installed");
    QVERIFY(m_folder.isValid());
    m_server.folder = m_folder.path();
    const QString why = m_server.start();
    if (why.startsWith(QLatin1String("SKIP"))) QSKIP(qPrintable(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Before the first use of libcups, which keeps the server it was first given.
    qputenv("CUPS_SERVER", m_server.socket().toUtf8());
}

void PrintServerTest::restart(qint64 spoolBytes)
{
    m_server.stop();
    const QString why = m_server.start(spoolBytes);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

bool PrintServerTest::printFromPreview(WindowFixture &f, const std::function<void(QProgressDialog *)> &during)
{
    f.dialogs.nextAnswer = true;
    bool closed = false;
    QTimer watch;
    bool seenProgress = false;
    if (during) {
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!progress || seenProgress) return;
            seenProgress = true;
            during(progress);
        });
        watch.start(5);
    }
    f.dialogs.answerModal = [&](QDialog &dialog) {
        auto *preview = qobject_cast<ReportPreview *>(&dialog);
        QVERIFY(preview);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QTest::keyClick(child<ReportPageView>(*preview, "PageView"), Qt::Key_P, Qt::ControlModifier);
        closed = !preview->isVisible();
        if (preview->isVisible()) preview->reject();
    };
    f.action("Act_Print")->trigger();
    f.dialogs.answerModal = nullptr;
    return closed;
}

// What the queue receives: the pages asked for in the program's order, their text as drawn, and
// the copies and collation as the job's options, which the server applies; the user is told the
// job's number, the printer and the pages.
void PrintServerTest::jobAsThePrinterGetsIt_data()
{
    QTest::addColumn<int>("articles");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("one page") << 3 << QString() << 1 << true << QList<int>{1};
    QTest::newRow("every page") << 1000 << QString() << 1 << true
                                << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    QTest::newRow("a range") << 1000 << "3-4,16" << 1 << true << QList<int>{3, 4, 16};
    QTest::newRow("two copies collated") << 130 << QString() << 2 << true << QList<int>{1, 2};
    QTest::newRow("three copies uncollated") << 130 << QString() << 3 << false << QList<int>{1, 2};
}

void PrintServerTest::jobAsThePrinterGetsIt()
{
    QFETCH(int, articles);
    QFETCH(QString, ranges);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, pages);
    WindowFixture f;
    f.fill(articles, true, 2);
    f.dialogs.answerPrinter = printToQueue([&](QPrinter &printer) {
        if (!ranges.isEmpty()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(ranges));
        }
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
    });
    QVERIFY2(printFromPreview(f), qPrintable((f.dialogs.errors + f.dialogs.messages).join('\n')));
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QString notice = f.dialogs.messages.front();
    const int job = jobNumber(notice);
    QVERIFY2(job > 0, qPrintable(notice));
    QString expected = QStringLiteral("L'imprimante « Capture » a accepté le travail n° %1 : %2 page%3")
                           .arg(job)
                           .arg(pages.size())
                           .arg(pages.size() > 1 ? "s" : "");
    if (copies > 1) expected += QStringLiteral(" en %1 exemplaires").arg(copies);
    QCOMPARE(notice, expected + '.');

    const QString pdf = m_server.waitForJob(job);
    QVERIFY2(!pdf.isEmpty(), qPrintable(m_server.received().join(' ')));
    const QStringList texts = pdfPages(pdf);
    QCOMPARE(footerNumbers(texts), pages);
    QVERIFY2(
        texts.front().contains(QRegularExpression(QStringLiteral("%1 articles\\s+Filtre : Année 1998").arg(articles))),
        qPrintable(texts.front()));
    const int firstArticle = (pages.front() - 1) * 65 + 1;
    QVERIFY2(texts.front().contains(QRegularExpression(QStringLiteral("Article %1( été)?\\s+").arg(firstArticle))),
             qPrintable(texts.front()));
    const int lastArticle = std::min(pages.back() * 65, articles);
    QVERIFY2(texts.back().contains(QRegularExpression(QStringLiteral("Article %1( été)?\\s+").arg(lastArticle))),
             qPrintable(texts.back()));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf}).output;
    QVERIFY2(info.contains(QLatin1String("595 x 842 pts (A4)")), qPrintable(info));
    QVERIFY2(info.contains(QLatin1String("Title:           Ruvuv edi Zirireva Vovedod")), qPrintable(info));

    // The backend's arguments: the copies, then the job's options.
    QFile args(m_server.out() + QStringLiteral("/job-%1.args").arg(job));
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).split('\n');
    QCOMPARE(lines.value(0), QString::number(copies));
    const QString options = lines.value(1);
    if (copies > 1) {
        QVERIFY2(options.contains(collate ? QLatin1String("separate-documents-collated-copies")
                                          : QLatin1String("separate-documents-uncollated-copies")),
                 qPrintable(options));
    }
    QVERIFY2(options.contains(QLatin1String("media=A4")) || options.contains(QLatin1String("iso_a4")),
             qPrintable(options));
    QVERIFY2(options.contains(QLatin1String("sides=one-sided")), qPrintable(options));
}

// A queue that refuses jobs: the box names the printer, gives the server's reason and says that
// nothing was printed; no page was drawn for it, and the preview stays open.
void PrintServerTest::refusedJobPrintsNothing()
{
    m_server.tool(QStringLiteral("cupsreject"), {kQueue});
    WindowFixture f;
    f.fill(300, true);
    f.dialogs.answerPrinter = printToQueue();
    bool progressShown = false;
    QVERIFY(!printFromPreview(f, [&](QProgressDialog *) { progressShown = true; }));
    m_server.tool(QStringLiteral("cupsaccept"), {kQueue});
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.front();
    qInfo("told: %s", qPrintable(error));
    QVERIFY2(error.startsWith(QStringLiteral("L'imprimante « Capture » n'a pas pu imprimer : elle refuse les travaux "
                                             "d'impression (réponse du serveur : « ")),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral(" »). Aucune page n'a été imprimée.")), qPrintable(error));
    QTest::qWait(500);
    QVERIFY(m_server.received().isEmpty());
}

// Cancel (the button or Escape) cancels the job on the server: nothing is printed, and the box
// says so. The job is cancelled, not completed.
void PrintServerTest::cancelPrintsNothing()
{
    for (const bool escape : {false, true}) {
        WindowFixture f;
        f.fill(400 * 65, true);
        f.dialogs.answerPrinter = printToQueue();
        int cancelledAt = 0;
        QVERIFY(!printFromPreview(f, [&](QProgressDialog *progress) {
            // Some pages go first, so that the server has part of the document.
            QTimer::singleShot(300, progress, [&, progress] {
                cancelledAt = progress->value();
                if (escape) {
                    progress->activateWindow();
                    QTest::keyClick(progress, Qt::Key_Escape);
                } else {
                    QTest::mouseClick(child<QPushButton>(progress, "CancelPrint"), Qt::LeftButton);
                }
            });
        }));
        QVERIFY(cancelledAt > 0);
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.dialogs.messages, QStringList{"Impression annulée : aucune page n'a été imprimée."});
    }
    QTest::qWait(1000);
    QVERIFY(m_server.received().isEmpty());
    // Both jobs ended as cancelled on the server, none completed.
    const QString done = m_server.tool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                                  QStringLiteral("-l"), QStringLiteral("-o"), kQueue});
    QVERIFY2(!done.contains(QLatin1String("completed")), qPrintable(done));
}

// A paused queue takes the job and holds it: the notice says so; the job prints once the queue
// goes on.
void PrintServerTest::pausedQueueHoldsTheJob()
{
    m_server.tool(QStringLiteral("cupsdisable"), {kQueue});
    WindowFixture f;
    f.fill(70, true);
    f.dialogs.answerPrinter = printToQueue();
    QVERIFY(printFromPreview(f));
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 1);
    const int job = jobNumber(f.dialogs.messages.front());
    QCOMPARE(f.dialogs.messages.front(),
             QStringLiteral("L'imprimante « Capture » a reçu le travail n° %1 (2 pages), mais elle est en pause : le "
                            "travail attend dans sa file et sera imprimé quand elle reprendra.")
                 .arg(job));
    QTest::qWait(500);
    QVERIFY(m_server.received().isEmpty());
    m_server.tool(QStringLiteral("cupsenable"), {kQueue});
    const QString pdf = m_server.waitForJob(job);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(footerNumbers(pdfPages(pdf)), (QList<int>{1, 2}));
}

// The server stops while the pages go: the box says that it no longer answers and that nothing
// was printed; once it is back, nothing of the job prints.
void PrintServerTest::serverStoppedMidway()
{
    WindowFixture f;
    f.fill(2000 * 65, true);
    f.dialogs.answerPrinter = printToQueue();
    QVERIFY2(!printFromPreview(
                 f, [&](QProgressDialog *progress) { QTimer::singleShot(300, progress, [this] { m_server.stop(); }); }),
             qPrintable((f.dialogs.errors + f.dialogs.messages).join('\n')));
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.front();
    qInfo("told: %s", qPrintable(error));
    QVERIFY2(error.startsWith(QStringLiteral("L'imprimante « Capture » a arrêté l'impression : le serveur "
                                             "d'impression ne répond plus")),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("Aucune page n'a été imprimée.")), qPrintable(error));
    restart();
    QTest::qWait(1000);
    QVERIFY(m_server.received().isEmpty());
}

// A server without room for the whole job (a spool of 200 kB: a tmpfs where the test may mount
// one, else a bound on the request's size, which the server answers alike): the box says so and
// that nothing was printed.
void PrintServerTest::spoolWithoutRoom()
{
    restart(200 * 1024);
    WindowFixture f;
    f.fill(400 * 65, true);
    f.dialogs.answerPrinter = printToQueue();
    QVERIFY(!printFromPreview(f));
    restart();
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.front();
    qInfo("told: %s", qPrintable(error));
    QVERIFY2(error.startsWith(QStringLiteral("L'imprimante « Capture » a arrêté l'impression : le serveur "
                                             "d'impression n'a plus de place pour le travail")),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("Aucune page n'a été imprimée.")), qPrintable(error));
    QVERIFY(m_server.received().isEmpty());
}

// A print server that cannot be asked for its printers is not "no printer installed".
void PrintServerTest::listingThatFailsIsNotNoPrinter()
{
    m_server.stop();
    WindowFixture f;
    f.fill(10, true);
    f.dialogs.askSystemForPrinters = true;
    QVERIFY(!printFromPreview(f));
    restart();
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.front().startsWith(QStringLiteral(
                 "La liste des imprimantes n'a pas pu être lue : le serveur d'impression ne répond pas")),
             qPrintable(f.dialogs.errors.front()));
    QVERIFY2(f.dialogs.errors.front().endsWith(QStringLiteral("Le rapport n'a pas été imprimé.")),
             qPrintable(f.dialogs.errors.front()));
}

// Memory short while the printers are listed: never "no printer installed" while the queue
// exists. The child process lists them under a cut address space (listPrintersShortOfMemory).
void PrintServerTest::listingShortOfMemory()
{
    bool listingFailed = false;
    for (const int leftKb : {0, 128, 256, 512, 1024, 4096, 16384}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KAVRION_MEMORY_LEFT_KB"), QString::number(leftKb));
        environment.insert(QStringLiteral("CUPS_SERVER"), m_server.socket());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        qInfo("%d kB left: exit %d, %s", leftKb, child.exitCode(), qPrintable(said.split('\n').join(" / ")));
        // A child that the toolkit itself ended under the cut gives no answer either way.
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) continue;
        QVERIFY2(said.startsWith(QLatin1String("Print")) || said.startsWith(QLatin1String("ListFailed")),
                 qPrintable(said));
        listingFailed = listingFailed || said.startsWith(QLatin1String("ListFailed"));
    }
    // With nothing left, the listing itself fails, and says so.
    QVERIFY(listingFailed);
}

// Run as a child process: the printers listed as the print button lists them, with the address
// space cut down to what the process already uses and `KAVRION_MEMORY_LEFT_KB` more, as a
// program started under a tight `ulimit -v` meets it. Prints the choice and the reason.
int listPrintersShortOfMemory(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 2;
    static const QRegularExpression vmSize(QStringLiteral("VmSize:\\s+(\\d+) kB"));
    const auto match = vmSize.match(QString::fromLatin1(status.readAll()));
    if (!match.hasMatch()) return 2;
    const rlim_t limit =
        (match.captured(1).toULongLong() + qEnvironmentVariable("KAVRION_MEMORY_LEFT_KB").toULongLong()) * 1024;
    rlimit cut{limit, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &cut) != 0) return 2;
    QString listError;
    const QPrinter printer(QPrinter::HighResolution);
    const Choice choice = printersToOffer(listError);
    // The choice is known: the room is given back for the output.
    cut.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_AS, &cut);
    const char *names[] = {"Print", "Cancel", "NoPrinter", "ListFailed"};
    std::printf("%s\n%s\n", names[int(choice)], qPrintable(listError));
    return 0;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("KAVRION_MEMORY_LEFT_KB")) return listPrintersShortOfMemory(argc, argv);
    KavrionApplication app(argc, argv);
    PrintServerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "PrintServerTest.moc"
