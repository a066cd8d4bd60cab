/*
 * Drives an editable combo box with synthetic key, mouse and focus events to check the two helpers
 * attached to it: one keeps a sorted list of past searches, the other turns Enter and loss of
 * focus into signals. Tests build their own box, attach the helper, send input, then read back the
 * entries, the edited text, the pop-up size or the signal counts. No state passes from one test to
 * the next. Table-driven tests take their rows from the slot with the same name plus _data, which
 * Qt Test runs first.
 */
#include "ui/SearchBoxTriggers.h"
#include "ui/SearchHistory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTest>

class SearchBoxTest : public QObject {
    Q_OBJECT
private slots:
    void keepsFrenchOrderWithoutCaseDuplicates_data();
    void keepsFrenchOrderWithoutCaseDuplicates();
    void keepsTheEditedText();
    void boxNeverInsertsByItself();
    void dropDownKeepsTheUsersSize();
    void enterTriggersAndStillReachesTheBox_data();
    void enterTriggersAndStillReachesTheBox();
    void leavingTriggersOnlyForAnotherControl_data();
    void leavingTriggersOnlyForAnotherControl();
};

// Rows hold the texts in the order they are added and the entries expected afterwards, so sorting
// and duplicate handling are tested together.
void SearchBoxTest::keepsFrenchOrderWithoutCaseDuplicates_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("case duplicate keeps the first")
        << QStringList{"ampli", "AMPLI", "Ampli"} << QStringList{"ampli"};
    QTest::newRow("alphabetical without regard to case")
        << QStringList{"Zoo", "zèbre", "c", "b", "A"}
        << QStringList{"A", "b", "c", "zèbre", "Zoo"};
    // Accents decide between texts with the same letters: "é" precedes "ebene" because it is
    // shorter, while "Ébène" directly follows "ebene".
    QTest::newRow("accents sort by French rules")
        << QStringList{"Zoo", "Ébène", "ebene", "é", "E", "zèbre"}
        << QStringList{"E", "é", "ebene", "Ébène", "zèbre", "Zoo"};
    // Case is ignored on accented letters too, so ÉBÈNE is dropped, but ebene differs from ébène
    // by its accents and gets its own entry.
    QTest::newRow("accented capital equals small letter")
        << QStringList{"ébène", "ÉBÈNE", "ebene"} << QStringList{"ebene", "ébène"};
    // Two blanks are not folded into one: "a  b" is a separate entry and sorts first, as its
    // second blank precedes the b. "A B" is dropped as a case duplicate of "a b".
    QTest::newRow("blanks count") << QStringList{"a b", "a  b", "A B"}
                                  << QStringList{"a  b", "a b"};
}

void SearchBoxTest::keepsFrenchOrderWithoutCaseDuplicates()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, history);

    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    for (const QString &text : added) h.add(text);
    QCOMPARE(h.entries(), history);
}

void SearchBoxTest::keepsTheEditedText()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    box.lineEdit()->setText("zinc");
    QVERIFY(h.add("zinc"));
    QCOMPARE(box.lineEdit()->text(), QString("zinc"));

    // The edited text differs in case from the entry added next, so a box that took over the
    // inserted item's text would show ampli.
    box.lineEdit()->setText("AMPLI");
    QVERIFY(h.add("ampli"));
    QVERIFY(!h.add("AMPLI"));
    QCOMPARE(box.lineEdit()->text(), QString("AMPLI"));
    QCOMPARE(h.entries(), (QStringList{"ampli", "zinc"}));
}

void SearchBoxTest::boxNeverInsertsByItself()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    box.show();
    // By default an editable QComboBox inserts the typed text on Return; the count of zero shows
    // that this does not happen here.
    QTest::keyClicks(box.lineEdit(), "am");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.lineEdit()->text(), QString("am"));

    // With an entry that starts the same, the typed text is not completed into it.
    h.add("ampli");
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), "am");
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    QCOMPARE(box.lineEdit()->text(), QString("am"));
    QCOMPARE(h.entries(), QStringList{"ampli"});
}

void SearchBoxTest::dropDownKeepsTheUsersSize()
{
    QComboBox box;
    box.setEditable(true);
    SearchHistory h(&box);
    h.add("ampli");
    h.add("bobine");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    box.showPopup();
    // The view lies inside the pop-up's container, so its parent is the widget that gets resized.
    QWidget *popup = box.view()->parentWidget();
    QTRY_VERIFY(popup->isVisible());
    auto *grip = popup->findChild<QSizeGrip *>("SearchHistoryGrip");
    QVERIFY(grip);
    QVERIFY(grip->isVisible());

    const QSize wanted = popup->size() + QSize(120, 90);
    // The pop-up is resized directly while the button is held on the grip, which stands in for the
    // mouse moves of a drag.
    QTest::mousePress(grip, Qt::LeftButton);
    popup->resize(wanted);
    QTest::mouseRelease(grip, Qt::LeftButton);
    box.hidePopup();
    QTRY_VERIFY(!popup->isVisible());

    box.showPopup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->size(), wanted);
    box.hidePopup();
}

void SearchBoxTest::enterTriggersAndStillReachesTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("triggers");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    // The keypad key carries KeypadModifier, so a trigger that insisted on no modifiers would miss
    // it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 0;
}

void SearchBoxTest::enterTriggersAndStillReachesTheBox()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, triggers);

    QWidget window;
    auto *box = new QComboBox(&window);
    box->setEditable(true);
    SearchHistory history(box);
    SearchBoxTriggers watcher(box);
    QSignalSpy enter(&watcher, &SearchBoxTriggers::enterPressed);
    QSignalSpy left(&watcher, &SearchBoxTriggers::left);
    QSignalSpy returned(box->lineEdit(), &QLineEdit::returnPressed);
    window.show();

    // Keys are sent to the combo box, which passes them to its line edit; the text is checked
    // before the key under test is sent.
    QTest::keyClicks(box, "ampli");
    QCOMPARE(box->currentText(), QString("ampli"));
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(enter.count(), triggers);
    QCOMPARE(left.count(), 0);
    if (triggers) QCOMPARE(returned.count(), 1);  // the line edit saw the key too
    // Enter reports the search without storing it, so the list stays empty.
    QCOMPARE(box->count(), 0);
}

void SearchBoxTest::leavingTriggersOnlyForAnotherControl_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("triggers");

    QTest::newRow("Tab") << int(Qt::TabFocusReason) << 1;
    QTest::newRow("Backtab") << int(Qt::BacktabFocusReason) << 1;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << 1;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << 1;
    QTest::newRow("other") << int(Qt::OtherFocusReason) << 1;
    // Opening the drop-down or switching windows takes the focus away without the user moving to
    // another control, so neither counts as leaving.
    QTest::newRow("own drop-down") << int(Qt::PopupFocusReason) << 0;
    QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << 0;
}

void SearchBoxTest::leavingTriggersOnlyForAnotherControl()
{
    QFETCH(int, reason);
    QFETCH(int, triggers);

    QComboBox box;
    box.setEditable(true);
    SearchBoxTriggers watcher(&box);
    QSignalSpy left(&watcher, &SearchBoxTriggers::left);
    // A hand-made event fixes the focus reason without needing a window that has real focus.
    // sendEvent delivers it before returning, so the event can live on the stack and the count can
    // be read at once.
    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(&box, &out);
    QCOMPARE(left.count(), triggers);
}

QTEST_MAIN(SearchBoxTest)
#include "SearchBoxTest.moc"
