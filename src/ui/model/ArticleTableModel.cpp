/*
 * Shows the article table to Qt views as a flat, read-only grid. A view row is a position in the
 * table, turned into a record number at each data() call, so no cell text is kept here. The model
 * caches the row count and the row that bears the record indicator. It listens to the data source:
 * recordsChanged refreshes both values in a model reset, while currentChanged updates the
 * indicator alone. Both end by emitting currentRowChanged.
 */
#include "ui/model/ArticleTableModel.h"

#include "catalogue/ArticleTable.h"
#include "ui/model/Cp1252Text.h"

#include <climits>

namespace kavrion {

namespace {

int clampedRows(std::size_t count)
{
    // Qt counts rows in int: with a 32-bit int, 3,000,000,000 records give 2,147,483,647 rows
    // instead of a converted, possibly negative count.
    return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

}  // namespace

ArticleTableModel::ArticleTableModel(ArticleTable &table, DataSource &source, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_source(source)
{
    m_rows = m_source.Enabled() ? clampedRows(m_table.RecordCount()) : 0;
    m_source.addListener(this);
}

ArticleTableModel::~ArticleTableModel()
{
    // The source holds a pointer to this listener, which must be withdrawn before the object is
    // gone.
    m_source.removeListener(this);
}

int ArticleTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : m_rows;
}

int ArticleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ArticleTableModel::data(const QModelIndex &index, int role) const
{
    // Tested against the cached count, the one the views were told, before the table is asked for
    // a record.
    if (!index.isValid() || index.row() >= m_rows) return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const bool number = column == ColYear || column == ColPage;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (role == Qt::ToolTipRole && column != ColDescription) return {};
    const std::size_t record = m_table.recordAt(static_cast<std::size_t>(index.row()));
    switch (column) {
        case ColDescription: return fromCp1252(m_table.description(record));
        case ColRubrique: return fromCp1252(m_table.rubriqueAsText(record));
        case ColYear: return m_table.year(record);
        case ColMonth: return fromCp1252(m_table.monthAsText(record));
        case ColPage: return m_table.page(record);
        default: return {};
    }
}

QVariant ArticleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section == m_indicatorRow ? QStringLiteral("\u25B6") : QString();
        // Read aloud, the record indicator says what it marks.
        if (role == Qt::AccessibleTextRole)
            return section == m_indicatorRow ? QStringLiteral("Article courant") : QString();
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case ColDescription: return QStringLiteral("Libellé");
        case ColRubrique: return QStringLiteral("Rubrique");
        case ColYear: return QStringLiteral("Année");
        case ColMonth: return QStringLiteral("Mois");
        case ColPage: return QStringLiteral("Page");
        default: return {};
    }
}

Qt::ItemFlags ArticleTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

std::optional<int> ArticleTableModel::currentRow() const
{
    if (m_rows == 0) return std::nullopt;
    const auto row = m_table.currentRow();
    // A current row beyond the rows shown counts as none: with m_rows at 3, row 3 yields nullopt
    // and the indicator becomes -1.
    if (!row || *row >= static_cast<std::size_t>(m_rows)) return std::nullopt;
    return static_cast<int>(*row);
}

void ArticleTableModel::recordsChanged()
{
    beginResetModel();
    // The count must be set before currentRow(), which tests against m_rows. Both change inside
    // the reset, so that views drop what they knew of the old rows.
    m_rows = m_source.Enabled() ? clampedRows(m_table.RecordCount()) : 0;
    m_indicatorRow = currentRow().value_or(-1);
    endResetModel();
    emit currentRowChanged();
}

void ArticleTableModel::currentChanged()
{
    const int previous = m_indicatorRow;
    m_indicatorRow = currentRow().value_or(-1);
    // Moving from row 2 to row 5 announces those two headers and no cells; -1 on either side means
    // there is no header to redraw there.
    if (previous != m_indicatorRow) {
        if (previous >= 0 && previous < m_rows) emit headerDataChanged(Qt::Vertical, previous, previous);
        if (m_indicatorRow >= 0) emit headerDataChanged(Qt::Vertical, m_indicatorRow, m_indicatorRow);
    }
    // Emitted even when the row number is unchanged.
    emit currentRowChanged();
}

}  // namespace kavrion
