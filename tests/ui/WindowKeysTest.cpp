// The keys of the windows that the main window opens, one table per window: each key, where it is
// pressed, and what it does. The windows are the real ones, opened from the main window's keys
// and answered from a timer.
#include "WindowFixture.h"
#include "ModalAnswer.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

}  // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<WindowFixture>();
        m_program->dialogs.realBoxes = true;
        m_program->start(catalogue());
        m_program->main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_program->main()));
    }
    void cleanup() { m_program.reset(); }

    // The load report window, opened with Ctrl+I: Escape closes it from its memo or its page bar;
    // the main window goes on, and Ctrl+I opens the report again as it was.
    void loadReport_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape in the memo") << "Memo1" << int(Qt::Key_Escape) << true;
        QTest::newRow("Escape on the window") << "FLoadInfo" << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter in the memo, a new line") << "Memo1" << int(Qt::Key_Return) << false;
    }

    void loadReport()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QFETCH(bool, closes);
        TFMain &w = *m_program->main();
        QTest::keyClick(child<QTableView>(w, "DBGrid1"), Qt::Key_I, Qt::ControlModifier);
        TFLoadInfo *report = m_program->loadInfo();
        QVERIFY(report->isVisible());
        // On a real X server the window becomes the active one a moment after it is shown.
        QVERIFY(QTest::qWaitForWindowActive(report));
        const QString lines = child<QPlainTextEdit>(report, "Memo1")->toPlainText();
        QWidget *target = where == QLatin1String("FLoadInfo") ? static_cast<QWidget *>(report)
                                                              : child<QWidget>(report, qPrintable(where));
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(report->isVisible(), !closes);
        QVERIFY(w.isVisible());
        if (closes) {
            // The desktop gives the main window back its activation.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(child<QTableView>(w, "DBGrid1"), Qt::Key_I, Qt::ControlModifier);
            QVERIFY(report->isVisible());
            QCOMPARE(child<QPlainTextEdit>(report, "Memo1")->toPlainText(), lines);
        }
        report->hide();
    }

    // The modal windows, each opened by its key in the main window: what a key pressed in them does.
    void modalWindows_data()
    {
        QTest::addColumn<QKeySequence>("opener");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("status");  // panel 1 afterwards
        const QString all = QStringLiteral("Tous les éléments");
        const QKeySequence licence(Qt::CTRL | Qt::Key_L), about(Qt::Key_F1);
        const QKeySequence series(Qt::CTRL | Qt::SHIFT | Qt::Key_E), torts(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
        QTest::newRow("information, Escape closes") << licence << "FInfo" << QList<int>{Qt::Key_Escape} << all;
        QTest::newRow("information, Enter closes") << licence << "FInfo" << QList<int>{Qt::Key_Return} << all;
        QTest::newRow("about, Escape closes") << about << "AboutBox" << QList<int>{Qt::Key_Escape} << all;
        QTest::newRow("about, Enter is OK") << about << "AboutBox" << QList<int>{Qt::Key_Return} << all;
        // The list opens with its first entry current, not chosen: Space chooses it, as the arrows
        // choose the entry they move to.
        QTest::newRow("series list, Space then Enter chooses")
            << series << "FListChoice" << QList<int>{Qt::Key_Space, Qt::Key_Return} << "Filtre : ";
        QTest::newRow("series list, Space then Escape cancels")
            << series << "FListChoice" << QList<int>{Qt::Key_Space, Qt::Key_Escape} << all;
        QTest::newRow("series list, Enter alone chooses nothing")
            << series << "FListChoice" << QList<int>{Qt::Key_Return} << all;
        QTest::newRow("torts list, Space then Enter chooses")
            << torts << "FListChoice" << QList<int>{Qt::Key_Space, Qt::Key_Return} << "Filtre : ";
    }

    void modalWindows()
    {
        QFETCH(QKeySequence, opener);
        QFETCH(QString, window);
        QFETCH(QList<int>, keys);
        QFETCH(QString, status);
        TFMain &w = *m_program->main();
        QString seen;
        auto answer = ModalAnswer::schedule([&](QWidget *modal) {
            seen = modal->objectName();
            // In the list dialog the keys go to its list, which has the focus.
            auto *list = modal->findChild<QListView *>(QStringLiteral("ListBox1"));
            QWidget *target = list ? static_cast<QWidget *>(list) : modal;
            for (const int key : keys) QTest::keyClick(target, Qt::Key(key));
        });
        const QKeyCombination pressed = opener[0];
        QTest::keyClick(child<QTableView>(w, "DBGrid1"), pressed.key(), pressed.keyboardModifiers());
        QVERIFY(answer->answered);
        QCOMPARE(seen, window);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(statusText(w, 1).startsWith(status), qPrintable(statusText(w, 1)));
    }

private:
    std::unique_ptr<WindowFixture> m_program;
};

KAVRION_TEST_MAIN(WindowKeysTest)
#include "WindowKeysTest.moc"
