// The main window from the keyboard: the shortcuts reach their actions and leave the captions and
// hints alone, Tab goes through the filter panel and the grid in order, and the dialogs opened
// from the window answer Enter and Escape.
#include "WindowFixture.h"
#include "ModalAnswer.h"

#include <QAction>
#include <QHash>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

// The widget that Tab gives the focus to, as the keyboard sees it: the search box's text field
// stands for the search box.
QWidget *focusOwner(TFMain &w)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus == child<QComboBox>(w, "EditSearchDescription")->lineEdit())
        return child<QComboBox>(w, "EditSearchDescription");
    return focus;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<WindowFixture>();
        m_program->start(catalogue());
        m_program->main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_program->main()));
        m_firstFocus = focusOwner(*m_program->main());
        child<QTableView>(m_program->main(), "DBGrid1")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(child<QTableView>(m_program->main(), "DBGrid1")->hasFocus());
    }

    void cleanup() { m_program.reset(); }

    // The main window's keys, one row each: the action it runs, from the grid, from the search box
    // and from a filter list, and the action's caption that the key leaves as designed.
    void windowKeys_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        const struct {
            QKeySequence keys;
            const char *action;
            const char *caption;
        } rows[] = {
            {Qt::CTRL | Qt::Key_E, "Act_SearchSerie", "Série"},
            {Qt::CTRL | Qt::Key_T, "Act_SearchTorts", "Torts"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_E, "Act_ChoiceInSerie", "Liste Séries"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_T, "Act_ChoiceInTort", "Liste Torts"},
            {Qt::CTRL | Qt::Key_R, "ActRAZFilters", "RAZ"},
            {Qt::CTRL | Qt::Key_Home, "DataSetFirst1", "&Premier"},
            {Qt::CTRL | Qt::Key_End, "DataSetLast1", "&Dernier"},
            {Qt::CTRL | Qt::Key_S, "Act_Save", "Sauver"},
            {Qt::CTRL | Qt::Key_P, "Act_Print", "Imprimer"},
            {Qt::CTRL | Qt::Key_I, "Act_ViewLoadInfos", "Act_ViewLoadInfos"},
            {QKeySequence(Qt::Key_F1), "Act_About", "A propos"},
            {Qt::CTRL | Qt::Key_L, "Act_ViewLicence", "Licence"},
            {Qt::CTRL | Qt::Key_F, "ActFocusSearch", "Rechercher"},
            {QKeySequence(Qt::Key_F10), "ActFocusToolBar", "Barre d'outils"},
            {Qt::CTRL | Qt::Key_Tab, "ActFocusToolBar", "Barre d'outils"},
        };
        for (const auto &row : rows) {
            for (const char *from : {"DBGrid1", "EditSearchDescription", "CBF_Year"}) {
                QTest::addRow("%s from %s", qPrintable(row.keys.toString()), from)
                    << row.keys << QString::fromLatin1(row.action) << QString::fromUtf8(row.caption);
            }
        }
    }

    void windowKeys()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, action);
        QFETCH(QString, caption);
        const QString from = QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(" from "), 1);
        TFMain &w = *m_program->main();
        // Every action that the key may run comes back at once: the questions are answered No, the
        // windows shown modally close, the load report is hidden again.
        m_program->dialogs.nextAnswer = false;
        m_program->dialogs.answerModal = [](QDialog &) {};
        // Premier and Dernier need an article between the first and the last.
        m_program->tdm().moveToRow(1);

        QList<QAction *> actions = w.findChildren<QAction *>();
        actions.removeIf([](QAction *a) { return a->shortcut().isEmpty(); });
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QAction *a : actions) spies << std::make_shared<QSignalSpy>(a, &QAction::triggered);

        QWidget *target = child<QWidget>(w, qPrintable(from));
        if (auto *box = qobject_cast<QComboBox *>(target); box && box->isEditable()) target = box->lineEdit();
        target->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(target->hasFocus());
        const QKeyCombination pressed = keys[0];
        QTest::keyClick(target, pressed.key(), pressed.keyboardModifiers());

        QStringList ran;
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (!spies[i]->isEmpty()) ran << actions[i]->objectName();
        QCOMPARE(ran, QStringList{action});
        QAction *runs = child<QAction>(w, qPrintable(action));
        QVERIFY(runs->shortcuts().contains(keys));
        QCOMPARE(runs->text(), caption);
        m_program->loadInfo()->hide();
    }

    // The key scheme that the test runs under is the one it was registered for: under X11 a text
    // field claims Ctrl+E for "end of line", which the window's "Série" key must still win from it.
    void keySchemeIsTheOneAsked()
    {
        const QString scheme = qEnvironmentVariable("KAVRION_KEY_SCHEME");
        if (scheme.isEmpty()) QSKIP("the platform's own key scheme");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QList<QKeySequence> endOfLine = QKeySequence::keyBindings(QKeySequence::MoveToEndOfLine);
        if (scheme == QLatin1String("x11"))
            QVERIFY2(endOfLine.contains(QKeySequence(Qt::CTRL | Qt::Key_E)),
                     qPrintable(QKeySequence::listToString(endOfLine)));
        // Which window keys the text fields of this scheme claim for themselves.
        QStringList claimed;
        for (QAction *a : m_program->main()->findChildren<QAction *>()) {
            for (const QKeySequence &keys : a->shortcuts()) {
                QList<int> editing = {QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::DeleteCompleteLine,
                                      QKeySequence::Backspace, QKeySequence::Cut,      QKeySequence::Copy,
                                      QKeySequence::Paste,     QKeySequence::Undo,     QKeySequence::Redo};
                for (int key = QKeySequence::MoveToNextChar; key <= QKeySequence::InsertLineSeparator; ++key)
                    editing << key;
                for (const int standard : std::as_const(editing)) {
                    if (QKeySequence::keyBindings(QKeySequence::StandardKey(standard)).contains(keys))
                        claimed << keys.toString();
                }
            }
        }
        qInfo("%s scheme: window keys that are also editing keys: %s", qPrintable(scheme),
              qPrintable(claimed.join(QStringLiteral(", "))));
    }

    // No window key changes a filter control: pressed in the search box, the match mode or a filter
    // list, with its action enabled (it runs once) or disabled (nothing runs), the controls keep
    // their items and texts and no filter is applied by them.
    void windowKeysChangeNoFilter_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("enabled");
        const struct {
            QKeySequence keys;
            const char *action;
        } rows[] = {
            {Qt::CTRL | Qt::Key_E, "Act_SearchSerie"},
            {Qt::CTRL | Qt::Key_T, "Act_SearchTorts"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_E, "Act_ChoiceInSerie"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_T, "Act_ChoiceInTort"},
            {Qt::CTRL | Qt::Key_R, "ActRAZFilters"},
            {Qt::CTRL | Qt::Key_Home, "DataSetFirst1"},
            {Qt::CTRL | Qt::Key_End, "DataSetLast1"},
            {Qt::CTRL | Qt::Key_S, "Act_Save"},
            {Qt::CTRL | Qt::Key_P, "Act_Print"},
            {Qt::CTRL | Qt::Key_I, "Act_ViewLoadInfos"},
            {QKeySequence(Qt::Key_F1), "Act_About"},
            {Qt::CTRL | Qt::Key_L, "Act_ViewLicence"},
            {Qt::CTRL | Qt::Key_F, "ActFocusSearch"},
        };
        for (const auto &row : rows) {
            for (const char *control :
                 {"EditSearchDescription", "CBFilterDescriptionOption", "CBF_Rubrique", "CBF_Year", "CBF_Month"}) {
                for (const bool enabled : {true, false}) {
                    QTest::addRow("%s in %s, %s", qPrintable(row.keys.toString()), control,
                                  enabled ? "enabled" : "disabled")
                        << row.keys << QString::fromLatin1(row.action) << QString::fromLatin1(control) << enabled;
                }
            }
        }
    }

    void windowKeysChangeNoFilter()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, action);
        QFETCH(QString, control);
        QFETCH(bool, enabled);
        TFMain &w = *m_program->main();
        m_program->dialogs.nextAnswer = false;
        m_program->dialogs.answerModal = [](QDialog &) {};
        // Each list away from both ends, where Ctrl+Home and Ctrl+End would move it, without a
        // filter (the program's selections raise no change); the search box holds a text.
        const QStringList controls = {"CBFilterDescriptionOption", "CBF_Rubrique", "CBF_Year", "CBF_Month"};
        for (const QString &name : controls) child<QComboBox>(w, qPrintable(name))->setCurrentIndex(1);
        QComboBox *search = child<QComboBox>(w, "EditSearchDescription");
        search->setEditText(QStringLiteral("ampli"));
        search->lineEdit()->setCursorPosition(2);
        auto state = [&] {
            QStringList texts;
            for (const QString &name : controls) {
                auto *box = child<QComboBox>(w, qPrintable(name));
                texts << QString::number(box->currentIndex()) + box->currentText();
            }
            return texts << search->currentText();
        };
        const QStringList before = state();
        // "Premier" and "Dernier" are enabled between the first and the last article; a disabled
        // action is any action whose key must do nothing.
        m_program->tdm().moveToRow(1);
        QAction *runs = child<QAction>(w, qPrintable(action));
        runs->setEnabled(enabled);
        QSignalSpy ran(runs, &QAction::triggered);

        QWidget *target = child<QWidget>(w, qPrintable(control));
        if (auto *box = qobject_cast<QComboBox *>(target); box && box->isEditable()) target = box->lineEdit();
        target->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(target->hasFocus());
        const QKeyCombination pressed = keys[0];
        QTest::keyClick(target, pressed.key(), pressed.keyboardModifiers());
        m_program->loadInfo()->hide();

        QCOMPARE(ran.size(), enabled ? 1 : 0);
        // "RAZ" clears the filters: that is what it is for.
        if (!(enabled && action == QLatin1String("ActRAZFilters"))) QCOMPARE(state(), before);
        if (!enabled) {
            QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
            QCOMPARE(m_program->tableRow(), 1);
            if (target == search->lineEdit()) QCOMPARE(search->lineEdit()->cursorPosition(), 2);
        }
        runs->setEnabled(true);
    }

    // No two actions of the window share a key.
    void keysAreDistinct()
    {
        QHash<QKeySequence, QString> owner;
        for (QAction *a : m_program->main()->findChildren<QAction *>()) {
            for (const QKeySequence &keys : a->shortcuts()) {
                QVERIFY2(!owner.contains(keys), qPrintable(keys.toString() + QStringLiteral(": ") + owner.value(keys) +
                                                           QStringLiteral(", ") + a->objectName()));
                owner.insert(keys, a->objectName());
            }
        }
    }

    // F10 takes the focus to the toolbar's buttons, in their order, the arrows walk them round and
    // pass over a disabled one, Enter presses one, Tab goes on to the grid and Shift+Tab back to
    // the month list, Escape and F10 return to where the focus was.
    void toolbarFromTheKeyboard()
    {
        TFMain &w = *m_program->main();
        QTableView *grid = child<QTableView>(w, "DBGrid1");
        auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        // The grid's first article is current: "Premier" is disabled.
        QVERIFY(!child<QAction>(w, "DataSetFirst1")->isEnabled());
        QCOMPARE(focused(), QStringLiteral("DBGrid1"));

        press(Qt::Key_F10);
        QCOMPARE(focused(), QStringLiteral("SpeedButton1"));
        const QStringList walk = {"SpeedButton2", "SpeedButton4", "SpeedButton3", "ToolButton3",
                                  "ToolButton6",  "ToolButton8",  "ToolButton9",  "ToolButton2",
                                  "ToolButton10", "ToolButton11", "SpeedButton1"};
        for (const QString &next : walk) {
            press(Qt::Key_Right);
            QCOMPARE(focused(), next);
        }
        press(Qt::Key_Left);
        QCOMPARE(focused(), QStringLiteral("ToolButton11"));
        press(Qt::Key_Home);
        QCOMPARE(focused(), QStringLiteral("SpeedButton1"));
        press(Qt::Key_End);
        QCOMPARE(focused(), QStringLiteral("ToolButton11"));

        // Escape goes back to the grid; F10 comes back to the button left last.
        press(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
        press(Qt::Key_F10);
        QCOMPARE(focused(), QStringLiteral("ToolButton11"));
        press(Qt::Key_F10);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));

        // Enter on "Dernier": the last article; the button, disabled now, hands the focus on.
        press(Qt::Key_F10);
        for (int i = 0; i < 5; ++i) press(Qt::Key_Left);
        QCOMPARE(focused(), QStringLiteral("ToolButton6"));
        press(Qt::Key_Return);
        QCOMPARE(m_program->tableRow(), gridModel(w)->rowCount() - 1);
        QVERIFY(!child<QAction>(w, "DataSetLast1")->isEnabled());
        QCOMPARE(focused(), QStringLiteral("ToolButton8"));
        // Space presses a button too: "Premier", past "Dernier", which is disabled.
        press(Qt::Key_Left);
        QCOMPARE(focused(), QStringLiteral("ToolButton5"));
        press(Qt::Key_Space);
        QCOMPARE(m_program->tableRow(), 0);

        // Tab and Shift+Tab leave the toolbar for its neighbours.
        press(Qt::Key_F10);
        press(Qt::Key_F10);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(focused().startsWith(QLatin1String("ToolButton")) || focused().startsWith(QLatin1String("Speed")));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("CBF_Month"));
        // No filter ran on the way: the focus never left the search box.
        QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
    }

    // A click on a toolbar button leaves the focus where it was: the search box is not left, so no
    // filter runs.
    void clickLeavesTheFocus()
    {
        TFMain &w = *m_program->main();
        QComboBox *search = child<QComboBox>(w, "EditSearchDescription");
        search->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(search->lineEdit()->hasFocus());
        search->setEditText(QStringLiteral("tube"));
        auto *last = child<QToolButton>(w, "ToolButton6");
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(m_program->tableRow(), gridModel(w)->rowCount() - 1);
        QVERIFY(search->lineEdit()->hasFocus());
        QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
    }

    // Alt+letter on a filter list is no search of its items: the list keeps its item and no filter
    // runs; in the search box it types nothing. A letter alone still searches the list.
    void altLetterChangesNoFilter_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<char>("letter");  // begins an item other than the current one
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("changes");
        const struct {
            const char *control;
            char letter;
        } lists[] = {{"CBF_Rubrique", 'c'}, {"CBF_Year", '1'}, {"CBF_Month", 'f'}, {"CBFilterDescriptionOption", 'c'}};
        for (const auto &list : lists) {
            QTest::addRow("Alt, %s", list.control) << list.control << list.letter << int(Qt::AltModifier) << false;
            QTest::addRow("Alt+Shift, %s", list.control)
                << list.control << list.letter << int(Qt::AltModifier | Qt::ShiftModifier) << false;
            QTest::addRow("Meta, %s", list.control) << list.control << list.letter << int(Qt::MetaModifier) << false;
            QTest::addRow("alone, %s", list.control) << list.control << list.letter << int(Qt::NoModifier) << true;
        }
        QTest::addRow("Alt, EditSearchDescription") << "EditSearchDescription" << 'r' << int(Qt::AltModifier) << false;
    }

    void altLetterChangesNoFilter()
    {
        QFETCH(QString, control);
        QFETCH(char, letter);
        QFETCH(int, modifiers);
        QFETCH(bool, changes);
        TFMain &w = *m_program->main();
        auto *box = child<QComboBox>(w, qPrintable(control));
        QWidget *target = box->isEditable() ? static_cast<QWidget *>(box->lineEdit()) : box;
        target->setFocus(Qt::OtherFocusReason);
        const int index = box->currentIndex();
        const QString text = box->currentText();
        QTest::keyClick(target, letter, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->currentIndex() != index, changes);
        QCOMPARE(box->currentText() != text, changes);
        // The match mode runs no filter of its own; the three lists do when they change.
        const bool filters = changes && control.startsWith(QLatin1String("CBF_"));
        QCOMPARE(statusText(w, 1).startsWith(QLatin1String("Filtre : ")), filters);
        if (!filters) QCOMPARE(statusText(w, 0), QStringLiteral("4 articles"));
    }

    // Ctrl+End and Ctrl+Home move the grid, from the grid or from a filter list.
    void firstAndLastFromTheKeyboard()
    {
        TFMain &w = *m_program->main();
        const ArticleTable &tdm = m_program->datas()->tdm;
        const int rows = gridModel(w)->rowCount();
        QCOMPARE(rows, 4);
        for (QWidget *from : {static_cast<QWidget *>(child<QTableView>(w, "DBGrid1")),
                              static_cast<QWidget *>(child<QComboBox>(w, "CBF_Year"))}) {
            QTest::keyClick(from, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(tdm.currentRow().value_or(99), std::size_t(rows - 1));
            QCOMPARE(child<QTableView>(w, "DBGrid1")->currentIndex().row(), rows - 1);
            QVERIFY(!child<QAction>(w, "DataSetLast1")->isEnabled());
            QTest::keyClick(from, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(tdm.currentRow().value_or(99), std::size_t(0));
            QCOMPARE(child<QTableView>(w, "DBGrid1")->currentIndex().row(), 0);
            QVERIFY(!child<QAction>(w, "DataSetFirst1")->isEnabled());
        }
        // From the search box too (End and Home alone still move in the text), without leaving it:
        // no search runs.
        child<QComboBox>(w, "EditSearchDescription")->setEditText(QStringLiteral("ampli"));
        QTest::keyClick(child<QComboBox>(w, "EditSearchDescription"), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(tdm.currentRow().value_or(99), std::size_t(rows - 1));
        QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
    }

    // Ctrl+S and Ctrl+P run the save and print handlers, once each: both ask first, as the
    // selection is not filtered, and stop at the No.
    void saveAndPrintFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("action");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "Act_Save";
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << "Act_Print";
    }

    void saveAndPrintFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(QString, action);
        m_program->dialogs.nextAnswer = false;
        QSignalSpy save(child<QAction>(m_program->main(), "Act_Save"), &QAction::triggered);
        QSignalSpy print(child<QAction>(m_program->main(), "Act_Print"), &QAction::triggered);
        QTest::keyClick(child<QTableView>(m_program->main(), "DBGrid1"), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(save.size(), action == QLatin1String("Act_Save") ? 1 : 0);
        QCOMPARE(print.size(), action == QLatin1String("Act_Print") ? 1 : 0);
        QCOMPARE(m_program->dialogs.texts(QStringLiteral("confirm")).size(), 1);
        QCOMPARE(statusText(m_program->main(), 0), QStringLiteral("4 articles"));
    }

    // F1 opens the about box, modal; Escape closes it.
    void aboutFromF1()
    {
        auto outcome = ModalAnswer::schedule([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
        QTest::keyClick(child<QTableView>(m_program->main(), "DBGrid1"), Qt::Key_F1);
        QVERIFY(outcome->answered);
        QCOMPARE(outcome->seenTitle, QStringLiteral("About"));
        QVERIFY(!m_program->aboutBox()->isVisible());
    }

    // Ctrl+F puts the focus in the search box with its text selected, ready to be typed over.
    void findGoesToTheSearchBox()
    {
        TFMain &w = *m_program->main();
        child<QComboBox>(w, "EditSearchDescription")->setEditText(QStringLiteral("ampli"));
        QTest::keyClick(child<QTableView>(w, "DBGrid1"), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(focusOwner(w), static_cast<QWidget *>(child<QComboBox>(w, "EditSearchDescription")));
        QCOMPARE(child<QComboBox>(w, "EditSearchDescription")->lineEdit()->selectedText(), QStringLiteral("ampli"));
        // Going there is no search: the filter stays off until the box is left or Enter pressed.
        QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
    }

    // The window opens with the focus in the search box, first in the tab order: a search can be
    // typed at once.
    void searchBoxHasTheFirstFocus()
    {
        QCOMPARE(m_firstFocus, static_cast<QWidget *>(child<QComboBox>(m_program->main(), "EditSearchDescription")));
    }

    // Tab: search box, match mode, rubrique, year, month, grid, and round again; Shift+Tab back.
    // The toolbar buttons take no focus.
    void tabOrder()
    {
        TFMain &w = *m_program->main();
        const QList<QWidget *> order = {child<QComboBox>(w, "EditSearchDescription"),
                                        child<QComboBox>(w, "CBFilterDescriptionOption"),
                                        child<QComboBox>(w, "CBF_Rubrique"),
                                        child<QComboBox>(w, "CBF_Year"),
                                        child<QComboBox>(w, "CBF_Month"),
                                        child<QTableView>(w, "DBGrid1")};
        child<QComboBox>(w, "EditSearchDescription")->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(focusOwner(w), order.first());
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusOwner(w), order[i % order.size()]);
        }
        for (int i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusOwner(w), order[i]);
        }
    }

    // The real boxes and dialogs that the window's actions open: Enter gives the default answer,
    // Escape the cancel. Where Enter leads on to a further dialog, Escape closes that one.
    void dialogsAnswerEnterAndEscape_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("dialogs");  // object names, in the order they open
        QTest::newRow("save question, Enter is Yes")
            << "save" << int(Qt::Key_Return) << QStringList{"ConfirmBox", "SaveDialog1Window"};
        QTest::newRow("save question, Escape is No") << "save" << int(Qt::Key_Escape) << QStringList{"ConfirmBox"};
        QTest::newRow("print question, Enter is Yes")
            << "print" << int(Qt::Key_Return) << QStringList{"ConfirmBox", "ppPreview"};
        QTest::newRow("print question, Escape is No") << "print" << int(Qt::Key_Escape) << QStringList{"ConfirmBox"};
        QTest::newRow("notice, Enter") << "serie" << int(Qt::Key_Return) << QStringList{"MessageBox"};
        QTest::newRow("notice, Escape") << "serie" << int(Qt::Key_Escape) << QStringList{"MessageBox"};
        QTest::newRow("error, Enter") << "error" << int(Qt::Key_Return) << QStringList{"ErrorBox"};
        QTest::newRow("error, Escape") << "error" << int(Qt::Key_Escape) << QStringList{"ErrorBox"};
        QTest::newRow("list choice, Escape") << "list" << int(Qt::Key_Escape) << QStringList{"FListChoice"};
        QTest::newRow("licence, Enter") << "licence" << int(Qt::Key_Return) << QStringList{"FInfo"};
        QTest::newRow("licence, Escape") << "licence" << int(Qt::Key_Escape) << QStringList{"FInfo"};
    }

    void dialogsAnswerEnterAndEscape()
    {
        QFETCH(QString, opener);
        QFETCH(int, key);
        QFETCH(QStringList, dialogs);
        TFMain &w = *m_program->main();
        m_program->dialogs.realBoxes = true;
        const QString status0 = statusText(w, 0);

        QStringList seen;
        auto answer = ModalAnswer::schedule([&](QWidget *modal) {
            seen << modal->objectName();
            if (dialogs.size() > 1)
                ModalAnswer::schedule(
                    [&](QWidget *next) {
                        seen << next->objectName();
                        QTest::keyClick(next, Qt::Key_Escape);
                    },
                    modal);
            QTest::keyClick(modal, Qt::Key(key));
        });
        if (opener == QLatin1String("save") || opener == QLatin1String("print")) {
            QTest::keyClick(child<QTableView>(w, "DBGrid1"), opener == QLatin1String("save") ? Qt::Key_S : Qt::Key_P,
                            Qt::ControlModifier);
        } else if (opener == QLatin1String("serie")) {
            // The last article, number 13, is no series number.
            QTest::keyClick(child<QTableView>(w, "DBGrid1"), Qt::Key_End, Qt::ControlModifier);
            child<QAction>(w, "Act_SearchSerie")->trigger();
        } else if (opener == QLatin1String("error")) {
            // A set that is never closed makes an invalid pattern.
            child<QComboBox>(w, "EditSearchDescription")->setEditText(QStringLiteral("[abc"));
            QTest::keyClick(child<QComboBox>(w, "EditSearchDescription"), Qt::Key_Return);
        } else if (opener == QLatin1String("list")) {
            child<QAction>(w, "Act_ChoiceInSerie")->trigger();
        } else {
            child<QAction>(w, "Act_ViewLicence")->trigger();
        }
        QVERIFY(answer->answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen, dialogs);
        // The window goes on as before: a cancelled save or print leaves the status as it was.
        if (opener != QLatin1String("error")) {
            QCOMPARE(statusText(w, 0), status0);
            QCOMPARE(statusText(w, 1), QStringLiteral("Tous les éléments"));
        }
        m_program->dialogs.realBoxes = false;
    }

private:
    std::unique_ptr<WindowFixture> m_program;
    QWidget *m_firstFocus = nullptr;
};

KAVRION_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"

using namespace kavrion;
