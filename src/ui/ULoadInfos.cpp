#include "ui/ULoadInfos.h"

#include "catalogue/Cp1252.h"
#include "ui/FormMetrics.h"
#include "ui/Gauge.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

TFLoadInfo *FLoadInfo = nullptr;

namespace {
constexpr QSize OuterSize{691, 663};
// Lines can arrive by thousands: the memo is painted at most this often while they do.
constexpr qint64 MemoPaintIntervalMs = 100;
}  // namespace

TFLoadInfo::TFLoadInfo(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FLoadInfo"));
    setAccessibleName(QStringLiteral("Rapport de chargement"));
    setWindowTitle(QStringLiteral("Chargement en cours ..."));
    setFont(FormMetrics::formFont());
    resize(FormMetrics::clientSizeFor(OuterSize));
    // Closing it only hides it, and an open report does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Lignes du rapport de chargement"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Gauge1 = new Gauge(this);
    Gauge1->setFixedHeight(23);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Gauge1);
}

void TFLoadInfo::clear()
{
    Memo1->clear();
    paintMemoIfDue();
}

void TFLoadInfo::show()
{
    QWidget::show();
    raise();
    activateWindow();
    // Painted at once: the loader shows the window while the event loop is not running.
    repaint();
    m_sinceMemoPaint.start();
}

void TFLoadInfo::appendLine(std::string_view line)
{
    const QString text = QString::fromUtf8(Cp1252::toUtf8(line));
    // The report is not an edit of the user's: it is kept out of the undo history, which would
    // otherwise hold a copy of every line.
    QTextDocument *document = Memo1->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    Memo1->appendPlainText(text);
    document->setUndoRedoEnabled(undo);
    paintMemoIfDue();
}

void TFLoadInfo::setProgress(std::int32_t value)
{
    Gauge1->setProgress(value);
}

void TFLoadInfo::setMaxValue(std::int32_t value)
{
    Gauge1->setMaxValue(value);
}

void TFLoadInfo::advance()
{
    Gauge1->addProgress(1);
    paintMemoIfDue();
}

void TFLoadInfo::hide()
{
    QWidget::hide();
}

void TFLoadInfo::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // Centred on the desktop the first time; afterwards it stays where the user puts it.
        m_placed = true;
        if (const QScreen *desktop = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            move(area.center() - QPoint(OuterSize.width() / 2, OuterSize.height() / 2));
        }
    }
    QWidget::showEvent(event);
}

void TFLoadInfo::paintMemoIfDue()
{
    if (!isVisible()) return;
    if (m_sinceMemoPaint.isValid() && m_sinceMemoPaint.elapsed() < MemoPaintIntervalMs) return;
    Memo1->viewport()->repaint();
    Memo1->verticalScrollBar()->repaint();
    m_sinceMemoPaint.start();
}
