/*
 * Shows a window, then alternates passes over the pending events with 2 ms sleeps until the window
 * system exposes it or the wait runs out, and ends with a synchronous paint.
 */
#include "ui/widgets/WindowExposure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace kavrion {

void showAndPaintNow(QWidget *window)
{
    window->show();
    constexpr qint64 LongestWaitMs = 500;
    QElapsedTimer waited;
    waited.start();
    const QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    while (window->isVisible() && window->windowHandle() && !window->windowHandle()->isExposed() &&
           waited.elapsed() < LongestWaitMs) {
        QCoreApplication::processEvents(flags);
        if (!window->windowHandle()->isExposed()) QThread::msleep(2);
    }
    // repaint() paints within the call; update() would only queue a paint for an event loop that
    // is not running.
    window->repaint();
}

}  // namespace kavrion
