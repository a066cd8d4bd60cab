// kavrion-window-bench: the real main window, offscreen, over a generated catalogue.
//
//   QT_QPA_PLATFORM=offscreen kavrion-window-bench FOLDER [STEPS]
//
// Creates the windows as the main block does, in the catalogue's folder, and measures the time
// from showing the main window to the first paint of the grid (the start-up with its load), then
// the grid's repaint after scrolling: one row down, one page down, and jumps spread over the
// whole table. Prints "name<TAB>value" lines, times in milliseconds (medians of STEPS scrolls).

#include "catalogue/UDatas.h"
#include "ui/ApplicationWindows.h"
#include "ui/ErrorHandler.h"
#include "ui/UMain.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/resource.h>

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

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: kavrion-window-bench FOLDER [STEPS]\n", stderr);
        return 2;
    }
    std::filesystem::current_path(argv[1]);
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

    const double created = double(clock.nsecsElapsed()) / 1e6;
    windows.mainWindow().show();
    while (!watch.painted && clock.elapsed() < 600000) app.processEvents(QEventLoop::AllEvents, 10);
    const double firstPaint = double(clock.nsecsElapsed()) / 1e6;

    std::printf("articles\t%zu\n", windows.datas().tdm.size());
    std::printf("windows_created_ms\t%.3f\n", created);
    std::printf("show_to_painted_grid_ms\t%.3f\n", firstPaint - created);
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
    std::printf("scroll_row_ms\t%.3f\n", timeScroll([&](int) { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }));
    std::printf("scroll_page_ms\t%.3f\n", timeScroll([&](int) { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
    const int maximum = bar->maximum();
    std::printf("scroll_jump_ms\t%.3f\n", timeScroll([&](int i) {
        bar->setValue(static_cast<int>(static_cast<long long>(maximum) * ((i * 37) % steps) / steps));
    }));
    std::printf("scroll_end_ms\t%.3f\n", timeScroll([&](int i) { bar->setValue(i % 2 ? maximum : 0); }));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb\t%ld\n", usage.ru_maxrss);

    windows.mainWindow().close();
    app.processEvents();
    return 0;
}
