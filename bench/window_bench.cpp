// kavrion-window-bench: the real main window, offscreen, over a generated catalogue.
//
//   QT_QPA_PLATFORM=offscreen kavrion-window-bench FOLDER [STEPS]
//   QT_QPA_PLATFORM=offscreen kavrion-window-bench --preview FOLDER [PDF|queue:NAME]
//   kavrion-window-bench --make KIND SIZE FOLDER
//
// Creates the windows as the main block does, in the catalogue's folder, and measures the time
// from showing the main window to the first paint of the grid (the start-up with its load), then
// the grid's repaint after scrolling: one row down, one page down, and jumps spread over the
// whole table; then the load report window opened again, the series list with a choice from it,
// twice, and the torts list (with the time since the grid's first paint when each opens: the
// long lists are sorted in the background from the start), and the rubrique filter's drop-down.
// An error box met on the way is timed to its first paint and closed. Last, one letter typed in
// the search box and Enter, to the paint of the grid and the status bar. Prints "name<TAB>value"
// lines, times in milliseconds (medians of STEPS scrolls), and the resident memory and its peak
// after the start-up, after the lists, and after the search, in KiB.
//
// --preview starts the same way, then prints the whole catalogue as a user does (RAZ, "Imprimer",
// Yes to both questions) and times the preview from the last answer to the first paint of its
// page; then, in the program's own preview, the last page (End) and a page number typed into its
// field, each to the page's paint. Resident memory is read before, while the preview is open and
// after it has closed. Given a PDF file, the preview's print button then prints every page into
// it, as a printer that writes PDF files would take them (the benchmark's own printer, which the
// user is not offered); given "queue:NAME", to that queue of the print server (CUPS_SERVER) as a
// user's printer takes them, the job streamed to the server. Times the printout, the longest wait
// of the event loop meanwhile and the resident memory at its highest.
//
// Linux only: the memory figures come from /proc/self/status and the CPU times from
// clock_gettime; the benchmark is not built for Windows.
//
// --make writes a hostile rub.txt and tdm.txt into FOLDER (created if need be) and ends:
//   empty-lines N     tdm.txt of N empty lines (each one a report line)
//   faulty-lines N    N article lines, each with a bad year and a title of its own
//   long-line BYTES   one article line whose year field is BYTES digits and a letter, no blank
//   long-rub BYTES    rub.txt whose first number field is BYTES digits and a letter
//   long-title BYTES  one article of a series whose title is BYTES letters
//   many-rubs N       rub.txt of N rubriques, and 1,000 articles spread over them
//   own-series N      N articles, each the only part of a series of its own

#include "catalogue/UDatas.h"
#include "ui/app/ApplicationWindows.h"
#include "ui/app/KavrionApplication.h"
#include "ui/windows/UListSelect.h"
#include "ui/windows/ULoadInfos.h"
#include "ui/mainwindow/UMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QBasicTimer>
#include <QDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPrinter>
#include <QSpinBox>
#include <QTimerEvent>
#include <QToolButton>

#include <sys/resource.h>
#include <time.h>

using namespace kavrion;

namespace {

// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(object, event);
    }
};

// Notes the first paint of any message box, and closes the box then.
class BoxWatch : public QObject {
public:
    QElapsedTimer *clock = nullptr;
    double shownAt = -1;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && shownAt < 0) {
            for (QObject *o = object; o; o = o->parent()) {
                if (auto *box = qobject_cast<QMessageBox *>(o)) {
                    shownAt = double(clock->nsecsElapsed()) / 1e6;
                    QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
                    break;
                }
            }
        }
        return QObject::eventFilter(object, event);
    }
};

bool writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

