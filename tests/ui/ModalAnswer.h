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

namespace ModalAnswer {

struct Outcome {
    bool answered = false;
    QString seenTitle;
};

// Waits (up to about five seconds) for a modal widget that is not `below`, then calls answer.
inline std::shared_ptr<Outcome> schedule(std::function<void(QWidget *)> answer,
                                         QWidget *below = nullptr)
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
            if (auto *dialog = qobject_cast<QDialog *>(box.data()); dialog && dialog->isVisible())
                dialog->reject();
        });
        *step = nullptr;  // breaks the self-reference
    };
    QTimer::singleShot(0, qApp, *step);
    return outcome;
}

}  // namespace ModalAnswer
