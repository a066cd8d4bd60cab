#include "ui/SearchHistory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSizeGrip>
#include <QTest>

class SearchHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void keepsFrenchOrderWithoutCaseDuplicates_data();
    void keepsFrenchOrderWithoutCaseDuplicates();
    void keepsTheEditedText();
    void boxNeverInsertsByItself();
    void dropDownKeepsTheUsersSize();
};

void SearchHistoryTest::keepsFrenchOrderWithoutCaseDuplicates_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("case duplicate keeps the first")
        << QStringList{"ampli", "AMPLI", "Ampli"} << QStringList{"ampli"};
    QTest::newRow("alphabetical without regard to case")
        << QStringList{"Zoo", "zèbre", "c", "b", "A"}
        << QStringList{"A", "b", "c", "zèbre", "Zoo"};
    QTest::newRow("accents sort by French rules")
        << QStringList{"Zoo", "Ébène", "ebene", "é", "E", "zèbre"}
        << QStringList{"E", "é", "ebene", "Ébène", "zèbre", "Zoo"};
    QTest::newRow("accented capital equals small letter")
        << QStringList{"ébène", "ÉBÈNE", "ebene"} << QStringList{"ebene", "ébène"};
    QTest::newRow("blanks count") << QStringList{"a b", "a  b", "A B"}
                                  << QStringList{"a  b", "a b"};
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
    h.add("ampli");
    h.add("bobine");
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    box.showPopup();
    QWidget *popup = box.view()->parentWidget();
    QTRY_VERIFY(popup->isVisible());
    auto *grip = popup->findChild<QSizeGrip *>("SearchHistoryGrip");
    QVERIFY(grip);
    QVERIFY(grip->isVisible());

    const QSize wanted = popup->size() + QSize(120, 90);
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

QTEST_MAIN(SearchHistoryTest)
#include "SearchHistoryTest.moc"
