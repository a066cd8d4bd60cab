#include "ui/windows/ULoadInfos.h"

#include "catalogue/TextCut.h"
#include "ui/model/Cp1252Text.h"
#include "ui/widgets/FormMetrics.h"
#include "ui/windows/Gauge.h"
#include "ui/model/ShownText.h"
#include "ui/widgets/ScreenPlacement.h"
#include "ui/widgets/WindowExposure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace kavrion {

namespace {
constexpr QSize kOuterSize{691, 663};
constexpr qint64 kFlushIntervalMs = 100;
constexpr qint64 kPageShowIntervalMs = 1000;
constexpr unsigned kClockEveryLines = 64;
// A page of the report in Memo1 holds at most TFLoadInfo::kPageLines lines, and about so many
// characters shown.
constexpr std::size_t kPageCharacters = 4000000;

std::size_t decimalDigits(std::uint64_t value)
{
    std::size_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

// Marks a paragraph of Memo1 that shows a report line cut.
class CutLine : public QTextBlockUserData {
public:
    explicit CutLine(std::size_t index) : line(index) {}
    const std::size_t line;
};

// Memo1: copying takes a cut line whole when the selection holds all of its paragraph, as the
// window wrote it; a part of the shown text, or a paragraph the user has changed, copies as
// shown.
class ReportMemo : public QPlainTextEdit {
public:
    ReportMemo(QWidget *parent, const ReportLines &lines) : QPlainTextEdit(parent), m_lines(lines) {}

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        const QTextCursor cursor = textCursor();
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        QTextBlock block = document()->findBlock(start);
        bool whole = false;
        QString text;
        for (; block.isValid() && block.position() <= end; block = block.next()) {
            const int blockEnd = block.position() + block.length() - 1;
            const int from = std::max(start, block.position()) - block.position();
            const int to = std::min(end, blockEnd) - block.position();
            const auto *cut = static_cast<const CutLine *>(block.userData());
            const bool all = from == 0 && to == block.length() - 1;
            if (cut && all && cut->line < m_lines.size() && block.text() == shownLine(cut->line)) {
                text += fromCp1252(m_lines.line(cut->line));
                whole = true;
            } else {
                const QString shown = block.text();
                text += QStringView(shown).mid(from, to - from);
            }
            if (end > blockEnd) text += QLatin1Char('\n');
        }
        if (!whole) return QPlainTextEdit::createMimeDataFromSelection();
        auto *data = new QMimeData;
        data->setText(text);
        return data;
    }

private:
    QString shownLine(std::size_t index) const
    {
        return shownText(m_lines.line(index, TextCut::kShownWhole), m_lines.length(index));
    }

    const ReportLines &m_lines;
};

}  // namespace

TFLoadInfo::TFLoadInfo(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FLoadInfo"));
    setAccessibleName(QStringLiteral("Rapport de chargement"));
    setWindowTitle(QStringLiteral("Chargement en cours ..."));
    setFont(FormMetrics::formFont());
    // Centred on the desktop the first time; afterwards it stays where the user puts it.
    placeOnFirstShow(*this, WindowDesign{kOuterSize, std::nullopt});
    // Closing it only hides it, and an open report does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Escape closes it, as it closes the program's dialogs.
    auto *closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    closeKey->setObjectName(QStringLiteral("CloseOnEscape"));

    m_memo = new ReportMemo(this, m_lines);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("Lignes du rapport de chargement"));
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_memo->document(), &QTextDocument::contentsChange, this, [this] {
        if (!m_filling) m_pageEdited = true;
    });

    m_pageBar = new QWidget(this);
    m_pageBar->setObjectName(QStringLiteral("PageBar"));
    m_pageLabel = new QLabel(m_pageBar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_pageScroll = new QScrollBar(Qt::Horizontal, m_pageBar);
    m_pageScroll->setObjectName(QStringLiteral("PageScroll"));
    m_pageScroll->setAccessibleName(QStringLiteral("Page du rapport"));
    m_pageScroll->setPageStep(1);
    auto *barLayout = new QHBoxLayout(m_pageBar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->addWidget(m_pageLabel);
    barLayout->addWidget(m_pageScroll, 1);
    m_pageBar->hide();
    connect(m_pageScroll, &QScrollBar::valueChanged, this, [this](int page) {
        if (!m_filling && page >= 0) showPage(static_cast<std::size_t>(page));
    });

    m_gauge = new Gauge(this);
    m_gauge->setFixedHeight(23);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_memo, 1);
    layout->addWidget(m_pageBar);
    layout->addWidget(m_gauge);
}

