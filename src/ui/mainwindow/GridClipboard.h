#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class QAbstractItemView;

namespace kavrion {

// Ctrl+C in the article grid copies the selected rows as text: one line per row, in row order,
// the grid's five columns (title, rubrique, year, month, page) separated by tabs, each line ended
// by a line feed. The text goes to the clipboard as Unicode, so accents survive whatever the
// receiving program.
class GridClipboard : public QObject {
    Q_OBJECT
public:
    // Watches the view's key presses; parented to the view.
    explicit GridClipboard(QAbstractItemView *view);

    // The given rows of a model as tab-separated lines, every column in model order.
    static QString rowsText(const QAbstractItemModel &model, QList<int> rows);
    // The rows of the view's selection; empty text when nothing is selected.
    static QString selectedRowsText(const QAbstractItemView &view);
    // Puts the selected rows on the clipboard; leaves it alone when nothing is selected.
    static bool copySelectedRows(const QAbstractItemView &view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
};

}  // namespace kavrion
