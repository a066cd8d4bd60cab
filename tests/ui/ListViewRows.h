#pragma once

// A list view's rows as its user sees them, and a row picked as a click picks it.
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>

inline int rowCount(const QAbstractItemView *view)
{
    return view->model()->rowCount();
}

inline QString rowText(const QAbstractItemView *view, int row)
{
    return view->model()->index(row, 0).data().toString();
}

inline QStringList listed(const QAbstractItemView *view)
{
    QStringList texts;
    for (int row = 0; row < rowCount(view); ++row) texts << rowText(view, row);
    return texts;
}

inline void selectRow(QAbstractItemView *view, int row)
{
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

inline bool hasSelection(const QAbstractItemView *view)
{
    return view->selectionModel()->hasSelection();
}