void TFLoadInfo::clear()
{
    m_lines.clear();
    m_pageStarts.clear();
    m_lastPageCharacters = 0;
    m_editedPages.clear();
    m_page = 0;
    m_memoEnd = 0;
    m_memoHasLine = false;
    m_filling = true;
    m_memo->clear();
    m_filling = false;
    m_pageEdited = false;
    updatePageBar();
    if (isVisible()) m_memo->viewport()->repaint();
}

void TFLoadInfo::show()
{
    flushLines();
    // Painted at once: the loader shows the window while the event loop is not running.
    showAndPaintNow(this);
    raise();
    activateWindow();
}

inline void TFLoadInfo::placeLine(std::size_t index, std::size_t length)
{
    // A new page starts when the last one is full; a page holds at least one line.
    const std::size_t shown = std::min(length, TextCut::kShownWhole + 64) + 1;
    if (m_pageStarts.empty()) {
        m_pageStarts.push_back(0);
    } else if (index - m_pageStarts.back() >= kPageLines ||
               (index > m_pageStarts.back() && m_lastPageCharacters + shown > kPageCharacters)) {
        m_pageStarts.push_back(index);
        m_lastPageCharacters = 0;
    }
    m_lastPageCharacters += shown;
}

inline void TFLoadInfo::flushLinesIfDue()
{
    // The clock is read every so many lines only: a load may write millions.
    if (m_sinceFlush.isValid()) {
        if (++m_linesSinceClock < kClockEveryLines) return;
        m_linesSinceClock = 0;
        if (m_sinceFlush.elapsed() < kFlushIntervalMs) return;
    }
    writeLines(false);
}

inline void TFLoadInfo::lineAppended()
{
    // Whatever is still waiting when the event loop runs again (after a load that stopped at an
    // error, say) is written then.
    m_flushLater.request();
    flushLinesIfDue();
}

void TFLoadInfo::appendLine(std::string_view line)
{
    placeLine(m_lines.size(), line.size());
    m_lines.append(line);
    lineAppended();
}

void TFLoadInfo::appendQuotingLine(std::string_view head, std::string_view quoted, std::string_view tail,
                                   const std::shared_ptr<const FileBuffer> &source)
{
    placeLine(m_lines.size(), head.size() + quoted.size() + tail.size());
    m_lines.append(head, quoted, tail, source);
    lineAppended();
}

void TFLoadInfo::appendNumberedLines(std::string_view before, std::uint64_t first, std::string_view after,
                                     std::uint64_t count)
{
    if (count == 0) return;
    // Each line still finds its page; its number gains a digit only where it ends in 0.
    const std::size_t index = m_lines.size();
    const std::size_t fixed = before.size() + after.size();
    std::size_t digits = decimalDigits(first);
    for (std::uint64_t i = 0; i < count; ++i) {
        if ((first + i) % 10 == 0) digits = decimalDigits(first + i);
        placeLine(index + i, fixed + digits);
    }
    m_lines.appendNumbered(before, first, after, count);
    lineAppended();
}

void TFLoadInfo::setProgress(std::int32_t value)
{
    // The lines written so far are painted with the gauge, at most every tenth of a second.
    if (m_memoEnd < m_lines.size()) flushLinesIfDue();
    m_gauge->setProgress(value);
}

void TFLoadInfo::setMaxValue(std::int32_t value)
{
    // The lines written so far are painted with the gauge, at most every tenth of a second.
    if (m_memoEnd < m_lines.size()) flushLinesIfDue();
    m_gauge->setMaxValue(value);
}

void TFLoadInfo::advance()
{
    // The lines written so far are painted with the gauge, at most every tenth of a second.
    if (m_memoEnd < m_lines.size()) flushLinesIfDue();
    m_gauge->addProgress(1);
}

void TFLoadInfo::hide()
{
    flushLines();
    QWidget::hide();
}

void TFLoadInfo::flushLines()
{
    writeLines(true);
}

