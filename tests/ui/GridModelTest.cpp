// The grid's model over the article table, and the grid's selected row kept one with the table's
// current record in both directions.
#include "WindowFixture.h"

#include "catalogue/ArticleTable.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

// The path is joined from adjacent literals, so KAVRION_UI_TEST_DATA has to be a string literal.
// The result is a folder, which start() then loads: fixture("normal") ends in /startup/normal.
QString fixture(const char *name)
{
    return QStringLiteral(KAVRION_UI_TEST_DATA "/startup/") + QLatin1String(name);
}

}  // namespace

// Each test builds its own WindowFixture, so no filter, cursor position or source state passes
// from one to the next. Tests that load "normal" count on its five articles, whose ids run from 10
// in row 0 to 14 in row 4; changing that data breaks their expected rows and ids.
class GridModelTest : public QObject {
    Q_OBJECT
private slots:
    void modelHoldsUpUnderTheTester();
    void dataSourceSwitchEmptiesAndFillsTheGrid();
    void tableMovesTheGrid();
    void gridMovesTheTable();
    void onlyVisibleRowsAreRead();
};

void GridModelTest::modelHoldsUpUnderTheTester()
{
    WindowFixture program;
    // Attached while the model is still empty, so the tester also watches the rows arrive during
    // the load. In QtTest mode a breach of the model contract fails the test.
    QAbstractItemModelTester tester(gridModel(program.main()), QAbstractItemModelTester::FailureReportingMode::QtTest);
    program.start(fixture("normal"));
    ArticleTable &tdm = program.datas()->tdm;
    const struct {
        const char *filter;
        int rows;
    } filters[] = {{"Year=1997", 2}, {"Tort=13", 2}, {"Year=2050", 0}, {"Description like '*r*'", 4}};
    for (const auto &f : filters) {
        // Switching the filter off before changing its text sends every pass through the full
        // table: the row count goes 5, 2, 5, 2, 5, 0, 5, 4, then 5 again after the loop.
        tdm.setFiltered(false);
        tdm.setFilter(f.filter);
        tdm.setFiltered(true);
        QCOMPARE(gridModel(program.main())->rowCount(), f.rows);
        // Both moves also run under "Year=2050", where there is no record to land on.
        tdm.Last();
        tdm.First();
    }
    tdm.setFiltered(false);
    QCOMPARE(gridModel(program.main())->rowCount(), 5);
    // Read-only cells, numbers aligned right.
    const QModelIndex year = gridModel(program.main())->index(0, ArticleTableModel::ColYear);
    QVERIFY(!(year.flags() & Qt::ItemIsEditable));
    QVERIFY(year.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // Item flags only guide views, so a direct write is tried as well and has to be refused.
    QVERIFY(!gridModel(program.main())->setData(year, 2000));
}

void GridModelTest::dataSourceSwitchEmptiesAndFillsTheGrid()
{
    WindowFixture program;
    // Before the load the source is off: the grid shows nothing.
    QCOMPARE(gridModel(program.main())->rowCount(), 0);
    program.start(fixture("normal"));
    QCOMPARE(gridModel(program.main())->rowCount(), 5);
    QAbstractItemModelTester tester(gridModel(program.main()), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Only the source goes off. The table keeps its records, which is why the five rows return
    // below without another load.
    program.datas()->dstdm.setEnabled(false);
    QCOMPARE(gridModel(program.main())->rowCount(), 0);
    QVERIFY(!child<QAction>(program.main(), "DataSetFirst1")->isEnabled());
    QVERIFY(!child<QAction>(program.main(), "DataSetLast1")->isEnabled());
    program.datas()->dstdm.setEnabled(true);
    QCOMPARE(gridModel(program.main())->rowCount(), 5);
}

void GridModelTest::tableMovesTheGrid()
{
    WindowFixture program;
    program.start(fixture("normal"));
    QTableView *grid = child<QTableView>(program.main(), "DBGrid1");
    const QAbstractItemModel *m = grid->model();
    ArticleTable &tdm = program.datas()->tdm;
    // Lists every row whose vertical header has a text, rather than looking at the current row
    // alone, so a mark left behind on the previous row fails the comparison too.
    auto indicator = [m] {
        QList<int> rows;
        for (int r = 0; r < m->rowCount(); ++r)
            if (!m->headerData(r, Qt::Vertical).toString().isEmpty()) rows << r;
        return rows;
    };

    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(indicator(), QList<int>{0});
    const struct {
        const char *move;
        int row;
    } moves[] = {{"Last", 4}, {"Prior", 3}, {"First", 0}, {"Next", 1}};
    // The moves are chained and their order matters: each expected row follows from the one
    // before, as Prior gives 3 only because Last stopped at 4.
    for (const auto &mv : moves) {
        const QByteArray name = mv.move;
        if (name == "Last") tdm.Last();
        if (name == "Prior") tdm.Prior();
        if (name == "First") tdm.First();
        if (name == "Next") tdm.Next();
        QCOMPARE(grid->currentIndex().row(), mv.row);
        // Qt keeps the current index and the selection apart, so the selection is checked on its
        // own: exactly one row, the same one.
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid->selectionModel()->selectedRows().first().row(), mv.row);
        QCOMPARE(indicator(), QList<int>{mv.row});
    }
    // A new filter selects its first record.
    tdm.setFilter("Year=1997");
    // The loop left row 1 current. Rows are numbered within the filtered set, so row 0 is now
    // article 11, while in the full table it was article 10.
    tdm.setFiltered(true);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Fréquencemètre (1)"));
    QCOMPARE(tdm.currentId(), 11);
}

void GridModelTest::gridMovesTheTable()
{
    WindowFixture program;
    program.start(fixture("normal"));
    QTableView *grid = child<QTableView>(program.main(), "DBGrid1");
    const QAbstractItemModel *m = grid->model();
    ArticleTable &tdm = program.datas()->tdm;

    // A click on a row makes its article current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(m->index(3, 1)).center());
    QCOMPARE(tdm.currentId(), 13);
    // The table holds Windows-1252 bytes, hence \x9C and \xE9. The literal must break after \xE9,
    // or the following c would be read as one more hex digit.
    QCOMPARE(tdm.currentDescription(), std::string_view("C\x9C"
                                                        "ur du r\xE9"
                                                        "cepteur"));
    // The keyboard moves it too.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(tdm.currentId(), 14);
    QVERIFY(child<QAction>(program.main(), "DataSetFirst1")->isEnabled());
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(tdm.currentId(), 10);
    // Here the index changes by a call, without mouse or key, and in another column: the row alone
    // decides the article.
    grid->setCurrentIndex(m->index(2, 4));
    QCOMPARE(tdm.currentId(), 12);
    QCOMPARE(m->headerData(2, Qt::Vertical).toString().isEmpty(), false);
}

void GridModelTest::onlyVisibleRowsAreRead()
{
    // A large table built in memory; the month's text is computed at every read, so counting
    // those computations counts the rows the grid reads.
    WindowFixture program;
    ArticleTable &tdm = program.datas()->tdm;
    constexpr int kRows = 1'000'000;
    tdm.reserve(kRows);
    // The first record gets Id 1, year 1990, month 1, page 0; the last, with i = 999,999, gets Id
    // 1,000,000, year 2009, month 4, page 99.
    for (int i = 0; i < kRows; ++i) {
        ArticleRecord record;
        record.Id = i + 1;
        record.Description = "Article";
        record.Rubrique = 1;
        record.Year = 1990 + i % 20;
        record.Month = 1 + i % 12;
        record.Page = i % 100;
        tdm.append(record);
    }
    std::size_t reads = 0;
    tdm.setOnCalcFields([&reads](const ArticleTable &table, std::size_t record) {
        ++reads;
        return TDatas::monthName(table.month(record));
    });
    tdm.First();
    program.datas()->dstdm.setEnabled(true);
    QTableView *grid = child<QTableView>(program.main(), "DBGrid1");
    QCOMPARE(grid->model()->rowCount(), kRows);
    grid->resize(800, 500);
    grid->show();
    // Drops the reads made by the setup and by showing the grid, so the count covers just the
    // painting that grab() does.
    reads = 0;
    grid->grab();
    // With rows 20 pixels high this would be 25 + 2 = 27, the extra two leaving room for rows cut
    // at the edges; the limit below would then be 108 reads.
    const std::size_t visibleRows = std::size_t(500 / grid->verticalHeader()->defaultSectionSize()) + 2;
    // The lower bound matters: with no read at all, the upper limit would hold without proving
    // anything.
    QVERIFY2(reads > 0 && reads <= 4 * visibleRows, qPrintable(QString::number(reads)));

    reads = 0;
    // The jump crosses nearly a million rows, yet has to stay within the same limit, so neither
    // the move nor the scrolling may read the rows between.
    tdm.Last();
    grid->grab();
    QCOMPARE(grid->currentIndex().row(), kRows - 1);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QVERIFY2(reads <= 4 * visibleRows, qPrintable(QString::number(reads)));
}

KAVRION_TEST_MAIN(GridModelTest)
#include "GridModelTest.moc"

using namespace kavrion;
