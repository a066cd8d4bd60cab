/*
 * Serves list entries to a view through an order vector, so a set of rows counts as empty until
 * setOrder has run. The model shares the rows as const and swaps the whole set at once; the view
 * then asks for the count and reads rows one by one.
 */
#include "ui/model/ChoiceListModel.h"

#include "catalogue/TextCut.h"
#include "ui/model/Cp1252Text.h"
#include "ui/model/ShownText.h"

#include <utility>
#include <vector>

namespace kavrion {

ChoiceRows::ChoiceRows(const NumberList &list) : m_texts(list.texts()), m_numbers(list.numbers()) {}

// Positions are not checked here, so each must be below the number of entries. With {2, 0}, row 0
// shows entry 2 and size() is 2.
void ChoiceRows::setOrder(std::vector<std::uint32_t> entries)
{
    m_order = std::move(entries);
}

ChoiceListModel::ChoiceListModel(QObject *parent) : QAbstractListModel(parent) {}

void ChoiceListModel::setRows(std::shared_ptr<const ChoiceRows> rows)
{
    // The pointer changes inside the reset, so that views drop indexes into the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString ChoiceListModel::text(int row) const
{
    if (!m_rows || row < 0 || std::size_t(row) >= m_rows->size()) return {};
    return fromCp1252(m_rows->text(std::size_t(row)));
}

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_rows) return 0;
    return int(m_rows->size());
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!m_rows || !index.isValid() || index.column() != 0 || index.row() < 0 ||
        std::size_t(index.row()) >= m_rows->size())
        return {};
    const std::string_view text = m_rows->text(std::size_t(index.row()));
    switch (role) {
        case Qt::DisplayRole: return shownText(text);
        case kWholeTextRole: return TextCut::isCut(text.size()) ? QVariant(fromCp1252(text)) : QVariant();
        default: return {};
    }
}

}  // namespace kavrion
