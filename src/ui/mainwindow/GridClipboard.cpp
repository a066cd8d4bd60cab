/*
 * Turns the copy key of an item view into a copy of whole rows. The event filter catches the key
 * press and passes the view on; its selected cells are reduced to row numbers, the rows become
 * text, and the text goes to the clipboard. The static steps keep no state, so they also work
 * without a filter installed.
 */
#include "ui/mainwindow/GridClipboard.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace kavrion {

GridClipboard::GridClipboard(QAbstractItemView *view) : QObject(view), m_view(view)
{
    setObjectName(QStringLiteral("GridClipboard"));
    view->installEventFilter(this);
}

QString GridClipboard::rowsText(const QAbstractItemModel &model, QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    // Unique drops only neighbouring duplicates, hence the sort first: rows 4, 2, 4 become 2, 4, 4
    // and then 2, 4.
    rows.resize(std::distance(rows.begin(), std::unique(rows.begin(), rows.end())));
    const int columns = model.columnCount();
    QString text;
    for (int row : rows) {
        // Row numbers outside the model are skipped and leave no blank line.
        if (row < 0 || row >= model.rowCount()) continue;
        for (int column = 0; column < columns; ++column) {
            if (column > 0) text += QLatin1Char('\t');
            QString cell = model.data(model.index(row, column), Qt::DisplayRole).toString();
            // A tab or a line end inside a cell would shift the columns of whoever pastes it.
            cell.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            // The pair was replaced first, so "a\r\nb" gives one space, not two.
            cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
            cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
            cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text += cell;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString GridClipboard::selectedRowsText(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    const QItemSelectionModel *selection = view.selectionModel();
    if (!model || !selection) return {};
    QList<int> rows;
    // One entry per selected cell: a row repeats here, and a single selected cell brings its whole
    // row.
    for (const QModelIndex &index : selection->selectedIndexes()) rows.append(index.row());
    return rowsText(*model, rows);
}

bool GridClipboard::copySelectedRows(const QAbstractItemView &view)
{
    const QString text = selectedRowsText(view);
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

bool GridClipboard::eventFilter(QObject *watched, QEvent *event)
{
    // The view would copy the current cell alone; the whole rows are copied instead.
    if (event->type() == QEvent::KeyPress && watched == m_view &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        copySelectedRows(*m_view);
        // Consumed even when nothing was copied, so the view's own copy never runs.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kavrion
