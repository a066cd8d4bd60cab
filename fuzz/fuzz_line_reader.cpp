// Lines and fields of an input file: the reader, the line count and the field splitter must agree
// with each other and with the rules written out plainly, and never read outside the buffer.
#include "catalogue/LineReader.h"
#include "catalogue/UDatas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    static TDatas datas;
    LineReader reader(bytes);
    std::string_view line;
    std::size_t lines = 0;
    std::string joined;
    while (reader.next(line)) {
        ++lines;
        if (line.find('\r') != std::string_view::npos) std::abort();
        if (line.starts_with('\x1A')) std::abort();
        if (lines > 1) joined += '\n';
        joined.append(line);

        datas.SplitLine(line);
        if (datas.FieldCount < 0 || datas.FieldCount > 9) std::abort();
        for (int i = datas.FieldCount; i < 9; ++i) {
            if (!datas.LineFields[static_cast<std::size_t>(i)].empty()) std::abort();
        }
        // Fewer than nine fields: the fields joined by tabs give the line back, but for a
        // trailing tab; a line without a tab has no field.
        const bool hasTab = line.find('\t') != std::string_view::npos;
        if (!hasTab && datas.FieldCount != 0) std::abort();
        if (hasTab && datas.FieldCount < 9) {
            std::string fields;
            for (int i = 0; i < datas.FieldCount; ++i) {
                if (i > 0) fields += '\t';
                fields.append(datas.LineFields[static_cast<std::size_t>(i)]);
            }
            if (line != fields && line != fields + '\t') std::abort();
        }
    }
    if (lines != LineReader::countLines(bytes)) std::abort();

    // The lines are the pieces between line feeds in front of the end of the file, without their
    // CRs; a final line feed opens no further line.
    const std::string_view readable = LineReader::readable(bytes);
    std::string expected;
    std::size_t pieces = 0;
    for (std::size_t from = 0; from < readable.size();) {
        const std::size_t lf = std::min(readable.find('\n', from), readable.size());
        if (pieces++ > 0) expected += '\n';
        for (char c : readable.substr(from, lf - from)) {
            if (c != '\r') expected += c;
        }
        from = lf + 1;
    }
    if (pieces != lines || joined != expected) std::abort();
    if (expected.starts_with('\x1A') || expected.find("\n\x1A") != std::string::npos) std::abort();
    return 0;
}
