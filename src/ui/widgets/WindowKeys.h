#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QWidget;

namespace kavrion {

// The window's keys come before its controls. A text field or a list claims some keys for itself,
// and which ones depends on the desktop's key scheme: under X11 a text field takes Ctrl+E for "end
// of line", everywhere it takes Ctrl+Home, and a list takes Ctrl+Home and Ctrl+End to its first and
// last item. Here every key that one of the window's actions carries (with Ctrl, Alt or Meta held,
// or a function key) goes to the window from whichever of its controls has the focus: no control is
// asked whether it wants the key, and the key of a disabled action is eaten rather than handed to
// the control, where it would jump a list to its end and apply a filter. Keys without a modifier
// (Home, End, Page Up in a text field) stay the control's: they edit.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys of the whole application for those pressed in `window`.
    explicit WindowKeys(QWidget *window);
    ~WindowKeys() override;

    // The action of the window that `key` runs, enabled or not; null when the key is no window key.
    QAction *actionFor(const QKeyEvent &key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inWindow(QObject *watched) const;

    QPointer<QWidget> m_window;
};

}  // namespace kavrion
