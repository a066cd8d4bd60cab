// Lines and fields of an input file: the reader, the line count and the field splitter must agree
// with each other and with the rules written out plainly, passing over empty lines must change
// nothing that is read, and nothing may be read outside the buffer.
#include "catalogue/LineReader.h"
#include "catalogue/UDatas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace kavrion;

namespace {

// The data module's line rule, in reach.
class LineSplitter : public TDatas {
public:
    using TDatas::FieldCount;
    using TDatas::LineFields;
    using TDatas::SplitLine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    static LineSplitter datas;

    // The lines are the pieces between line feeds in front of the end of the file, without their
    // CRs; a final line feed opens no further line.
    const std::string_view readable = LineReader::readable(bytes);
    std::size_t from = 0;
    std::string stripped;

    LineReader reader(bytes);
    std::string_view line;
    std::size_t lines = 0;
    while (reader.next(line)) {
        ++lines;
        if (from >= readable.size()) std::abort();
        const std::size_t lf = std::min(readable.find('\n', from), readable.size());
        const std::string_view piece = readable.substr(from, lf - from);
        from = lf + 1;
        if (piece.find('\r') == std::string_view::npos) {
            if (line != piece) std::abort();
        } else {
            stripped.clear();
            for (char c : piece) {
                if (c != '\r') stripped += c;
            }
            if (line != stripped) std::abort();
        }
        if (line.starts_with('\x1A')) std::abort();

        datas.SplitLine(line);
        const int count = datas.FieldCount;
        if (count < 0 || count > 9) std::abort();
        for (int i = count; i < 9; ++i) {
            if (!datas.LineFields[static_cast<std::size_t>(i)].empty()) std::abort();
        }
        // The fields are the line's texts between tabs, in order; with fewer than nine they use
        // the whole line, but for a trailing tab. A line without a tab has no field.
        const bool hasTab = line.find('\t') != std::string_view::npos;
        if (!hasTab && count != 0) std::abort();
        std::size_t pos = 0;
        for (int i = 0; i < count; ++i) {
            const std::string_view field = datas.LineFields[static_cast<std::size_t>(i)];
            if (field.find('\t') != std::string_view::npos) std::abort();
            if (line.substr(pos, field.size()) != field) std::abort();
            pos += field.size();
            if (pos < line.size()) {
                if (line[pos] != '\t') std::abort();
                ++pos;
            } else if (i != count - 1) {
                std::abort();
            }
        }
        if (hasTab && count < 9 && pos != line.size()) std::abort();
    }
    if (from < readable.size()) std::abort();
    if (lines != LineReader::countLines(bytes)) std::abort();

    // Passing over the empty lines that follow an empty line, as the loader does, leaves the
    // same lines to read.
    LineReader skipping(bytes);
    LineReader plain(bytes);
    LineReader::Tabs tabs;
    const std::size_t most = size > 0 ? data[0] % 8 : 1;
    std::string_view skipped;
    std::string_view read;
    while (skipping.next(skipped, tabs)) {
        if (!plain.next(read) || read != skipped) std::abort();
        if (!skipped.empty()) continue;
        const std::size_t passed = skipping.skipEmptyLines(most);
        if (passed > most) std::abort();
        for (std::size_t i = 0; i < passed; ++i) {
            if (!plain.next(read) || !read.empty()) std::abort();
        }
    }
    if (plain.next(read)) std::abort();
    return 0;
}
