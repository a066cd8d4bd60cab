// Every window opens inside the available area of its screen, whatever its size and scale: with
// its designed size and place where they fit, else reduced to the area, its buttons in view and its
// list or memo still showing lines. Registered on screens of 1600 x 1000, 1366 x 768 and
// 1024 x 600 at the scale factors 1, 1.5 and 2 (1024 x 600 at 2 is 512 x 300 for the program).
#include "WindowFixture.h"

#include "ui/dialogs/NoticeBox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMessageBox>
#include <QScreen>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control's rectangle in its window, and whether every widget that holds it shows it whole.
bool wholeInWindow(QWidget *control, QWidget *window)
{
    QRect rect(QPoint(0, 0), control->size());
    for (QWidget *holder = control; holder != window; holder = holder->parentWidget()) {
        rect.translate(holder->pos());
        if (!holder->parentWidget()->rect().contains(rect)) return false;
    }
    return true;
}

// What keeps the window usable: its buttons whole in view, its lists and memos a line high.
QStringList unreachable(QWidget *window)
{
    QStringList problems;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->window() != window) continue;
        if (!wholeInWindow(button, window)) problems << button->objectName() + QStringLiteral(" cut");
    }
    for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>()) {
        if (!area->isVisibleTo(window) || area->window() != window) continue;
        if (area->viewport()->height() < area->fontMetrics().height())
            problems << area->objectName() + QStringLiteral(" %1 pixels high").arg(area->viewport()->height());
    }
    return problems;
}

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    // Each window, as the program opens it: inside the area with room for a frame around it, its
    // buttons and lines in view.
    void everyWindowInsideTheScreen()
    {
        WindowFixture program;
        program.start(catalogue());
        QVERIFY(QTest::qWaitForWindowExposed(program.main()));
        TAboutBox splash(*program.info(), program.dialogs);
        splash.setObjectName(QStringLiteral("Splash"));
        ShowSplash(splash, QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        const WindowFixture::ShownWindows shown = program.showEveryWindow();
        // The boxes, with a long text that wraps over many lines.
        const QString longText = QStringLiteral("Un message assez long pour passer à la ligne. ").repeated(12);
        NoticeBox notice(QStringLiteral("Kavriontdm"), longText, program.main());
        QMessageBox error(QMessageBox::Critical, QStringLiteral("Kavriontdm"),
                          QStringLiteral("'*%1*' is an invalid mask at (61).").arg(QString(60, QLatin1Char('['))),
                          QMessageBox::Ok, program.main());
        error.setObjectName(QStringLiteral("ErrorBox"));
        QMessageBox confirm(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Continuer ?"),
                            QMessageBox::Yes | QMessageBox::No, program.main());
        confirm.setObjectName(QStringLiteral("ConfirmBox"));
        QList<QWidget *> windows = shown.windows;
        windows << &splash << &notice << &error << &confirm;
        for (QWidget *box :
             {static_cast<QWidget *>(&notice), static_cast<QWidget *>(&error), static_cast<QWidget *>(&confirm)})
            box->show();

        for (QWidget *window : std::as_const(windows)) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCoreApplication::processEvents();
            QStringList problems;
            const QRect area = window->screen()->availableGeometry();
            // Inside with the platform's frame, and with room for the smallest designed one, which a
            // desktop's frame is near.
            const QRect framed = window->geometry().marginsAdded(QMargins(3, 22, 3, 3));
            if (!area.contains(framed) || !area.contains(window->frameGeometry()))
                problems << window->objectName() + QStringLiteral(" at ") + describe(framed) +
                                QStringLiteral(" outside ") + describe(area);
            for (const QString &problem : unreachable(window))
                problems << window->objectName() + QLatin1Char('/') + problem;
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
        }
    }

    // Where the screen has room for the design, the windows keep their designed sizes and places:
    // the client area where it sits inside the designed frame (borders of 4, a caption of 19).
    void designedWhereItFits()
    {
        WindowFixture program;
        program.start(catalogue());
        const WindowFixture::ShownWindows shown = program.showEveryWindow();
        const QRect area = program.main()->screen()->availableGeometry();
        const struct {
            QWidget *window;
            QRect outer;  // an empty place: centred
        } designs[] = {
            {program.main(), QRect(0, 0, 814, 622)},
            {program.loadInfo(), QRect(0, 0, 691, 663)},
            {program.listChoice(), QRect(492, 117, 388, 643)},
            {program.info(), QRect(447, 240, 434, 510)},
        };
        int checked = 0;
        for (const auto &design : designs) {
            QVERIFY(QTest::qWaitForWindowExposed(design.window));
            const bool placed = design.outer.topLeft() != QPoint(0, 0);
            QRect outer = design.outer;
            if (!placed) outer.moveCenter(area.center());
            if (!area.contains(outer)) continue;
            ++checked;
            const QRect client = outer.marginsRemoved(QMargins(4, 23, 4, 4));
            QCOMPARE(design.window->size(), client.size());
            if (placed) {
                QCOMPARE(design.window->geometry().topLeft(), client.topLeft());
            } else {
                QVERIFY2((design.window->geometry().center() - client.center()).manhattanLength() <= 2,
                         qPrintable(describe(design.window->geometry())));
            }
        }
        // On the largest screen at scale 1 all of them fit.
        if (area.width() >= 1600 && area.height() >= 1000) QCOMPARE(checked, 4);
    }
};

KAVRION_TEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
