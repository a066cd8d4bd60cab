// Where the filter panel's controls go: as designed at the designed width and font, the lists on
// further lines in a narrower panel, everything moved as far as a larger font needs.
#include "ui/mainwindow/FilterPanelLayout.h"

#include <QTest>

using namespace kavrion;
using FilterPanelLayout::Geometry;
using FilterPanelLayout::Needs;

Q_DECLARE_METATYPE(Needs)

namespace {

struct Expected {
    QRect searchLabel, option, search;
    std::array<QRect, 3> lists;
    int height;
};

}  // namespace

Q_DECLARE_METATYPE(Expected)

class FilterPanelLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<Needs>("needs");
        QTest::addColumn<int>("width");
        QTest::addColumn<Expected>("expected");
        const Needs designed = FilterPanelLayout::designedNeeds();
        const QRect label4(12, 8, 94, 13), option(108, 4, 181, 21), search(12, 28, 361, 21);
        QTest::newRow("designed") << designed << 806
                                  << Expected{label4,
                                              option,
                                              search,
                                              {QRect(376, 28, 209, 21), QRect(596, 28, 61, 21), QRect(660, 28, 85, 21)},
                                              53};
        QTest::newRow("wider than designed: nothing moves")
            << designed << 1200
            << Expected{label4,
                        option,
                        search,
                        {QRect(376, 28, 209, 21), QRect(596, 28, 61, 21), QRect(660, 28, 85, 21)},
                        53};
        QTest::newRow("700: the month on a second line")
            << designed << 700
            << Expected{label4,
                        option,
                        search,
                        {QRect(376, 28, 209, 21), QRect(596, 28, 61, 21), QRect(12, 69, 85, 21)},
                        94};
        QTest::newRow("560: the three lists on a second line")
            << designed << 560
            << Expected{label4,
                        option,
                        search,
                        {QRect(12, 69, 209, 21), QRect(232, 69, 61, 21), QRect(296, 69, 85, 21)},
                        94};
        QTest::newRow("300: a third line")
            << designed << 300
            << Expected{label4,
                        option,
                        search,
                        {QRect(12, 69, 209, 21), QRect(232, 69, 61, 21), QRect(12, 110, 85, 21)},
                        135};

        // A larger font: the label pushes the match mode right; higher lists push the search box
        // and the lists down and their labels up; a wider list pushes the next one right.
        Needs large = designed;
        large.searchLabel = QSize(149, 18);
        large.listLabels = {QSize(61, 18), QSize(51, 18), QSize(32, 18)};
        large.boxHeight = 24;
        large.optionWidth = 160;
        large.listWidths = {80, 72, 110};
        QTest::newRow("larger font, wide")
            << large << 1200
            << Expected{QRect(12, 8, 149, 18),
                        QRect(163, 4, 181, 24),
                        QRect(12, 31, 361, 24),
                        {QRect(376, 31, 209, 24), QRect(596, 31, 72, 24), QRect(671, 31, 110, 24)},
                        59};
        QTest::newRow("larger font, 700")
            << large << 700
            << Expected{QRect(12, 8, 149, 18),
                        QRect(163, 4, 181, 24),
                        QRect(12, 31, 361, 24),
                        {QRect(376, 31, 209, 24), QRect(596, 31, 72, 24), QRect(12, 80, 110, 24)},
                        108};
    }

    void place()
    {
        QFETCH(Needs, needs);
        QFETCH(int, width);
        QFETCH(Expected, expected);
        const Geometry g = FilterPanelLayout::place(needs, width);
        QCOMPARE(g.searchLabel, expected.searchLabel);
        QCOMPARE(g.option, expected.option);
        QCOMPARE(g.search, expected.search);
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(g.lists[i], expected.lists[i]);
            // Each label stands above its list, at its left edge, clear of it.
            QCOMPARE(g.listLabels[i].left(), g.lists[i].left());
            QVERIFY(g.listLabels[i].bottom() < g.lists[i].top());
            QCOMPARE(g.listLabels[i].size(), needs.listLabels[i]);
        }
        QCOMPARE(g.height, expected.height);
        // Nothing passes the panel's right edge where the panel is as wide as its widest block.
        if (width >= FilterPanelLayout::minimumWidth(needs)) {
            for (const QRect &list : g.lists) QVERIFY2(list.right() < width, qPrintable(QString::number(list.right())));
            QVERIFY(g.search.right() < width);
        }
    }

    void minimumWidth()
    {
        // The search block and its right margin.
        QCOMPARE(FilterPanelLayout::minimumWidth(FilterPanelLayout::designedNeeds()), 377);
    }
};

QTEST_APPLESS_MAIN(FilterPanelLayoutTest)
#include "FilterPanelLayoutTest.moc"
