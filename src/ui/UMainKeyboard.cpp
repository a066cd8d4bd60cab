#include "ui/ArticleTableModel.h"
#include "ui/GridClipboard.h"
#include "ui/GridTitleToolTip.h"
#include "ui/UMain.h"
#include "ui/UMainDesktop.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QLineEdit>
#include <QTableView>

#include <utility>

namespace {

// Focus to the search box with its text selected, ready to be typed over.
void focusSearchBox(TFMain &window)
{
    QComboBox *box = window.EditSearchDescription;
    box->setFocus(Qt::ShortcutFocusReason);
    if (QLineEdit *edit = box->lineEdit()) edit->selectAll();
}

// A text field claims Ctrl+Home and Ctrl+End for itself, yet a single line has nowhere to go with
// them but where Home and End go: in the search box they stay "Premier" and "Dernier".
class WindowShortcutsFirst : public QObject {
public:
    WindowShortcutsFirst(QObject *parent, QList<QKeySequence> keys) : QObject(parent), m_keys(std::move(keys)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
            if (m_keys.contains(pressed)) {
                key->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QKeySequence> m_keys;
};

}  // namespace

void MainDesktop::installKeyboard(TFMain &window)
{
    // Shortcuts only: the captions and hints stay as designed, and the tool buttons show no
    // shortcut of their own.
    window.Act_Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.Act_Print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    window.DataSetFirst1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    window.DataSetLast1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    window.Act_About->setShortcut(QKeySequence(Qt::Key_F1));
    for (QAction *action : {window.Act_Save, window.Act_Print, window.DataSetFirst1, window.DataSetLast1,
                            window.Act_About})
        action->setShortcutContext(Qt::WindowShortcut);

    auto *first = new WindowShortcutsFirst(window.EditSearchDescription,
                                           {window.DataSetFirst1->shortcut(), window.DataSetLast1->shortcut()});
    window.EditSearchDescription->installEventFilter(first);
    if (QLineEdit *edit = window.EditSearchDescription->lineEdit()) edit->installEventFilter(first);

    auto *findAction = new QAction(QStringLiteral("Rechercher"), &window);
    findAction->setObjectName(QStringLiteral("ActFocusSearch"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findAction->setShortcutContext(Qt::WindowShortcut);
    window.addAction(findAction);
    QObject::connect(findAction, &QAction::triggered, &window, [&window] { focusSearchBox(window); });

    // Tab goes through the filter panel in reading order, then into the grid and out of it again:
    // the grid leaves its arrow keys to move between cells.
    QWidget::setTabOrder(window.EditSearchDescription, window.CBFilterDescriptionOption);
    QWidget::setTabOrder(window.CBFilterDescriptionOption, window.CBF_Rubrique);
    QWidget::setTabOrder(window.CBF_Rubrique, window.CBF_Year);
    QWidget::setTabOrder(window.CBF_Year, window.CBF_Month);
    QWidget::setTabOrder(window.CBF_Month, window.DBGrid1);
    window.DBGrid1->setTabKeyNavigation(false);
}

void MainDesktop::installGridConveniences(TFMain &window)
{
    new GridClipboard(window.DBGrid1);
    new GridTitleToolTip(window.DBGrid1, ArticleTableModel::ColDescription);
}
