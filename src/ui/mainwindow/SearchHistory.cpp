#include "ui/mainwindow/SearchHistory.h"

#include "ui/model/SystemLocale.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionSizeGrip>
#include <QStylePainter>

#include <functional>

namespace kavrion {

namespace {

// Resizes its window by the bottom-right corner. The drop-down is a popup that the window
// manager does not handle, so the grip moves the window's edge itself.
class DropDownGrip final : public QWidget {
public:
    DropDownGrip(QWidget *parent, std::function<void(QSize)> resized) : QWidget(parent), m_resized(std::move(resized))
    {
        setObjectName(QStringLiteral("SearchHistoryGrip"));
        setAccessibleName(QStringLiteral("Redimensionner la liste"));
        setCursor(Qt::SizeFDiagCursor);
        // Its own size: no subclass can be under construction here.
        setFixedSize(DropDownGrip::sizeHint());
    }

    QSize sizeHint() const override
    {
        QStyleOption option;
        option.initFrom(this);
        return style()->sizeFromContents(QStyle::CT_SizeGrip, &option, QSize(13, 13), this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionSizeGrip option;
        option.initFrom(this);
        option.corner = Qt::BottomRightCorner;
        painter.drawControl(QStyle::CE_SizeGrip, option);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) return;
        m_pressed = event->globalPosition().toPoint();
        m_startSize = window()->size();
        m_dragging = true;
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_dragging) return;
        const QPoint delta = event->globalPosition().toPoint() - m_pressed;
        QWidget *popup = window();
        const QSize size =
            (m_startSize + QSize(delta.x(), delta.y())).expandedTo(popup->minimumSizeHint()).expandedTo(QSize(40, 40));
        popup->resize(size);
        m_resized(size);
    }

    void mouseReleaseEvent(QMouseEvent *) override { m_dragging = false; }

private:
    std::function<void(QSize)> m_resized;
    QPoint m_pressed;
    QSize m_startSize;
    bool m_dragging = false;
};

// The history is in the alphabetical order of the system's locale, as the user's other programs
// sort. A system without a language (the C locale, whose order is that of the character codes,
// "é" after "z") sorts as the program speaks, in French.
QLocale historyCollation()
{
    return systemOrFrench(QLocale::system().collation());
}

// The drop-down's list, with the grip in a strip at its foot, under the list and its scroll bar.
// It tells when the drop-down shows, once the box has sized it for the list alone.
class HistoryView : public QListView {
public:
    HistoryView(std::function<void(QSize)> resized, std::function<void()> shown)
        : m_grip(new DropDownGrip(this, std::move(resized))), m_shown(std::move(shown))
    {
        setViewportMargins(0, 0, 0, m_grip->height());
        // A scroll bar stops above the strip too.
        auto *underScrollBar = new QWidget(this);
        underScrollBar->setFixedHeight(m_grip->height());
        addScrollBarWidget(underScrollBar, Qt::AlignBottom);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QListView::resizeEvent(event);
        const QRect inside = contentsRect();
        m_grip->move(inside.right() + 1 - m_grip->width(), inside.bottom() + 1 - m_grip->height());
        m_grip->raise();
    }

    void showEvent(QShowEvent *event) override
    {
        QListView::showEvent(event);
        m_shown();
    }

private:
    DropDownGrip *m_grip;
    std::function<void()> m_shown;
};

}  // namespace

SearchHistory::SearchHistory(QComboBox *box) : QObject(box), m_box(box), m_collator(historyCollation())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a typed "am" into "ampli" on Enter; the search text stays as
    // typed, and the history is offered by the drop-down list only.
    m_box->setCompleter(nullptr);

    auto *view = new HistoryView([this](QSize size) { m_userSize = size; }, [this] { placePopup(); });
    m_box->setView(view);
}

bool SearchHistory::add(const QString &text)
{
    const int count = m_box->count();
    int place = count;
    for (int i = 0; i < count; ++i) {
        const QString entry = m_box->itemText(i);
        if (entry.compare(text, Qt::CaseInsensitive) == 0) return false;
        if (place == count && m_collator.compare(entry, text) > 0) place = i;
    }

    // Inserting the first item would make it current and rewrite the edited text; keep it.
    QLineEdit *edit = m_box->lineEdit();
    const QString edited = edit ? edit->text() : QString();
    const int cursor = edit ? edit->cursorPosition() : 0;
    {
        const QSignalBlocker blocker(m_box);
        m_box->insertItem(place, text);
        m_box->setCurrentIndex(-1);
    }
    if (edit && edit->text() != edited) {
        const QSignalBlocker blocker(edit);
        edit->setText(edited);
        edit->setCursorPosition(cursor);
    }
    return true;
}

QStringList SearchHistory::entries() const
{
    QStringList list;
    for (int i = 0; i < m_box->count(); ++i) list << m_box->itemText(i);
    return list;
}

void SearchHistory::placePopup()
{
    // The drop-down is the window that holds the list, sized by the box for the list and the
    // strip of the grip under it.
    QWidget *popup = m_box->view()->window();
    QRect frame = popup->geometry();
    const QSize size = m_userSize.isValid() ? m_userSize : frame.size();
    // A drop-down that opened above the box grows upwards, away from the box.
    const bool above = frame.center().y() < m_box->mapToGlobal(m_box->rect().center()).y();
    if (above) {
        frame.setTop(frame.bottom() + 1 - size.height());
        frame.setWidth(size.width());
    } else {
        frame.setSize(size);
    }
    popup->setGeometry(frame);
}

}  // namespace kavrion
