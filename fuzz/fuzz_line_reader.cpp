// Lines and fields of an input file: the reader, the line count and the field splitter must agree
// and never read outside the buffer.
#include "catalogue/LineReader.h"
#include "catalogue/UDatas.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    static TDatas datas;
    LineReader reader(bytes);
    std::string_view line;
    std::size_t lines = 0;
    while (reader.next(line)) {
        ++lines;
        if (line.find('\r') != std::string_view::npos) std::abort();
        datas.SplitLine(line);
        if (datas.FieldCount < 0 || datas.FieldCount > 9) std::abort();
        for (int i = datas.FieldCount; i < 9; ++i) {
            if (!datas.LineFields[i].empty()) std::abort();
        }
    }
    if (lines != LineReader::countLines(bytes)) std::abort();
    return 0;
}
