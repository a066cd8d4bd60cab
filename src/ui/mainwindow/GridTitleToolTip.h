#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QAbstractItemView;
class QModelIndex;

namespace kavrion {

// A tool tip with the whole text of a cell of one column (the grid's title column), shown only
// when the view cuts the text short to fit the column.
class GridTitleToolTip : public QObject {
    Q_OBJECT
public:
    // Watches the view's viewport; parented to the view.
    GridTitleToolTip(QAbstractItemView *view, int column);

    // Whether the view draws the cell's text shortened: its width against the room the column
    // leaves for text.
    static bool isCutShort(const QAbstractItemView &view, const QModelIndex &index);
    // The tip for a point of the viewport: the whole text of a cut-short cell of the column,
    // otherwise none.
    std::optional<QString> toolTipAt(QPoint viewportPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    // Compared by address only: it sends its last events while the view is being destroyed.
    QPointer<QWidget> m_viewport;
    int m_column;
};

}  // namespace kavrion
