/*
 * Turns key and focus events of a combo box into the signals enterPressed and left, by an event
 * filter that only listens and lets the box handle the events as usual.
 */
#include "ui/SearchBoxTriggers.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

SearchBoxTriggers::SearchBoxTriggers(QComboBox *box) : QObject(box), m_box(box)
{
    // The editable box keeps the focus itself and hands keys on to its line edit.
    m_box->installEventFilter(this);
}

bool SearchBoxTriggers::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box) return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Enter key and the keypad's count, but not together with Ctrl.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier)) {
            emit enterPressed();
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) emit left();
    }
    // Returning true here would keep the key or focus change from the box.
    return false;
}
