#pragma once

#include "catalogue/NumberList.h"
#include "catalogue/TextPlaces.h"
#include "ui/model/QueuedCall.h"

#include <QAbstractListModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavrion {

// A filter drop-down's items: a first one that sets no restriction, then those the loader appends,
// each a text with the number it carries (item data, Qt::UserRole).
//
// The texts stay Windows-1252 bytes, side by side, and a row is converted only when it is read:
// a rub.txt of a million rubriques costs the drop-down no item object of its own. Appended items
// reach the views in one insertion, when the event loop next runs or when commit() is called.
class FilterListModel : public QAbstractListModel, public ItemList {
    Q_OBJECT
public:
    explicit FilterListModel(const QString &noRestriction, QObject *parent = nullptr);

    void appendItem(std::string_view text, std::int32_t number) override;
    // Inserts the items appended since the last commit.
    void commit();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_noRestriction;
    TextPlaces m_texts;
    std::vector<std::int32_t> m_numbers;
    // Items below this are known to the views.
    std::size_t m_committed = 0;
    QueuedCall m_commitLater{this, [this] { commit(); }};
};

}  // namespace kavrion
