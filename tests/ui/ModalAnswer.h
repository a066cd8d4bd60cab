#pragma once

// Answers a real modal dialog from a timer: the answer runs once the expected window is the
// active modal widget. A dialog left open after the answer is rejected, so that a failed answer
// cannot hang the test.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

using namespace kavrion;

namespace ModalAnswer {

struct Outcome {
    bool answered = false;
    QString seenTitle;
};

// Waits (up to about five seconds) for a modal widget that is not `below`, then calls answer.
inline std::shared_ptr<Outcome> schedule(std::function<void(QWidget *)> answer, QWidget *below = nullptr)
{
    auto outcome = std::make_shared<Outcome>();
    auto attempts = std::make_shared<int>(0);
    auto step = std::make_shared<std::function<void()>>();
    *step = [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == below) {
            if (++*attempts < 500) QTimer::singleShot(10, qApp, *step);
            return;
        }
        outcome->answered = true;
        outcome->seenTitle = modal->windowTitle();
        QPointer<QWidget> box = modal;
        answer(modal);
        // Let the answer take effect, then close whatever is still open.
        QTimer::singleShot(200, qApp, [box] {
            if (auto *dialog = qobject_cast<QDialog *>(box.data()); dialog && dialog->isVisible()) dialog->reject();
        });
        *step = nullptr;  // breaks the self-reference
    };
    QTimer::singleShot(0, qApp, *step);
    return outcome;
}

// Watches for a modal window of the wanted kind and hands it to the check once; stops when
// destroyed, so that a window that never came cannot catch a later test's window. Every window
// left open when the watcher ends is rejected, so that a failed check cannot hang the suite.
template <typename Window>
class Watcher {
public:
    explicit Watcher(std::function<void(Window *)> check) : m_check(std::move(check))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window || m_seen) return;
            m_seen = true;
            m_window = window;
            m_timer.stop();
            m_check(window);
            if (m_window && m_window->isVisible()) m_window->reject();
        });
        m_timer.start(10);
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(Window *)> m_check;
    QTimer m_timer;
    QPointer<Window> m_window;
    bool m_seen = false;
};

}  // namespace ModalAnswer