// Writes one of the hostile catalogues; false for an unknown kind.
bool makeInput(std::string_view kind, std::size_t size, const std::filesystem::path &folder)
{
    std::filesystem::create_directories(folder);
    std::string rub = "1\tHistoire\r\n2\tSciences\r\n";
    std::string tdm = "Id\tTitre\tRubrique\tAnnee\tMois\tPage\tSerie\r\n";
    if (kind == "empty-lines") {
        tdm = std::string(size, '\n');
    } else if (kind == "faulty-lines") {
        tdm.reserve(tdm.size() + size * 40);
        for (std::size_t i = 1; i <= size; ++i) {
            const std::string n = std::to_string(i);
            tdm += n + "\tArticle " + n + "\t1\t19x8\t3\t12\r\n";
        }
    } else if (kind == "long-line") {
        tdm += "1\tAvant\t1\t1990\t3\t12\r\n2\tLongue\t1\t";
        tdm.append(size, '7');
        tdm += "x\t3\t12\r\n3\tApres\t2\t1991\t4\t13\r\n";
    } else if (kind == "long-rub") {
        rub = std::string(size, '1') + "x\tHistoire\r\n";
        tdm += "1\tArticle\t1\t1990\t3\t12\r\n";
    } else if (kind == "own-series") {
        tdm.reserve(tdm.size() + size * 48);
        for (std::size_t i = 1; i <= size; ++i) {
            const std::string n = std::to_string(i);
            tdm += n + "\tPartie unique de la s\xe9rie " + n + "\t1\t1990\t3\t12\t" + n + "\r\n";
        }
    } else if (kind == "many-rubs") {
        rub.clear();
        rub.reserve(size * 32);
        for (std::size_t i = 1; i <= size; ++i)
            rub += std::to_string(i) + "\tRubrique num\xe9ro " + std::to_string(i) + "\r\n";
        for (std::size_t i = 1; i <= 1000; ++i) {
            const std::string n = std::to_string(i);
            tdm += n + "\tArticle " + n + "\t" + std::to_string(1 + (i * 7919) % std::max<std::size_t>(size, 1)) +
                   "\t1990\t3\t12\r\n";
        }
    } else if (kind == "long-title") {
        tdm += "1\tArticle\t1\t1990\t3\t12\t5\r\n5\tA";
        tdm.append(size, 'b');
        tdm += "\t1\t1990\t4\t12\t5\r\n7\tAutre\t1\t1991\t4\t12\t7\r\n";
    } else {
        return false;
    }
    return writeFile(folder / "rub.txt", rub) && writeFile(folder / "tdm.txt", tdm);
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A field of /proc/self/status in KiB (VmRSS, VmSize, VmHWM).
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0) return std::strtol(line.c_str() + wanted.size(), nullptr, 10);
    }
    return -1;
}

// Prints the resident memory now and its peak so far, in KiB, after a stage of the run, and
// what the resident memory is made of: the process's own pages, the pages of files it maps (the
// libraries, the fonts) and shared memory (the window's image).
void printMemory(const char *stage)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long resident = -1, peak = -1, anonymous = -1, files = -1, shared = -1;
    while (status >> key) {
        if (key == "VmRSS:") status >> resident;
        if (key == "VmHWM:") status >> peak;
        if (key == "RssAnon:") status >> anonymous;
        if (key == "RssFile:") status >> files;
        if (key == "RssShmem:") status >> shared;
        status.ignore(1 << 20, '\n');
    }
    std::printf("rss_after_%s_kb\t%ld\n", stage, resident);
    std::printf("peak_rss_after_%s_kb\t%ld\n", stage, peak);
    std::printf("rss_anon_after_%s_kb\t%ld\n", stage, anonymous);
    std::printf("rss_file_after_%s_kb\t%ld\n", stage, files);
    std::printf("rss_shmem_after_%s_kb\t%ld\n", stage, shared);
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Answers the questions before a long action Yes and notes when the last one was answered. A box
// is written to stderr instead of shown.
class BenchDialogs : public QtDialogs {
public:
    explicit BenchDialogs(const QElapsedTimer &clock) : m_clock(clock) {}
    double answeredAt = -1;
    int boxes = 0;
    // The file the print dialog's answer prints to, or "queue:NAME" for a queue of the print
    // server; none: no printer.
    QString pdf;
    PrinterChoice choosePrinter(QPrinter &printer, int, QString &) override
    {
        if (pdf.isEmpty()) return PrinterChoice::NoPrinter;
        if (pdf.startsWith(QLatin1String("queue:"))) {
            printer.setPrinterName(pdf.mid(6));
            return PrinterChoice::Print;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return PrinterChoice::Print;
    }
    bool Confirm(const QString &) override
    {
        answeredAt = double(m_clock.nsecsElapsed()) / 1e6;
        return true;
    }
    void ShowMessage(const QString &text) override { tell("message", text); }
    void ShowError(const QString &text) override { tell("error", text); }
    const QElapsedTimer &clock() const { return m_clock; }

private:
    void tell(const char *kind, const QString &text)
    {
        ++boxes;
        std::fprintf(stderr, "%s box: %s\n", kind, qPrintable(text));
    }
    const QElapsedTimer &m_clock;
};

// Notes the paints of a preview's page: the program's page view ("PageView") or the view of Qt's
// own preview widget.
class PagePaints : public QObject {
public:
    explicit PagePaints(const QElapsedTimer &clock) : m_clock(clock) {}
    int count = 0;
    double firstAt = -1;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && isPage(qobject_cast<QWidget *>(object))) {
            ++count;
            if (firstAt < 0) firstAt = double(m_clock.nsecsElapsed()) / 1e6;
        }
        return QObject::eventFilter(object, event);
    }

