/*
 * Shows the article table in a read-only grid and keeps the grid's current row and the table's
 * current record in step. A move of the record or a model reset goes through syncGridToTable() to
 * the selection; a row chosen in the grid goes through syncTableToGrid() to the table. Both share
 * m_syncing, which stops a change made by one from coming back through the other.
 */
#include "ui/mainwindow/ArticleGrid.h"

#include "catalogue/UDatas.h"
#include "ui/widgets/Accessibility.h"
#include "ui/model/ArticleTableModel.h"
#include "ui/dialogs/ErrorHandler.h"
#include "ui/mainwindow/GridClipboard.h"
#include "ui/mainwindow/GridTitleToolTip.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace kavrion {

ArticleGrid::ArticleGrid(TDatas &datas, Dialogs &dialogs, QWidget *parent)
    : QTableView(parent), m_datas(datas), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("DBGrid1"));
    setAccessibleName(QStringLiteral("Liste des articles"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The grid leaves its arrow keys to move between cells and Tab to leave it.
    setTabKeyNavigation(false);

    // Uniform rows of a fixed height: the view never measures a row, so ten million rows take no
    // longer to show than a screenful (the row header still keeps 8 bytes a row).
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 5);
    rows->setMinimumSectionSize(1);
    rows->setFixedWidth(12);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);

    QHeaderView *columns = horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    new GridClipboard(this);
    new GridTitleToolTip(this, ArticleTableModel::ColDescription);
    Accessibility::describeIfUndescribed(
        this, QStringLiteral("Articles sélectionnés, une ligne par article : libellé, rubrique, année, mois et page"));

    m_model = new ArticleTableModel(datas.tdm, datas.dstdm, this);
    setModel(m_model);
    // One width for each column of the model, since the loop runs to ColumnCount. The sections
    // exist only once the model is set, so the widths come after setModel().
    const int widths[] = {359, 194, 56, 80, 64};
    for (int c = 0; c < ArticleTableModel::ColumnCount; ++c) columns->resizeSection(c, widths[c]);

    // Connected after setModel(), so that on a reset the view has dropped its old selection before
    // this slot selects the row again.
    connect(m_model, &ArticleTableModel::currentRowChanged, this, &ArticleGrid::syncGridToTable);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ArticleGrid::syncGridToTable);
    // setModel() gives the view a new selection model, so this connection has to follow it. An
    // invalid index, as when the selection is cleared, leaves the table where it is.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid()) runGuarded(m_dialogs, [&] { syncTableToGrid(current.row()); });
    });
}

ArticleGrid::~ArticleGrid()
{
    // The view lets go of the data source before it may go away.
    setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void ArticleGrid::syncGridToTable()
{
    if (m_syncing) return;
    const QScopedValueRollback syncing(m_syncing, true);
    QItemSelectionModel *selection = selectionModel();
    if (const auto row = m_model->currentRow()) {
        // The cell cursor stays in its column when the record moves; without a current cell it
        // starts in the first.
        const int column = selection->currentIndex().isValid() ? selection->currentIndex().column() : 0;
        const QModelIndex index = m_model->index(*row, column);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selection->clear();
    }
}

void ArticleGrid::syncTableToGrid(int row)
{
    if (m_syncing) return;
    const auto current = m_model->currentRow();
    // Already on this record: the table is not moved again.
    if (current && *current == row) return;
    // The rollback resets the flag even if the move throws; left set, it would stop both
    // directions for good.
    const QScopedValueRollback syncing(m_syncing, true);
    m_datas.tdm.moveToRow(static_cast<std::size_t>(row));
}

}  // namespace kavrion