void TFLoadInfo::writeLines(bool always)
{
    m_sinceFlush.start();
    if (m_memoEnd >= m_lines.size()) return;
    // New lines are shown on the last page, as they come. While pages fill faster than they can
    // be shown, a new page is shown at most once a second, and the last one at the end.
    const std::size_t last = m_pageStarts.size() - 1;
    if (m_page != last) {
        if (!always && m_sincePageShown.isValid() && m_sincePageShown.elapsed() < kPageShowIntervalMs) return;
        m_sincePageShown.start();
        showPage(last);
    } else {
        appendToMemo(m_memoEnd, m_lines.size());
        updatePageBar();
    }
    // Keeps the last line in view, as the lines come.
    QScrollBar *bar = m_memo->verticalScrollBar();
    bar->setValue(bar->maximum());
    if (isVisible()) {
        m_memo->viewport()->repaint();
        bar->repaint();
        if (m_pageBar->isVisible()) m_pageBar->repaint();
    }
}

void TFLoadInfo::showPage(std::size_t page)
{
    if (m_pageStarts.empty()) return;
    page = std::min(page, m_pageStarts.size() - 1);
    if (page == m_page && m_memoEnd >= pageEnd(page)) return;
    // The user's edits stay with their page.
    if (m_pageEdited) m_editedPages[m_page] = m_memo->toPlainText();
    m_page = page;
    m_filling = true;
    QTextDocument *document = m_memo->document();
    document->setUndoRedoEnabled(false);
    m_memo->clear();
    m_memoHasLine = false;
    const auto edited = m_editedPages.find(page);
    if (edited != m_editedPages.end()) {
        m_memo->setPlainText(edited->second);
        m_memoHasLine = true;
        m_memoEnd = pageEnd(page);
    } else {
        m_memoEnd = m_pageStarts[page];
        appendToMemo(m_memoEnd, pageEnd(page));
    }
    document->setUndoRedoEnabled(true);
    m_filling = false;
    m_pageEdited = edited != m_editedPages.end();
    updatePageBar();
    if (isVisible()) m_memo->viewport()->repaint();
}

std::size_t TFLoadInfo::pageEnd(std::size_t page) const
{
    return page + 1 < m_pageStarts.size() ? m_pageStarts[page + 1] : m_lines.size();
}

void TFLoadInfo::appendToMemo(std::size_t from, std::size_t to)
{
    if (from >= to) return;
    const bool wasFilling = m_filling;
    m_filling = true;
    QTextDocument *document = m_memo->document();
    // The report is not an edit of the user's: it is kept out of the undo history, which would
    // otherwise hold a copy of every line.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QString text;
    std::vector<std::size_t> cut;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) text += QLatin1Char('\n');
        const std::size_t length = m_lines.length(i);
        if (TextCut::isCut(length)) cut.push_back(i);
        text += shownText(m_lines.line(i, TextCut::kShownWhole), length);
    }
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // Each line is a paragraph of its own, an empty first line included.
    if (m_memoHasLine || !document->isEmpty()) cursor.insertBlock();
    cursor.insertText(text);
    m_memoHasLine = true;
    // The paragraphs that show a line cut know which line it is, for copying.
    const int firstBlock = document->blockCount() - static_cast<int>(to - from);
    for (const std::size_t i : cut) {
        QTextBlock block = document->findBlockByNumber(firstBlock + static_cast<int>(i - from));
        if (block.isValid()) block.setUserData(new CutLine(i));
    }
    document->setUndoRedoEnabled(undo);
    m_memoEnd = to;
    m_filling = wasFilling;
}

void TFLoadInfo::updatePageBar()
{
    const std::size_t pages = pageCount();
    if (pages > 1) {
        const bool wasFilling = m_filling;
        m_filling = true;
        m_pageScroll->setRange(0, static_cast<int>(std::min<std::size_t>(pages - 1, INT_MAX)));
        m_pageScroll->setValue(static_cast<int>(m_page));
        m_filling = wasFilling;
        m_pageLabel->setText(QStringLiteral("Lignes %1 à %2 sur %3")
                                 .arg(m_pageStarts[m_page] + 1)
                                 .arg(pageEnd(m_page))
                                 .arg(m_lines.size()));
    }
    m_pageBar->setVisible(pages > 1);
}

}  // namespace kavrion
