#include "ui/SearchHistory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QVBoxLayout>

SearchHistory::SearchHistory(QComboBox *box)
    : QObject(box), m_box(box), m_collator(QLocale(QLocale::French, QLocale::France))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a typed "am" into "ampli" on Enter; the search text stays as
    // typed, and the history is offered by the drop-down list only.
    m_box->setCompleter(nullptr);

    // The drop-down's frame is a window of its own; a grip in its corner resizes it.
    m_popup = m_box->view()->parentWidget();
    if (m_popup && m_popup->layout()) {
        m_grip = new QSizeGrip(m_popup);
        m_grip->setObjectName(QStringLiteral("SearchHistoryGrip"));
        m_popup->layout()->addWidget(m_grip);
        m_popup->layout()->setAlignment(m_grip, Qt::AlignRight | Qt::AlignBottom);
        m_popup->installEventFilter(this);
        m_grip->installEventFilter(this);
    }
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

bool SearchHistory::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grip) {
        if (event->type() == QEvent::MouseButtonPress) m_dragging = true;
        if (event->type() == QEvent::MouseButtonRelease) m_dragging = false;
    } else if (watched == m_popup) {
        // The box places its drop-down before every show; the user's size then wins.
        if (event->type() == QEvent::Show && m_userSize.isValid()) {
            m_popup->resize(m_userSize);
        } else if (event->type() == QEvent::Resize && m_dragging) {
            m_userSize = m_popup->size();
        }
    }
    return QObject::eventFilter(watched, event);
}
