/*
 * Writes a table's selection as aligned text in two passes: the constructor measures the two
 * columns of varying width, then write pads every article line to those widths. The widths stay as
 * measured, so a selection changed since then may no longer line up. The table is held by
 * reference and must outlive the exporter. writeFile only puts a FileSink under write.
 */
#include "catalogue/SelectionExport.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/OutputSink.h"
#include "catalogue/TextFormat.h"

#include <algorithm>

namespace kavrion {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::uint8_t columnWidth(std::size_t longest)
{
    // A column of empty texts gets no separating blanks either; a longest text of 30 characters
    // gives 32.
    if (longest == 0) return 0;
    // Titles hold at most 250 characters and rubrique names 100, so this stays within a byte;
    // a longer text would still be written whole, only unpadded.
    return static_cast<std::uint8_t>(std::min<std::size_t>(longest + 2, 255));
}

}  // namespace

std::string selectionLine(std::string_view panel0, std::string_view panel1)
{
    std::string line = PadRight(panel0, kSelectionLinePad);
    line.append(panel1);
    return line;
}

SelectionExport::SelectionExport(const ArticleTable &table) : m_table(table), m_widths(measure(table)) {}

ExportWidths SelectionExport::measure(const ArticleTable &table)
{
    std::size_t description = 0;
    std::size_t rubrique = 0;
    table.forEachRecord([&](std::size_t record) {
        description = std::max(description, table.description(record).size());
        rubrique = std::max(rubrique, table.rubriqueAsText(record).size());
    });
    return {columnWidth(description), columnWidth(rubrique)};
}

void SelectionExport::appendArticleLine(std::string &out, std::size_t record) const
{
    appendPadded(out, m_table.description(record), m_widths.description);
    appendPadded(out, m_table.rubriqueAsText(record), m_widths.rubrique);
    appendPadded(out, m_table.monthAsText(record), kMonthWidth);
    const std::size_t yearStart = out.size();
    appendDecimal(out, m_table.year(record));
    const std::size_t yearLength = out.size() - yearStart;
    // The year is written in place, so its length is how much out has grown: 1998 gets two blanks.
    // The test keeps the unsigned subtraction from wrapping on a year of more than six characters.
    if (yearLength < kYearWidth) out.append(kYearWidth - yearLength, ' ');
    appendDecimal(out, m_table.page(record));
}

void SelectionExport::write(OutputSink &sink, std::string_view caption, std::string_view selectionLine) const
{
    BufferedWriter out(sink);
    std::string line;
    // The separator lines hold one blank each; they are not empty.
    for (std::string_view head : {caption, std::string_view(" "), selectionLine, std::string_view(" ")}) {
        out.write(head);
        out.write(kLineEnd);
    }
    m_table.forEachRecord([&](std::size_t record) {
        line.clear();
        appendArticleLine(line, record);
        line.append(kLineEnd);
        out.write(line);
    });
    // An error thrown by an earlier write skips this close, so it is reached only after the last
    // line.
    out.close();
}

void SelectionExport::writeFile(const std::filesystem::path &path, std::string_view caption,
                                std::string_view selectionLine, std::span<const GuardedFile> guarded) const
{
    FileSink sink(path, guarded);
    write(sink, caption, selectionLine);
}

}  // namespace kavrion
