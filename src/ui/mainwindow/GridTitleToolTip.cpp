#include "ui/mainwindow/GridTitleToolTip.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace kavrion {

GridTitleToolTip::GridTitleToolTip(QAbstractItemView *view, int column)
    : QObject(view), m_view(view), m_viewport(view->viewport()), m_column(column)
{
    setObjectName(QStringLiteral("GridTitleToolTip"));
    view->viewport()->installEventFilter(this);
}

bool GridTitleToolTip::isCutShort(const QAbstractItemView &view, const QModelIndex &index)
{
    if (!index.isValid()) return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return false;
    // The item delegate keeps a margin of the focus frame plus one pixel on each side of the text
    // and elides what does not fit in between.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int room = view.visualRect(index).width() - 2 * margin;
    const QFontMetrics metrics(view.font());
    return metrics.elidedText(text, view.textElideMode(), room) != text;
}

std::optional<QString> GridTitleToolTip::toolTipAt(QPoint viewportPos) const
{
    const QModelIndex index = m_view->indexAt(viewportPos);
    if (!index.isValid() || index.column() != m_column || !isCutShort(*m_view, index)) return std::nullopt;
    return index.data(Qt::DisplayRole).toString();
}

bool GridTitleToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || watched != m_viewport) return QObject::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    if (!index.isValid() || index.column() != m_column) return QObject::eventFilter(watched, event);
    if (const auto tip = toolTipAt(help->pos()))
        QToolTip::showText(help->globalPos(), *tip, m_view->viewport(), m_view->visualRect(index));
    else
        QToolTip::hideText();
    // A title shown whole needs no tip, whatever the model offers.
    return true;
}

}  // namespace kavrion
