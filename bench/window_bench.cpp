// kavrion-window-bench: the real main window, offscreen, over a generated catalogue.
//
//   QT_QPA_PLATFORM=offscreen kavrion-window-bench FOLDER [STEPS]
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
// --make writes a hostile rub.txt and tdm.txt into FOLDER (created if need be) and ends:
//   empty-lines N     tdm.txt of N empty lines (each one a report line)
//   faulty-lines N    N article lines, each with a bad year and a title of its own
//   long-line BYTES   one article line whose year field is BYTES digits and a letter, no blank
//   long-rub BYTES    rub.txt whose first number field is BYTES digits and a letter
//   long-title BYTES  one article of a series whose title is BYTES letters
//   many-rubs N       rub.txt of N rubriques, and 1,000 articles spread over them
//   own-series N      N articles, each the only part of a series of its own

#include "catalogue/UDatas.h"
#include "ui/ApplicationWindows.h"
#include "ui/ErrorHandler.h"
#include "ui/UListSelect.h"
#include "ui/ULoadInfos.h"
#include "ui/UMain.h"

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

}  // namespace

int main(int argc, char *argv[])
{
    const auto printUsage = [] {
        std::fputs("usage: kavrion-window-bench FOLDER [STEPS]\n       kavrion-window-bench --make KIND SIZE FOLDER\n",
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
    std::error_code noFolder;
    std::filesystem::current_path(argv[1], noFolder);
    if (noFolder) {
        std::fprintf(stderr, "kavrion-window-bench: %s: %s\n", argv[1], noFolder.message().c_str());
        return printUsage();
    }
    const int steps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;

    KavrionApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();

    const ApplicationWindows windows;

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
        windows.loadInfo().Memo1->viewport()->installEventFilter(&reportPaint);
        QElapsedTimer t;
        t.start();
        windows.mainWindow().findChild<QAction *>(QStringLiteral("Act_ViewLoadInfos"))->trigger();
        while (!reportPaint.painted && t.elapsed() < 600000) app.processEvents(QEventLoop::AllEvents, 10);
        std::printf("report_window_painted_ms\t%.3f\n", double(t.nsecsElapsed()) / 1e6);
        std::printf("report_lines\t%zu\n", windows.loadInfo().reportLines().size());
        windows.loadInfo().hide();
        windows.loadInfo().Memo1->viewport()->removeEventFilter(&reportPaint);
    }

    // "Liste Séries": the dialog to its first paint and to the first paint of its rows (later
    // when the list is still being sorted), then the first item chosen (the longest
    // title in the long-title catalogue) and the status bar written and painted; then the same
    // list opened again, then "Liste Torts".
    const auto openList = [&](const char *action, const char *openedName, const char *paintedName, const char *rowsName,
                              const char *cpuName, const char *statusName) {
        PaintWatch listPaint;
        windows.listChoice().ListBox1->viewport()->installEventFilter(&listPaint);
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
            if (QListView *list = dialog.ListBox1; list->model()->rowCount() > 0)
                list->setCurrentIndex(list->model()->index(0, 0));
            sinceChoice.start();
            dialog.BBOKClick();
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
        windows.listChoice().ListBox1->viewport()->removeEventFilter(&listPaint);
        std::printf("%s\t%.3f\n", paintedName, listShown);
        std::printf("%s\t%.3f\n", rowsName, rowsShown);
        std::printf("%s\t%.3f\n", cpuName, listShownCpu < 0 ? -1 : listShownCpu - startCpu);
        std::printf("%s\t%.3f\n", statusName, chosenToStatus);
    };
    openList("Act_ChoiceInSerie", "series_list_opened_after_grid_ms", "series_list_painted_ms",
             "series_rows_painted_ms", "series_list_painted_cpu_ms", "series_choice_to_status_ms");
    openList("Act_ChoiceInSerie", "series_list_again_opened_after_grid_ms", "series_list_again_painted_ms",
             "series_rows_again_painted_ms", "series_list_again_painted_cpu_ms", "series_choice_again_to_status_ms");
    std::printf("series_entries\t%d\n", windows.listChoice().ListBox1->model()->rowCount());
    openList("Act_ChoiceInTort", "torts_list_opened_after_grid_ms", "torts_list_painted_ms", "torts_rows_painted_ms",
             "torts_list_painted_cpu_ms", "torts_choice_to_status_ms");
    std::printf("torts_entries\t%d\n", windows.listChoice().ListBox1->model()->rowCount());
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
