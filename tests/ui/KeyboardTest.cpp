// The main window from the keyboard: the shortcuts reach their actions and leave the captions and
// hints alone, Tab goes through the filter panel and the grid in order, and the dialogs opened
// from the window answer Enter and Escape.
#include "WindowFixture.h"
#include "ModalAnswer.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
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

    void shortcutsKeepCaptionsAndHints_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Sauver") << "Act_Save" << QKeySequence(Qt::CTRL | Qt::Key_S) << "Sauver"
                                << "Sauver le résultat dans un fichier texte";
        QTest::newRow("Imprimer") << "Act_Print" << QKeySequence(Qt::CTRL | Qt::Key_P) << "Imprimer"
                                  << "Imprimer le résultat";
        QTest::newRow("Premier") << "DataSetFirst1" << QKeySequence(Qt::CTRL | Qt::Key_Home) << "&Premier"
                                 << "Premier";
        QTest::newRow("Dernier") << "DataSetLast1" << QKeySequence(Qt::CTRL | Qt::Key_End) << "&Dernier"
                                 << "Dernier";
        QTest::newRow("A propos") << "Act_About" << QKeySequence(Qt::Key_F1) << "A propos"
                                  << "A propos";
    }

    void shortcutsKeepCaptionsAndHints()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        auto *a = m_program->main()->findChild<QAction *>(action);
        QVERIFY(a);
        QCOMPARE(a->shortcut(), keys);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->toolTip(), hint);
        QCOMPARE(a->statusTip(), hint);
        QWidget *button = child<QToolBar>(m_program->main(), "ToolBar1")->widgetForAction(a);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), hint);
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
