/*
 * Answers a view from a shared, read-only row set: setRows swaps the set, rowCount gives its
 * length and data reads one row per call.
 */
#include "ui/ChoiceListModel.h"

#include "catalogue/TextCut.h"
#include "ui/ShownText.h"

#include <utility>

namespace kavrion {

ChoiceListModel::ChoiceListModel(QObject *parent) : QAbstractListModel(parent) {}

void ChoiceListModel::setRows(std::shared_ptr<const ChoiceRows> rows)
{
    // The swap stands between the two reset calls, so that views drop their old indexes before
    // reading new rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    if (parent.isValid() || !m_rows) return 0;
    return int(m_rows->texts.size());
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!m_rows || !index.isValid() || index.column() != 0 || index.row() < 0 ||
        std::size_t(index.row()) >= m_rows->texts.size())
        return {};
    const QString &text = m_rows->texts[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole: return shownText(text);
        case WholeTextRole: return TextCut::isCut(std::size_t(text.size())) ? QVariant(text) : QVariant();
        default: return {};
    }
}

}  // namespace kavrion
