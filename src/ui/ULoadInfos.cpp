#include "ui/ULoadInfos.h"

#include "catalogue/Cp1252.h"
#include "ui/FormMetrics.h"
#include "ui/Gauge.h"
#include "ui/WindowExposure.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr QSize OuterSize{691, 663};
constexpr qint64 FlushIntervalMs = 100;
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
    m_pendingLines.clear();
    m_memoHasLine = false;
    Memo1->clear();
    if (isVisible()) Memo1->viewport()->repaint();
}

void TFLoadInfo::show()
{
    flushLines();
    // Painted at once: the loader shows the window while the event loop is not running.
    showAndPaintNow(this);
    raise();
    activateWindow();
}

void TFLoadInfo::appendLine(std::string_view line)
{
    m_pendingLines << QString::fromUtf8(Cp1252::toUtf8(line));
    if (!m_flushQueued) {
        // Whatever is still waiting when the event loop runs again (after a load that stopped at
        // an error, say) is written then.
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &TFLoadInfo::flushLines, Qt::QueuedConnection);
    }
    flushLinesIfDue();
}

void TFLoadInfo::setProgress(std::int32_t value)
{
    // The lines written so far are painted with the gauge, at most every tenth of a second.
    if (!m_pendingLines.isEmpty()) flushLinesIfDue();
    Gauge1->setProgress(value);
}

void TFLoadInfo::setMaxValue(std::int32_t value)
{
    // The lines written so far are painted with the gauge, at most every tenth of a second.
    if (!m_pendingLines.isEmpty()) flushLinesIfDue();
    Gauge1->setMaxValue(value);
}

void TFLoadInfo::advance()
{
    // The lines written so far are painted with the gauge, at most every tenth of a second.
    if (!m_pendingLines.isEmpty()) flushLinesIfDue();
    Gauge1->addProgress(1);
}

void TFLoadInfo::hide()
{
    flushLines();
    QWidget::hide();
}

void TFLoadInfo::flushLines()
{
    m_flushQueued = false;
    m_sinceFlush.start();
    if (m_pendingLines.isEmpty()) return;
    QTextDocument *document = Memo1->document();
    // The report is not an edit of the user's: it is kept out of the undo history, which would
    // otherwise hold a copy of every line.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // Each line is a paragraph of its own, an empty first line included.
    if (m_memoHasLine || !document->isEmpty()) cursor.insertBlock();
    cursor.insertText(m_pendingLines.join(QLatin1Char('\n')));
    m_pendingLines.clear();
    m_memoHasLine = true;
    document->setUndoRedoEnabled(undo);
    // Keeps the last line in view, as the lines come.
    QScrollBar *bar = Memo1->verticalScrollBar();
    bar->setValue(bar->maximum());
    if (isVisible()) {
        Memo1->viewport()->repaint();
        bar->repaint();
    }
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

void TFLoadInfo::flushLinesIfDue()
{
    if (m_sinceFlush.isValid() && m_sinceFlush.elapsed() < FlushIntervalMs) return;
    flushLines();
}