private:
    static bool isPage(const QWidget *widget)
    {
        if (!widget) return false;
        const QWidget *parent = widget->parentWidget();
        return widget->objectName() == QLatin1String("PageView") ||
               (parent &&
                (parent->objectName() == QLatin1String("PageView") || qobject_cast<const QGraphicsView *>(parent)));
    }
    const QElapsedTimer &m_clock;
};

// Runs the event loop until the page has been painted once more than `before` times; the time
// it took in milliseconds.
double untilPagePainted(const PagePaints &paints, int before)
{
    QElapsedTimer t;
    t.start();
    while (paints.count <= before && t.elapsed() < 600000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(t.nsecsElapsed()) / 1e6;
}

void sendKey(QWidget *to, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// The printout of the whole catalogue, from the main window left idle (the lists' background
// sorts ended) to the preview closed again.
// Counts the longest time between two of its ticks, and the highest resident memory seen at
// them, while the event loop runs.
class LoopWatch : public QObject {
public:
    double longestGapMs = 0;
    double longestGapEndedMs = 0;  // from start()
    long highestRssKb = 0;
    void start()
    {
        m_started.start();
        m_since.start();
        m_timer.start(10, this);
    }
    double elapsedMs() const { return double(m_started.nsecsElapsed()) / 1e6; }
    double lastTickMs() const { return m_lastTickMs; }
    void stop() { m_timer.stop(); }

protected:
    void timerEvent(QTimerEvent *) override
    {
        const double gap = double(m_since.nsecsElapsed()) / 1e6;
        if (gap > longestGapMs) {
            longestGapMs = gap;
            longestGapEndedMs = elapsedMs();
        }
        m_lastTickMs = elapsedMs();
        m_since.restart();
        highestRssKb = std::max(highestRssKb, statusKb("VmRSS"));
    }

private:
    QBasicTimer m_timer;
    QElapsedTimer m_started;
    QElapsedTimer m_since;
    double m_lastTickMs = 0;
};

void measurePreview(KavrionApplication &app, const ApplicationWindows &windows, BenchDialogs &dialogs,
                    const QString &pdf)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3000) app.processEvents(QEventLoop::AllEvents, 50);
    const long idleRss = statusKb("VmRSS");
    std::printf("idle_rss_kb\t%ld\n", idleRss);
    std::printf("idle_vmsize_kb\t%ld\n", statusKb("VmSize"));

    dialogs.pdf = pdf;
    TFMain &window = windows.mainWindow();
    window.findChild<QAction *>(QStringLiteral("ActRAZFilters"))->trigger();
    std::printf("selection\t%s\n", qPrintable(window.statusText(0)));

    PagePaints paints(dialogs.clock());
    app.installEventFilter(&paints);
    std::function<void()> poll = [&] {
        auto *preview = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!preview || paints.count == 0) {
            QTimer::singleShot(1, &app, poll);
            return;
        }
        std::printf("preview_painted_after_answer_ms\t%.3f\n", paints.firstAt - dialogs.answeredAt);
        std::printf("preview_open_rss_kb\t%ld\n", statusKb("VmRSS"));
        std::fflush(stdout);
        if (auto *page = preview->findChild<QWidget *>(QStringLiteral("PageView"))) {
            sendKey(page, Qt::Key_End);
            std::printf("last_page_painted_ms\t%.3f\n", untilPagePainted(paints, paints.count));
            if (auto *number = preview->findChild<QSpinBox *>(QStringLiteral("PageNumber"))) {
                // Half-way through, typed and confirmed with Enter.
                const QString typed = QString::number((number->maximum() + 1) / 2);
                const int before = paints.count;
                QElapsedTimer t;
                t.start();
                number->selectAll();
                for (const QChar digit : typed) sendKey(number, Qt::Key_0 + digit.digitValue(), QString(digit));
                sendKey(number, Qt::Key_Return);
                untilPagePainted(paints, before);
                std::printf("typed_page_painted_ms\t%.3f\n", double(t.nsecsElapsed()) / 1e6);
                std::printf("typed_page\t%s\n", qPrintable(typed));
            }
            std::printf("preview_browsed_rss_kb\t%ld\n", statusKb("VmRSS"));
        }
        // Printing every page; a printout that went out whole closes the preview.
        if (auto *print = preview->findChild<QToolButton *>(QStringLiteral("Print")); print && !pdf.isEmpty()) {
            LoopWatch loop;
            const long before = statusKb("VmRSS");
            QElapsedTimer printing;
            printing.start();
            loop.start();
            print->click();
            loop.stop();
            // The wait that the printout's end (the printer finishing its file) makes is seen
            // only once it is over, after the click.
            const double tail = loop.elapsedMs();
            std::printf("print_ms\t%.3f\n", double(printing.nsecsElapsed()) / 1e6);
            std::printf("print_longest_loop_wait_ms\t%.3f\n", std::max(loop.longestGapMs, tail - loop.lastTickMs()));
            std::printf("print_longest_wait_ended_before_end_ms\t%.3f\n", tail - loop.longestGapEndedMs);
            std::printf("print_final_wait_ms\t%.3f\n", tail - loop.lastTickMs());
            std::printf("print_highest_rss_kb\t%ld\n", loop.highestRssKb);
            std::printf("print_highest_above_idle_kb\t%ld\n", loop.highestRssKb - idleRss);
            std::printf("print_rss_before_kb\t%ld\n", before);
            if (QFileInfo::exists(pdf))
                std::printf("print_pdf_bytes\t%lld\n", static_cast<long long>(QFileInfo(pdf).size()));
        }
        if (preview->isVisible()) {
            QElapsedTimer closing;
            closing.start();
            preview->reject();
            std::printf("preview_closing_ms\t%.3f\n", double(closing.nsecsElapsed()) / 1e6);
        }
    };
    QTimer::singleShot(0, &app, poll);
    QElapsedTimer whole;
    whole.start();
    window.findChild<QAction *>(QStringLiteral("Act_Print"))->trigger();
    const double closedAfter = double(whole.nsecsElapsed()) / 1e6;
    app.removeEventFilter(&paints);
    settle.start();
    while (settle.elapsed() < 1000) app.processEvents(QEventLoop::AllEvents, 50);
    const long closedRss = statusKb("VmRSS");
    std::printf("print_action_ms\t%.3f\n", closedAfter);
    std::printf("closed_rss_kb\t%ld\n", closedRss);
    std::printf("closed_above_idle_kb\t%ld\n", closedRss - idleRss);
    std::printf("peak_rss_kb\t%ld\n", statusKb("VmHWM"));
    std::printf("boxes\t%d\n", dialogs.boxes);
}

}  // namespace

