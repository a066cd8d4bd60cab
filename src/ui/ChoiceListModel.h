#pragma once

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kavrion {

// The rows of a list choice, in the order shown: each row's whole text (Windows-1252) and the
// number it stands for.
struct ChoiceRows {
    std::vector<std::string> texts;
    std::vector<std::int32_t> numbers;
};

// The list choice's rows as a view reads them. A row is read, and its text converted, only when
// the view shows it, so a list of a million rows costs the view no item of its own; a text past
// 10,000 characters shows cut and keeps its whole self under WholeTextRole.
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
