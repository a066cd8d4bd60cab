#include "ui/NoticeBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kavrion {

NoticeBox::NoticeBox(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent), m_text(new QLabel(text, this))
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("MessageBox"));
    setAccessibleName(title);
    setAccessibleDescription(text);
    setModal(true);

    // Messages quote the input, where "<b>" is text, not a tag that would hide itself.
    m_text->setObjectName(QStringLiteral("NoticeText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as a message box lets a line run before it wraps it.
    m_text->setMaximumWidth(qMax(500, fontMetrics().averageCharWidth() * 60));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setAccessibleName(ok->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) * 2);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

QString NoticeBox::text() const
{
    return m_text->text();
}

}  // namespace kavrion