int main(int argc, char *argv[])
{
    const auto printUsage = [] {
        std::fputs(
            "usage: kavrion-window-bench FOLDER [STEPS]\n       kavrion-window-bench --preview FOLDER\n"
            "       kavrion-window-bench --make KIND SIZE FOLDER\n",
            stderr);
        return 2;
    };
    if (argc < 2) return printUsage();
    if (std::string_view(argv[1]) == "--make") {
        if (argc < 5 || !makeInput(argv[2], std::strtoull(argv[3], nullptr, 10), argv[4])) {
            std::fputs(
                "usage: kavrion-window-bench --make "
                "empty-lines|faulty-lines|long-line|long-rub|long-title|many-rubs|own-series SIZE FOLDER\n",
                stderr);
            return 2;
        }
        return 0;
    }
    const bool preview = std::string_view(argv[1]) == "--preview";
    if (preview && argc < 3) return printUsage();
    const char *folder = preview ? argv[2] : argv[1];
    std::error_code noFolder;
    std::filesystem::current_path(folder, noFolder);
    if (noFolder) {
        std::fprintf(stderr, "kavrion-window-bench: %s: %s\n", folder, noFolder.message().c_str());
        return printUsage();
    }
    const int steps = !preview && argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;

    KavrionApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();

    // The printout answers its questions and its print dialog itself; the other runs meet the
    // real boxes.
    BenchDialogs benchDialogs(clock);
    const ApplicationWindows windows(preview ? static_cast<Dialogs &>(benchDialogs) : app.dialogs());

    auto *grid = windows.mainWindow().findChild<QTableView *>(QStringLiteral("DBGrid1"));
    if (!grid) {
        std::fputs("no grid DBGrid1\n", stderr);
        return 1;
    }
    PaintWatch watch;
    grid->viewport()->installEventFilter(&watch);
    BoxWatch boxes;
    boxes.clock = &clock;
    app.installEventFilter(&boxes);

    const double created = double(clock.nsecsElapsed()) / 1e6;
    const double createdCpu = cpuMs();
    // Before the catalogue is read: what the toolkit and the windows cost on their own.
    printMemory("windows_created");
    windows.mainWindow().show();
    while (!watch.painted && clock.elapsed() < 600000) app.processEvents(QEventLoop::AllEvents, 10);
    const double firstPaint = double(clock.nsecsElapsed()) / 1e6;
    const double firstPaintCpu = cpuMs();

    std::printf("articles\t%zu\n", windows.datas().tdm.size());
    std::printf("windows_created_ms\t%.3f\n", created);
    std::printf("show_to_painted_grid_ms\t%.3f\n", firstPaint - created);
    std::printf("show_to_painted_grid_cpu_ms\t%.3f\n", firstPaintCpu - createdCpu);
    if (boxes.shownAt >= 0) std::printf("error_box_painted_ms\t%.3f\n", boxes.shownAt - created);
    printMemory("startup");
    std::fflush(stdout);

    if (preview) {
        app.removeEventFilter(&boxes);
        measurePreview(app, windows, benchDialogs, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
        windows.mainWindow().close();
        app.processEvents();
        return 0;
    }

    QScrollBar *bar = grid->verticalScrollBar();
    const auto timeScroll = [&](auto move) {
        std::vector<double> times;
        for (int i = 0; i < steps; ++i) {
            QElapsedTimer t;
            t.start();
            move(i);
            grid->viewport()->repaint();
            app.processEvents();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(times);
    };
    bar->setValue(0);
    std::printf("scroll_row_ms\t%.3f\n",
                timeScroll([&](int) { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }));
    std::printf("scroll_page_ms\t%.3f\n",
                timeScroll([&](int) { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
    const int maximum = bar->maximum();
    std::printf("scroll_jump_ms\t%.3f\n", timeScroll([&](int i) {
                    bar->setValue(static_cast<int>(static_cast<long long>(maximum) * ((i * 37) % steps) / steps));
                }));
    std::printf("scroll_end_ms\t%.3f\n", timeScroll([&](int i) { bar->setValue(i % 2 ? maximum : 0); }));

    // The load report opened again from the toolbar, to its first paint.
    {
        PaintWatch reportPaint;
        auto *reportMemo = windows.loadInfo().findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        reportMemo->viewport()->installEventFilter(&reportPaint);
        QElapsedTimer t;
        t.start();
        windows.mainWindow().findChild<QAction *>(QStringLiteral("Act_ViewLoadInfos"))->trigger();
        while (!reportPaint.painted && t.elapsed() < 600000) app.processEvents(QEventLoop::AllEvents, 10);
        std::printf("report_window_painted_ms\t%.3f\n", double(t.nsecsElapsed()) / 1e6);
        std::printf("report_lines\t%zu\n", windows.loadInfo().reportLines().size());
        windows.loadInfo().hide();
        reportMemo->viewport()->removeEventFilter(&reportPaint);
    }

    // "Liste Séries": the dialog to its first paint and to the first paint of its rows (later
    // when the list is still being sorted), then the first item chosen (the longest
    // title in the long-title catalogue) and the status bar written and painted; then the same
    // list opened again, then "Liste Torts".
    const auto openList = [&](const char *action, const char *openedName, const char *paintedName, const char *rowsName,
                              const char *cpuName, const char *statusName) {
        PaintWatch listPaint;
        auto *listBox = windows.listChoice().findChild<QListView *>(QStringLiteral("ListBox1"));
        listBox->viewport()->installEventFilter(&listPaint);
        double listShown = -1;
        double listShownCpu = -1;
        double chosenToStatus = -1;
        QElapsedTimer t;
        QElapsedTimer sinceChoice;
        double rowsShown = -1;
        const std::function<void()> poll = [&] {
            TFListChoice &dialog = windows.listChoice();
            const auto again = [&] {
                if (t.elapsed() < 600000) QTimer::singleShot(1, &dialog, poll);
            };
            if (!dialog.isVisible() || !listPaint.painted) return again();
            if (listShown < 0) {
                listShown = double(t.nsecsElapsed()) / 1e6;
                listShownCpu = cpuMs();
            }
            // A list still being sorted shows empty at first; its rows come with a later paint.
            if (dialog.rowsPending()) {
                listPaint.painted = false;
                return again();
            }
            rowsShown = double(t.nsecsElapsed()) / 1e6;
            if (listBox->model()->rowCount() > 0) listBox->setCurrentIndex(listBox->model()->index(0, 0));
            sinceChoice.start();
            dialog.findChild<QPushButton *>(QStringLiteral("BBOK"))->click();
        };
        std::printf("%s\t%.3f\n", openedName, double(clock.nsecsElapsed()) / 1e6 - firstPaint);
        t.start();
        const double startCpu = cpuMs();
        QTimer::singleShot(0, &windows.listChoice(), poll);
        windows.mainWindow().findChild<QAction *>(QString::fromLatin1(action))->trigger();
        // The status bar is painted by the events that follow (nothing to paint when its text
        // stayed the same).
        app.processEvents();
        if (sinceChoice.isValid()) chosenToStatus = double(sinceChoice.nsecsElapsed()) / 1e6;
        listBox->viewport()->removeEventFilter(&listPaint);
        std::printf("%s\t%.3f\n", paintedName, listShown);
        std::printf("%s\t%.3f\n", rowsName, rowsShown);
        std::printf("%s\t%.3f\n", cpuName, listShownCpu < 0 ? -1 : listShownCpu - startCpu);
        std::printf("%s\t%.3f\n", statusName, chosenToStatus);
    };
    openList("Act_ChoiceInSerie", "series_list_opened_after_grid_ms", "series_list_painted_ms",
             "series_rows_painted_ms", "series_list_painted_cpu_ms", "series_choice_to_status_ms");
    openList("Act_ChoiceInSerie", "series_list_again_opened_after_grid_ms", "series_list_again_painted_ms",
             "series_rows_again_painted_ms", "series_list_again_painted_cpu_ms", "series_choice_again_to_status_ms");
    const auto listRows = [&] {
        return windows.listChoice().findChild<QListView *>(QStringLiteral("ListBox1"))->model()->rowCount();
    };
    std::printf("series_entries\t%d\n", listRows());
    openList("Act_ChoiceInTort", "torts_list_opened_after_grid_ms", "torts_list_painted_ms", "torts_rows_painted_ms",
             "torts_list_painted_cpu_ms", "torts_choice_to_status_ms");
    std::printf("torts_entries\t%d\n", listRows());
    printMemory("lists");

    // The rubrique filter's drop-down, opened to its first paint, then a rubrique chosen with the
    // keyboard at the end of the list.
    if (auto *rubriques = windows.mainWindow().findChild<QComboBox *>(QStringLiteral("CBF_Rubrique"))) {
        PaintWatch popupPaint;
        rubriques->view()->viewport()->installEventFilter(&popupPaint);
        QElapsedTimer t;
        t.start();
        rubriques->showPopup();
        while (!popupPaint.painted && t.elapsed() < 600000) app.processEvents(QEventLoop::AllEvents, 10);
        std::printf("rubrique_list_painted_ms\t%.3f\n", double(t.nsecsElapsed()) / 1e6);
        // End moves, and so repaints, only when the list's current item is not the last already.
        if (rubriques->view()->currentIndex().row() != rubriques->count() - 1) {
            t.start();
            popupPaint.painted = false;
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QApplication::sendEvent(rubriques->view(), &end);
            while (!popupPaint.painted && t.elapsed() < 600000) app.processEvents(QEventLoop::AllEvents, 10);
            std::printf("rubrique_list_end_painted_ms\t%.3f\n", double(t.nsecsElapsed()) / 1e6);
        }
        rubriques->hidePopup();
        rubriques->view()->viewport()->removeEventFilter(&popupPaint);
        std::printf("rubrique_items\t%d\n", rubriques->count() - 1);
    }

    // One letter typed into the search box and Enter, to the first paint of the grid and of the
    // status bar panels after it: the commonest search, which selects most articles. The panel
    // that names the running search is painted during the search; the paints that count come
    // after it, of the panels whose text changed, and of the grid when its model was reset.
    auto *search = windows.mainWindow().findChild<QComboBox *>(QStringLiteral("EditSearchDescription"));
    auto *panel0 = windows.mainWindow().findChild<QLabel *>(QStringLiteral("StatusPanel0"));
    auto *panel1 = windows.mainWindow().findChild<QLabel *>(QStringLiteral("StatusPanel1"));
    if (search && search->lineEdit() && panel0 && panel1) {
        for (const char *letters : {"a", "e"}) {
            PaintWatch gridPaint, panel0Paint, panel1Paint;
            grid->viewport()->installEventFilter(&gridPaint);
            panel0->installEventFilter(&panel0Paint);
            panel1->installEventFilter(&panel1Paint);
            const QString before0 = panel0->text();
            const QString before1 = panel1->text();
            search->lineEdit()->setText(QString::fromLatin1(letters));
            bool reset = false;
            const QMetaObject::Connection resets =
                QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&reset] { reset = true; });
            QElapsedTimer t;
            t.start();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(search->lineEdit(), &enter);
            QObject::disconnect(resets);
            // A window whose load failed searches nothing: no paint comes.
            gridPaint.painted = !reset;
            panel0Paint.painted = panel0->text() == before0;
            panel1Paint.painted = panel1->text() == before1;
            while (!(gridPaint.painted && panel0Paint.painted && panel1Paint.painted) && t.elapsed() < 600000)
                app.processEvents(QEventLoop::AllEvents, 10);
            std::printf("search_%s_enter_to_painted_ms\t%.3f\n", letters, double(t.nsecsElapsed()) / 1e6);
            std::printf("search_%s_articles\t%d\n", letters, grid->model()->rowCount());
            grid->viewport()->removeEventFilter(&gridPaint);
            panel0->removeEventFilter(&panel0Paint);
            panel1->removeEventFilter(&panel1Paint);
        }
    }

    printMemory("search");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb\t%ld\n", usage.ru_maxrss);

    windows.mainWindow().close();
    app.processEvents();
    return 0;
}
