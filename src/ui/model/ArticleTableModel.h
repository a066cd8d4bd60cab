#pragma once

#include "catalogue/Dataset.h"

#include <QAbstractTableModel>

#include <optional>

namespace kavrion {

class ArticleTable;

// The grid's view of the article table through its data source: the selected articles in file
// order, five columns. Only the rows a view asks for are read. The vertical header marks the
// table's current record, as a record indicator.
class ArticleTableModel : public QAbstractTableModel, private DataListener {
    Q_OBJECT
public:
    enum Column { ColDescription, ColRubrique, ColYear, ColMonth, ColPage, ColumnCount };

    ArticleTableModel(ArticleTable &table, DataSource &source, QObject *parent = nullptr);
    ~ArticleTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The row of the table's current record, none while the source shows nothing.
    std::optional<int> currentRow() const;

signals:
    // The table's current record moved, or everything was read again.
    void currentRowChanged();

private:
    void recordsChanged() override;
    void currentChanged() override;

    ArticleTable &m_table;
    DataSource &m_source;
    int m_rows = 0;
    int m_indicatorRow = -1;
};

}  // namespace kavrion
