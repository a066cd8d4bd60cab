#include "ui/dialogs/NoticeBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A line runs as long as a message box lets it before it is wrapped, and the box is wide
    // enough for its title.
    int longest = qMax(500, fontMetrics().averageCharWidth() * 60);
    // On a small screen, or at a large scale, a line is no wider than the screen leaves room for.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        longest = qMax(200, qMin(longest, screen->availableGeometry().width() - 80));
    if (m_text->sizeHint().width() > longest) {
        m_text->setWordWrap(true);
        m_text->setFixedWidth(longest);
    }
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 50;
    // Never narrower than a wrapped text's width: the box takes the text's least width.
    m_text->setMinimumWidth(qMax(m_text->minimumWidth(), qMin(longest, titleWidth)));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setAccessibleName(ok->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

QString NoticeBox::text() const
{
    return m_text->text();
}

}  // namespace kavrion
