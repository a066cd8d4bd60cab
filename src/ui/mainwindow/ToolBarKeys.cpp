/*
 * Gives a toolbar's buttons the keyboard focus by three paths: a window-wide action that moves it
 * in and out, an event filter that walks or leaves the buttons, and the application's focus
 * signal, which catches the focus as a disabled button loses it. They move the focus through
 * focusButton and leave, and share m_return, the way back set on entry, and m_last, the button to
 * resume at. The button list is read afresh from the toolbar at each use.
 */
#include "ui/mainwindow/ToolBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>

namespace kavrion {

ToolBarKeys::ToolBarKeys(QToolBar *toolBar, QWidget *window) : QObject(toolBar), m_toolBar(toolBar)
{
    m_focusAction = new QAction(QStringLiteral("Barre d'outils"), window);
    m_focusAction->setObjectName(QStringLiteral("ActFocusToolBar"));
    m_focusAction->setShortcuts({QKeySequence(Qt::Key_F10), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    m_focusAction->setShortcutContext(Qt::WindowShortcut);
    // A window shortcut works through the widgets its action is added to; having the window as
    // parent is not enough.
    window->addAction(m_focusAction);
    connect(m_focusAction, &QAction::triggered, this, &ToolBarKeys::toggle);
    connect(qApp, &QApplication::focusChanged, this, &ToolBarKeys::focusChanged);
    // The filter goes on the buttons present now, so the toolbar must have its actions before this
    // object is made.
    watchButtons();
}

void ToolBarKeys::setNeighbours(QWidget *before, QWidget *after)
{
    m_before = before;
    m_after = after;
}

QList<QToolButton *> ToolBarKeys::buttons() const
{
    QList<QToolButton *> list;
    for (QAction *action : m_toolBar->actions()) {
        if (action->isSeparator()) continue;
        if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(action))) list << button;
    }
    return list;
}

bool ToolBarKeys::hasFocus() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && buttons().contains(focus);
}

void ToolBarKeys::watchButtons()
{
    for (QToolButton *button : buttons()) button->installEventFilter(this);
}

void ToolBarKeys::toggle()
{
    if (hasFocus())
        leave(m_return, Qt::ShortcutFocusReason);
    else
        enter();
}

void ToolBarKeys::enter()
{
    m_return = QApplication::focusWidget();
    QToolButton *target = m_last;
    // m_last is null at first and again once its button is destroyed; the first usable button then
    // stands in.
    if (!target || !target->isEnabled() || !target->isVisible()) target = neighbour(nullptr, 1);
    if (target) focusButton(target);
}

void ToolBarKeys::leave(QWidget *to, Qt::FocusReason reason)
{
    // Read before the focus moves, so that the next enter() resumes at this button.
    if (QWidget *focus = QApplication::focusWidget(); focus && buttons().contains(focus))
        m_last = static_cast<QToolButton *>(focus);
    if (!to || !to->isVisible() || !to->isEnabled()) to = m_after;
    if (to) to->setFocus(reason);
}

QToolButton *ToolBarKeys::neighbour(QToolButton *from, int step) const
{
    const QList<QToolButton *> list = buttons();
    const qsizetype count = list.size();
    if (count == 0) return nullptr;
    qsizetype at = list.indexOf(from);
    // Without a starting button, the first step must land on an end: of 5 buttons, step 1 starts
    // at 4 and reaches 0, step -1 starts at 0 and reaches 4.
    if (at < 0) at = step > 0 ? count - 1 : 0;
    for (qsizetype i = 1; i <= count; ++i) {
        // A negative remainder stays negative in C++, hence the added count: (0 - 1) % 5 is -1,
        // plus 5 gives 4. The last round tries `from` itself, so a lone usable button is its own
        // neighbour.
        QToolButton *candidate = list[((at + step * i) % count + count) % count];
        if (candidate->isEnabled() && candidate->isVisible()) return candidate;
    }
    return nullptr;
}

void ToolBarKeys::focusButton(QToolButton *button)
{
    // The buttons take no focus from a click or from Tab; the keyboard gives it to them here.
    button->setFocus(Qt::ShortcutFocusReason);
    m_last = button;
}

void ToolBarKeys::focusChanged(QWidget *old, QWidget *now)
{
    // A button that the focus was on and that its own action disabled ("Premier" once pressed)
    // hands the focus to its neighbour rather than to whatever control the window finds next.
    auto *button = qobject_cast<QToolButton *>(old);
    if (!button || button->isEnabled() || (now && buttons().contains(now)) || !buttons().contains(button)) return;
    // Focus that went to another window stays there; when no widget has it, the neighbour still
    // takes it.
    if (now && now->window() != m_toolBar->window()) return;
    QToolButton *next = neighbour(button, 1);
    if (next) focusButton(next);
}

bool ToolBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (!button || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Keypad keys carry this modifier; left in, it would make keypad Enter fail the NoModifier
    // test.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    QToolButton *next = nullptr;
    switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: next = neighbour(button, -1); break;
        case Qt::Key_Right:
        case Qt::Key_Down: next = neighbour(button, 1); break;
        case Qt::Key_Home: next = neighbour(nullptr, 1); break;
        case Qt::Key_End: next = neighbour(nullptr, -1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers != Qt::NoModifier) return false;
            button->click();
            return true;
        case Qt::Key_Escape:
            if (modifiers != Qt::NoModifier) return false;
            leave(m_return, Qt::ShortcutFocusReason);
            return true;
        case Qt::Key_Tab:
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
            if (modifiers & Qt::ShiftModifier)
                leave(m_before, Qt::BacktabFocusReason);
            else
                leave(m_after, Qt::TabFocusReason);
            return true;
        case Qt::Key_Backtab:
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
            leave(m_before, Qt::BacktabFocusReason);
            return true;
        default: return false;
    }
    // Reached by the arrows, Home and End: with a modifier held, nothing moves and the button gets
    // the key.
    if (modifiers != Qt::NoModifier) return false;
    if (next) focusButton(next);
    return true;
}

}  // namespace kavrion
