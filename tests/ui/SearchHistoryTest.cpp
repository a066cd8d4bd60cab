/*
 * Exercises the search history on a real combo box: its sorting and duplicate rules, its respect
 * for the edited text, and the geometry of the drop-down with its resize grip. The first tests
 * compare the entries and the line edit after adding or typing texts. The pop-up tests wait until
 * the window is exposed and the pop-up visible before they measure, since layout and positions
 * mean nothing earlier. Tests create their own box and history, so an added entry or a changed
 * size does not reach the next test.
 */
#include "WindowFixture.h"
#include "ui/mainwindow/SearchHistory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

class SearchHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void keepsFrenchOrderWithoutCaseDuplicates_data();
    void keepsFrenchOrderWithoutCaseDuplicates();
    void keepsTheEditedText();
    void boxNeverInsertsByItself();
    void dropDownKeepsTheUsersSize();
    void longHistoryLeavesTheGripInReach();
};

void SearchHistoryTest::keepsFrenchOrderWithoutCaseDuplicates_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("case duplicate keeps the first") << QStringList{"ampli", "AMPLI", "Ampli"} << QStringList{"ampli"};
    QTest::newRow("alphabetical without regard to case")
        << QStringList{"Zoo", "zèbre", "c", "b", "A"} << QStringList{"A", "b", "c", "zèbre", "Zoo"};
    QTest::newRow("accents sort by French rules") << QStringList{"Zoo", "Ébène", "ebene", "é", "E", "zèbre"}
                                                  << QStringList{"E", "é", "ebene", "Ébène", "zèbre", "Zoo"};
    // ÉBÈNE is dropped as a case duplicate of ébène, while ebene stays because accents do
    // distinguish entries.
    QTest::newRow("accented capital equals small letter")
        << QStringList{"ébène", "ÉBÈNE", "ebene"} << QStringList{"ebene", "ébène"};
    QTest::newRow("blanks count") << QStringList{"a b", "a  b", "A B"} << QStringList{"a  b", "a b"};
}

void SearchHistoryTest::keepsFrenchOrderWithoutCaseDuplicates()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, history);

    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    for (const QString &text : added) h.add(text);
    QCOMPARE(h.entries(), history);
}

void SearchHistoryTest::keepsTheEditedText()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    box.lineEdit()->setText("zinc");
    QVERIFY(h.add("zinc"));
    QCOMPARE(box.lineEdit()->text(), QString("zinc"));

    box.lineEdit()->setText("AMPLI");
    QVERIFY(h.add("ampli"));
    // add returns false for a case duplicate and leaves both the stored spelling and the edited
    // text alone.
    QVERIFY(!h.add("AMPLI"));
    QCOMPARE(box.lineEdit()->text(), QString("AMPLI"));
    QCOMPARE(h.entries(), (QStringList{"ampli", "zinc"}));
}

void SearchHistoryTest::boxNeverInsertsByItself()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    box.show();
    QTest::keyClicks(box.lineEdit(), "am");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.lineEdit()->text(), QString("am"));

    // With an entry that starts the same, the typed text is not completed into it.
    h.add("ampli");
    // Without the clear, the second "am" would be appended to the first.
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), "am");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    QCOMPARE(box.lineEdit()->text(), QString("am"));
    QCOMPARE(h.entries(), QStringList{"ampli"});
}

void SearchHistoryTest::dropDownKeepsTheUsersSize()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    for (const char *text : {"ampli", "bobine", "condensateur"}) h.add(text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    box.showPopup();
    // The pop-up is a window of its own, so window() gives the widget whose size is measured, not
    // the box's window.
    QWidget *popup = box.view()->window();
    QTRY_VERIFY(popup->isVisible());
    auto *grip = box.view()->findChild<QWidget *>("SearchHistoryGrip");
    QVERIFY(grip);
    QVERIFY(grip->isVisible());
    // The strip of the grip comes in addition to the list: every entry stays in sight.
    QAbstractItemView *view = box.view();
    // Index 2 is the last of the three entries. QRect::bottom() is the last row inside the
    // rectangle, so in a viewport 60 high it may be at most 59.
    QTRY_VERIFY(view->visualRect(view->model()->index(2, 0)).bottom() < view->viewport()->height());
    QVERIFY(view->visualRect(view->model()->index(0, 0)).top() >= 0);
    QVERIFY(grip->geometry().top() >= view->viewport()->geometry().bottom());

    // Dragging the grip by (120, 90) resizes the drop-down by as much.
    const QSize before = popup->size();
    // Local grip coordinates serve for press, move and release, so the drag distance does not
    // depend on where the pop-up opened.
    const QPoint start = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, start);
    // The move event is built by hand to report the left button as held. Its own button is
    // NoButton, because a move is not caused by pressing one.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(120, 90)),
                     QPointF(grip->mapToGlobal(start + QPoint(120, 90))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(120, 90));
    const QSize wanted = before + QSize(120, 90);
    // Measured after the release, so the release must not add a second step to the size.
    QCOMPARE(popup->size(), wanted);
    box.hidePopup();
    QTRY_VERIFY(!popup->isVisible());

    // The next time it opens, it keeps the user's size.
    box.showPopup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->size(), wanted);
    box.hidePopup();
}

// A history longer than the drop-down shows: the scroll bar stops above the grip's strip, so the
// grip stays in reach in the corner.
void SearchHistoryTest::longHistoryLeavesTheGripInReach()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    // Forty entries exceed the ten rows a QComboBox shows by default. Numbers are padded to two
    // digits, 7 becoming "07", so the texts are distinct and sort in number order.
    for (int i = 0; i < 40; ++i) h.add(QStringLiteral("entr\u00e9e %1").arg(i, 2, 10, QLatin1Char('0')));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QAbstractItemView *view = box.view();
    QTRY_VERIFY(view->window()->isVisible());
    QScrollBar *bar = view->verticalScrollBar();
    // A visible scroll bar proves that the list really overflows; without one the checks below
    // would mean nothing.
    QTRY_VERIFY(bar->isVisible());
    auto *grip = view->findChild<QWidget *>("SearchHistoryGrip");
    QVERIFY(grip->isVisible());
    // The scroll bar's own geometry is relative to its container inside the view, so it is mapped
    // to the view's coordinates before it is compared with the grip.
    const QRect barInView(bar->mapTo(view, QPoint(0, 0)), bar->size());
    QVERIFY(!grip->geometry().intersects(barInView));
    // Stricter than not overlapping: the bar must end above the grip, so with a grip top of 200
    // its last row is 199 or less.
    QVERIFY(barInView.bottom() < grip->geometry().top());
    box.hidePopup();
}

KAVRION_TEST_MAIN(SearchHistoryTest)
#include "SearchHistoryTest.moc"

using namespace kavrion;
