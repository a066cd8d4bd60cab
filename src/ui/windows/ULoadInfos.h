#pragma once

#include "catalogue/LoadReport.h"
#include "catalogue/ReportLines.h"
#include "ui/model/QueuedCall.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace kavrion {

class Gauge;

// The load report window: the lines that the loader writes while it reads, and its gauge. Shown
// without waiting; it never blocks the main window. The loader drives it through LoadReport while
// the event loop is not running, so every change that must be seen is painted at once.
//
// The report keeps every line whole in little memory; Memo1 holds one page of it (all of it
// unless it runs to more than kPageLines lines or a few million characters), a line longer than
// 10,000 characters shown cut with a mark (ShownText.h). A bar under the memo, shown only for a
// report of several pages, moves between pages; the user's edits of a page are kept with it.
// Copying a cut line whole copies all of its text.
class TFLoadInfo : public QWidget, public LoadReport {
    Q_OBJECT
public:
    explicit TFLoadInfo(QWidget *parent = nullptr);

    // LoadReport. show() also brings the window to the front when it is already on screen; the
    // texts are Windows-1252 bytes.
    void clear() override;
    void show() override;
    void appendLine(std::string_view line) override;
    void appendQuotingLine(std::string_view head, std::string_view quoted, std::string_view tail,
                           const std::shared_ptr<const FileBuffer> &source) override;
    void appendNumberedLines(std::string_view before, std::uint64_t first, std::string_view after,
                             std::uint64_t count) override;
    void setProgress(std::int32_t value) override;
    void setMaxValue(std::int32_t value) override;
    void advance() override;
    void hide() override;

    // Lines arrive by thousands during a load; they reach Memo1 in batches: with a line or a gauge
    // change when a tenth of a second has passed since the last batch, when the window is shown or
    // hidden, and when the event loop runs again. This writes the lines still waiting.
    void flushLines();

    // The most lines a page of the report holds in Memo1.
    static constexpr std::size_t kPageLines = 2000;

    // The report as written, every byte of every line.
    const ReportLines &reportLines() const { return m_lines; }
    // The pages of the report, and the one in Memo1 (0 when the report fits in one).
    std::size_t pageCount() const { return m_pageStarts.empty() ? 1 : m_pageStarts.size(); }
    std::size_t currentPage() const { return m_page; }
    void showPage(std::size_t page);

private:
    // Starts a new page if report line index, of that length, does not fit on the last one, and
    // counts it there.
    void placeLine(std::size_t index, std::size_t length);
    void lineAppended();
    void flushLinesIfDue();
    void writeLines(bool always);
    std::size_t pageEnd(std::size_t page) const;
    void appendToMemo(std::size_t from, std::size_t to);
    void updatePageBar();

    QPlainTextEdit *m_memo = nullptr;  // Memo1
    Gauge *m_gauge = nullptr;          // Gauge1
    ReportLines m_lines;
    std::vector<std::size_t> m_pageStarts;  // first report line of each page
    std::size_t m_lastPageCharacters = 0;
    std::size_t m_page = 0;
    std::size_t m_memoEnd = 0;  // report lines up to here are in Memo1
    bool m_filling = false;     // Memo1 changes by the window, not by the user
    bool m_pageEdited = false;
    std::map<std::size_t, QString> m_editedPages;
    QWidget *m_pageBar = nullptr;
    QScrollBar *m_pageScroll = nullptr;
    QLabel *m_pageLabel = nullptr;
    QueuedCall m_flushLater{this, [this] { flushLines(); }};
    bool m_memoHasLine = false;  // a report line is in Memo1, maybe an empty one
    QElapsedTimer m_sinceFlush;
    QElapsedTimer m_sincePageShown;
    unsigned m_linesSinceClock = 0;
};

}  // namespace kavrion
