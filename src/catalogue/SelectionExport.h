#pragma once

#include "catalogue/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kavrion {

class ArticleTable;
class BufferedWriter;
class OutputSink;

// Column widths of the export: the longest text of the column plus two blanks, or 0 when every
// text of the column is empty.
struct ExportWidths {
    std::uint8_t description = 0;
    std::uint8_t rubrique = 0;

    // A defaulted comparison takes its operands by reference.
    // clazy:excludeall=function-args-by-value
    friend bool operator==(const ExportWidths &, const ExportWidths &) = default;
};

// The selection line shared by the export file and the report: panel 0 padded to 24 characters,
// then panel 1.
std::string selectionLine(std::string_view panel0, std::string_view panel1);
inline constexpr std::uint8_t kSelectionLinePad = 24;

// Writes the article table's selection as a plain-text file with aligned columns:
//   caption, " ", selection line, " ", then one line per selected article in table order with
//   title, rubrique, month name, year and page.
// Every line ends with CR LF; the bytes are those of the tables, without any conversion.
class SelectionExport {
public:
    static constexpr std::uint8_t kMonthWidth = 12;
    static constexpr std::uint8_t kYearWidth = 6;

    // Runs the width pass over the selection as it is now.
    explicit SelectionExport(const ArticleTable &table);

    const ExportWidths &widths() const { return m_widths; }

    // Writes the whole file through a buffer into the sink and closes it. The sink's errors
    // propagate; what reached the sink before stays there.
    void write(OutputSink &sink, std::string_view caption, std::string_view selectionLine) const;

    // Writes the file as above and replaces any file of that name only once it is whole (see
    // FileSink). Throws FileError, or SaveTargetError for a target that is not a regular file or
    // that is one of the guarded files.
    void writeFile(const std::filesystem::path &path, std::string_view caption, std::string_view selectionLine,
                   std::span<const GuardedFile> guarded = {}) const;

    // The article line of one record, without its line ending, appended to `out`.
    void appendArticleLine(std::string &out, std::size_t record) const;

    static ExportWidths measure(const ArticleTable &table);

private:
    const ArticleTable &m_table;
    ExportWidths m_widths;
};

}  // namespace kavrion
