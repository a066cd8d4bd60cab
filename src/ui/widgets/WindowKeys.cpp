#include "ui/widgets/WindowKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace kavrion {

namespace {

// A window key: a chord with Ctrl, Alt or Meta, or a function key; what a control types or moves
// with alone stays the control's.
bool chord(const QKeyEvent &key)
{
    const bool modified = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool function = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    return modified || function;
}

}  // namespace

WindowKeys::WindowKeys(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("WindowKeys"));
    QCoreApplication::instance()->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    if (QCoreApplication *app = QCoreApplication::instance()) app->removeEventFilter(this);
}

QAction *WindowKeys::actionFor(const QKeyEvent &key) const
{
    if (!m_window || !chord(key) || key.key() == 0 || key.key() == Qt::Key_unknown) return nullptr;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    QList<QAction *> actions = m_window->actions();
    actions << m_window->findChildren<QAction *>();
    for (QAction *action : std::as_const(actions)) {
        // An action that no control of the window shows has no key in it.
        if (action->shortcutContext() == Qt::WidgetShortcut || action->associatedObjects().isEmpty()) continue;
        if (action->shortcuts().contains(pressed)) return action;
    }
    return nullptr;
}

bool WindowKeys::inWindow(QObject *watched) const
{
    if (!m_window || !watched->isWidgetType()) return false;
    return static_cast<QWidget *>(watched)->window() == m_window;
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !inWindow(watched))
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QAction *action = actionFor(*key);
    if (!action) return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Nobody overrides the window's key: the shortcut runs.
        key->ignore();
        return true;
    }
    // A key press reaches a control only when no shortcut took it: the action is disabled or
    // hidden, and its key does nothing. An enabled action whose shortcut was passed over runs.
    key->accept();
    if (action->isEnabled() && action->isVisible()) action->trigger();
    return true;
}

}  // namespace kavrion
