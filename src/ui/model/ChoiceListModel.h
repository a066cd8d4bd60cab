#pragma once

#include "catalogue/NumberList.h"
#include "catalogue/TextPlaces.h"

#include <QAbstractListModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kavrion {

// The rows of a list choice: each row's text (Windows-1252) and the number it stands for, in the
// order they are shown. A copy of a list: its texts' places, and the file they lie in, so that
// copying a list of a million entries costs no allocation an entry and no second copy of its titles.
class ChoiceRows {
public:
    // The list's entries; they show as rows once put in an order (setOrder).
    explicit ChoiceRows(const NumberList &list);

    std::size_t size() const { return m_order.size(); }
    std::string_view text(std::size_t row) const { return m_texts[m_order[row]]; }
    std::int32_t number(std::size_t row) const { return m_numbers[m_order[row]]; }

    // The entries' texts, in the list's order.
    const TextPlaces &entryTexts() const { return m_texts; }
    // Shows the entries in this order: the position in the list of the entry at each row.
    void setOrder(std::vector<std::uint32_t> entries);

private:
    TextPlaces m_texts;
    std::vector<std::int32_t> m_numbers;
    std::vector<std::uint32_t> m_order;  // the entry shown at each row
};

// The list choice's rows as a view reads them. A row is read, and its text converted, only when
// the view shows it, so a list of a million rows costs the view no item of its own; a text past
// 10,000 characters shows cut and keeps its whole self under kWholeTextRole.
class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ChoiceListModel(QObject *parent = nullptr);

    // Shows these rows in place of the ones held (none with a null pointer).
    void setRows(std::shared_ptr<const ChoiceRows> rows);
    const std::shared_ptr<const ChoiceRows> &rows() const { return m_rows; }

    // The whole text of a row.
    QString text(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const ChoiceRows> m_rows;
};

}  // namespace kavrion
