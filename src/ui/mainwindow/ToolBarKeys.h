#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QToolBar;
class QToolButton;
class QWidget;

namespace kavrion {

// Brings the toolbar within the keyboard's reach while its buttons still take no focus from a
// click (a click on a button does not leave the search box). F10 or Ctrl+Tab moves the focus to
// the toolbar and back to where it was; in the toolbar the arrows walk its buttons (Home and End
// go to the first and the last), Enter or Space presses the button, Escape goes back, Tab and
// Shift+Tab go on to the control after or before the toolbar. A disabled button is passed over.
class ToolBarKeys : public QObject {
    Q_OBJECT
public:
    // The action carries the keys (F10, Ctrl+Tab) for the whole window.
    ToolBarKeys(QToolBar *toolBar, QWidget *window);

    // The controls that Tab and Shift+Tab reach from the toolbar.
    void setNeighbours(QWidget *before, QWidget *after);

    QAction *focusAction() const { return m_focusAction; }
    // The buttons in the toolbar's order, enabled or not.
    QList<QToolButton *> buttons() const;
    bool hasFocus() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();
    void enter();
    // To the control, or to the one after the toolbar when that one is gone.
    void leave(QWidget *to, Qt::FocusReason reason);
    // The enabled button `step` places away from `from`, round the toolbar.
    QToolButton *neighbour(QToolButton *from, int step) const;
    void focusButton(QToolButton *button);
    void focusChanged(QWidget *old, QWidget *now);
    void watchButtons();

    QToolBar *m_toolBar;
    QAction *m_focusAction;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_after;
    // Where the focus was before the toolbar took it, and the button it had last.
    QPointer<QWidget> m_return;
    QPointer<QToolButton> m_last;
};

}  // namespace kavrion
