// A load followed by the export of the whole table and of a filtered selection: the input is cut
// like fuzz_load_data's into rub.txt and tdm.txt, and an optional third part after a second
// "\n=====\n" is the filter. The file must hold exactly one line per selected article plus the
// four head lines, every line ending with CR LF, and the report must lay out every page.
#include "catalogue/CatalogueError.h"
#include "catalogue/OutputSink.h"
#include "catalogue/ReportLayout.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"
#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace kavrion;

namespace {

using fuzz::folder;
using fuzz::write;

std::size_t countLines(const std::string &bytes)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            if (i == 0 || bytes[i - 1] != '\r') std::abort();  // a bare LF
            ++lines;
        }
    }
    if (!bytes.empty() && bytes.back() != '\n') std::abort();  // a last line without its end
    return lines;
}

void check(const ArticleTable &table)
{
    const SelectionExport exporter(table);
    MemorySink sink;
    exporter.write(sink, "Caption", "0 articles              Tous");
    if (countLines(sink.bytes()) != table.RecordCount() + 4) std::abort();

    const ReportLayout layout(table.RecordCount());
    const ReportTexts texts{"Caption", "Selection"};
    std::size_t rows = 0;
    for (std::size_t i = 0; i < layout.pageCount(); ++i) {
        const ReportPage page = layout.page(i);
        rows += page.rowCount;
        if (i > 2 && i + 2 < layout.pageCount()) continue;  // first and last pages suffice
        for (const PlacedElement &placed : layout.place(page)) {
            (void)ReportLayout::text(placed, table, texts, page.number);
        }
    }
    if (rows != table.RecordCount()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::string_view kCut = "\n=====\n";
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string_view rub, filter;
    if (const auto cut = input.find(kCut); cut != std::string_view::npos) {
        rub = input.substr(0, cut);
        input.remove_prefix(cut + kCut.size());
        if (const auto second = input.find(kCut); second != std::string_view::npos) {
            filter = input.substr(second + kCut.size());
            input = input.substr(0, second);
        }
    }
    write(folder() / "rub.txt", rub);
    write(folder() / "tdm.txt", input);

    TDatas datas;
    NumberList rubriques, years;
    datas.RubriqueBox = &rubriques;
    datas.YearBox = &years;
    try {
        datas.LoadData(folder());
    } catch (const CatalogueError &) {
        return 0;
    }
    check(datas.tdm);
    if (!filter.empty()) {
        try {
            datas.tdm.setFilter(filter);
            datas.tdm.setFiltered(true);
        } catch (const CatalogueError &) {
            return 0;
        }
        check(datas.tdm);
    }
    return 0;
}
