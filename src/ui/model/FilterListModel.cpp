/*
 * Holds items in two parallel arrays and shows only those below a committed count. Appending
 * stores an item and requests a later commit, which announces the waiting items as one insertion;
 * row reads check against the committed count, not the arrays' size.
 */
#include "ui/model/FilterListModel.h"

#include "catalogue/TextCut.h"
#include "ui/model/Cp1252Text.h"
#include "ui/model/ShownText.h"

#include <string_view>

namespace kavrion {

FilterListModel::FilterListModel(const QString &noRestriction, QObject *parent)
    : QAbstractListModel(parent), m_noRestriction(noRestriction)
{
}

void FilterListModel::appendItem(std::string_view text, std::int32_t number)
{
    m_texts.append(text);
    m_numbers.push_back(number);
    m_commitLater.request();
}

// With 3 items committed and 5 held, rows 4 to 5 are inserted.
void FilterListModel::commit()
{
    // A queued call may find its items already committed, and an empty range must not be
    // announced.
    if (m_committed == m_texts.size()) return;
    // Row 0 sets no restriction; item i is row i + 1.
    beginInsertRows({}, int(m_committed) + 1, int(m_texts.size()));
    m_committed = m_texts.size();
    endInsertRows();
}

int FilterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_committed) + 1;
}

QVariant FilterListModel::data(const QModelIndex &index, int role) const
{
    // Row 0 shifts the items by one, so a row equal to m_committed is the last valid one.
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || std::size_t(index.row()) > m_committed) return {};
    if (index.row() == 0) {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole: return m_noRestriction;
            case Qt::UserRole: return 0;
            default: return {};
        }
    }
    const auto item = std::size_t(index.row()) - 1;
    const std::string_view text = m_texts[item];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return shownText(text);
        case Qt::UserRole: return m_numbers[item];
        case kWholeTextRole: return TextCut::isCut(text.size()) ? QVariant(fromCp1252(text)) : QVariant();
        default: return {};
    }
}

}  // namespace kavrion
