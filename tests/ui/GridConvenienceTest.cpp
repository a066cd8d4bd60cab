// The grid's conveniences: Ctrl+C copies whole rows as tab-separated Unicode text, and a title cut
// short by its column shows the whole title as a tool tip, while a title shown whole shows none.
#include "WindowFixture.h"
#include "ui/mainwindow/GridClipboard.h"
#include "ui/mainwindow/GridTitleToolTip.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <cmath>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

// The four articles of the catalogue as the grid shows them: title, rubrique, year, month, page.
const QStringList kRows = {
    QStringLiteral("La crème brûlée\tÉditorial\t1978\tJanvier\t3\n"),
    QStringLiteral("Deuxième article\tCourrier des lecteurs\t1990\tAout\t12\n"),
    QStringLiteral("Troisième « essai »\tÉtudes\t2004\tDécembre\t45\n"),
    QStringLiteral("Suite de la série\tÉditorial\t1995\tFévrier\t7\n"),
};

}  // namespace

class GridConvenienceTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<WindowFixture>();
        m_program->start(catalogue());
        QVERIFY(QTest::qWaitForWindowExposed(m_program->main()));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void cleanup() { m_program.reset(); }

    // Ctrl+C in the grid: the selected row, all five columns, not just the current cell.
    void copyTheSelectedRow_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < kRows.size(); ++row) QTest::newRow(qPrintable(kRows[row].left(12))) << row;
    }

    void copyTheSelectedRow()
    {
        QFETCH(int, row);
        QTableView *grid = child<QTableView>(m_program->main(), "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(row, ArticleTableModel::ColPage));
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), kRows[row]);
        // The grid still follows the table: copying moved nothing.
        QCOMPARE(m_program->datas()->tdm.currentRow().value_or(99), std::size_t(row));
    }

    // Several selected rows come in grid order, whatever the order of selection.
    void copySeveralRowsInGridOrder()
    {
        QTableView view;
        view.setModel(gridModel(m_program->main()));
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::MultiSelection);
        new GridClipboard(&view);
        view.selectRow(3);
        view.selectRow(0);
        view.selectRow(2);
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), kRows[0] + kRows[2] + kRows[3]);
    }

    // With nothing selected (an empty selection after a filter that matches nothing), the
    // clipboard keeps what it held.
    void nothingSelectedLeavesTheClipboard()
    {
        QTableView *grid = child<QTableView>(m_program->main(), "DBGrid1");
        grid->selectionModel()->clear();
        QVERIFY(!GridClipboard::copySelectedRows(*grid));
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    // A cell that held a tab or a line end would break the columns of whoever pastes the text.
    void cellsNeverBreakTheColumns()
    {
        TabbedCellsModel model;
        QCOMPARE(GridClipboard::rowsText(model, {0}), QStringLiteral("a b\tc d e\n"));
    }

    // The room of the title column decides: one pixel less than the title needs and it is cut.
    void titleToolTipOnlyWhenCut()
    {
        QTableView *grid = child<QTableView>(m_program->main(), "DBGrid1");
        const QModelIndex title = grid->model()->index(0, ArticleTableModel::ColDescription);
        const QString text = title.data().toString();
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        const int gridLine = grid->columnWidth(0) - grid->visualRect(title).width();
        const int textWidth = int(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(text)));
        const int needed = textWidth + 2 * margin + gridLine;
        GridTitleToolTip tips(grid, ArticleTableModel::ColDescription);

        grid->setColumnWidth(0, needed);
        QVERIFY(!GridTitleToolTip::isCutShort(*grid, title));
        QVERIFY(!tips.toolTipAt(grid->visualRect(title).center()));

        grid->setColumnWidth(0, needed - 1);
        QVERIFY(GridTitleToolTip::isCutShort(*grid, title));
        QCOMPARE(tips.toolTipAt(grid->visualRect(title).center()).value_or(QString()), text);

        // Another column cut short gets no tip: only titles do.
        const QModelIndex rubrique = grid->model()->index(1, ArticleTableModel::ColRubrique);
        grid->setColumnWidth(ArticleTableModel::ColRubrique, 20);
        QVERIFY(GridTitleToolTip::isCutShort(*grid, rubrique));
        QVERIFY(!tips.toolTipAt(grid->visualRect(rubrique).center()));
    }

    // The real tool tip event on the grid: the whole title when cut, no tip when shown whole,
    // although the model offers the title as a tip for every row.
    void toolTipEventOnTheGrid()
    {
        QTableView *grid = child<QTableView>(m_program->main(), "DBGrid1");
        QWidget *viewport = grid->viewport();
        const QModelIndex title = grid->model()->index(2, ArticleTableModel::ColDescription);
        const QString text = title.data().toString();

        grid->setColumnWidth(0, 40);
        QPoint at = grid->visualRect(title).center();
        QHelpEvent cut(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &cut);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);

        grid->setColumnWidth(0, 359);
        at = grid->visualRect(title).center();
        QHelpEvent whole(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &whole);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

private:
    // A one-row model whose cells hold a tab and line ends.
    class TabbedCellsModel : public QAbstractTableModel {
    public:
        int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
        int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
        QVariant data(const QModelIndex &index, int role) const override
        {
            if (role != Qt::DisplayRole) return {};
            return index.column() == 0 ? QStringLiteral("a\tb") : QStringLiteral("c\r\nd\ne");
        }
    };

    std::unique_ptr<WindowFixture> m_program;
};

KAVRION_TEST_MAIN(GridConvenienceTest)
#include "GridConvenienceTest.moc"

using namespace kavrion;
