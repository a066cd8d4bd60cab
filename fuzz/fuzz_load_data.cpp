// A whole load over a pair of files: the input is cut at the first "\n=====\n" into rub.txt and
// tdm.txt. Every fault must end as a report line or a CatalogueError, never as a crash; the report
// window's store, given the lines in parts (quotes in the file's buffer, numbered runs), must read
// them as the loader wrote them, after the data module that read the file is gone.
#include "catalogue/CatalogueError.h"
#include "catalogue/ReportLines.h"
#include "catalogue/UDatas.h"
#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;

namespace {

using fuzz::folder;
using fuzz::write;

class Registry : public SeriesRegistry {
public:
    void readingFile(const std::shared_ptr<const FileBuffer> &file) override
    {
        series.holdBuffer(file);
        torts.holdBuffer(file);
    }
    void AddSerie(std::string_view text, std::int32_t number) override { series.addUnique(text, number); }
    void AddTort(std::string_view text, std::int32_t number) override { torts.addUnique(text, number); }
    NumberList series, torts;
};

// The report kept twice: each line put together, and in the store the report window keeps.
class Reports : public LoadReport {
public:
    void clear() override
    {
        whole.clear();
        stored.clear();
    }
    void show() override {}
    void appendLine(std::string_view line) override
    {
        whole.emplace_back(line);
        stored.append(line);
    }
    void appendQuotingLine(std::string_view head, std::string_view quoted, std::string_view tail,
                           const std::shared_ptr<const FileBuffer> &source) override
    {
        whole.push_back(std::string(head).append(quoted).append(tail));
        stored.append(head, quoted, tail, source);
    }
    void appendNumberedLines(std::string_view before, std::uint64_t first, std::string_view after,
                             std::uint64_t count) override
    {
        for (std::uint64_t i = 0; i < count; ++i)
            whole.push_back(std::string(before).append(std::to_string(first + i)).append(after));
        stored.appendNumbered(before, first, after, count);
    }
    void setProgress(std::int32_t) override {}
    void setMaxValue(std::int32_t) override {}
    void advance() override {}
    void hide() override {}

    std::vector<std::string> whole;
    ReportLines stored;
};

void expectSameReport(const Reports &reports)
{
    if (reports.stored.size() != reports.whole.size()) std::abort();
    for (std::size_t i = 0; i < reports.whole.size(); ++i) {
        if (reports.stored.line(i) != reports.whole[i]) std::abort();
        if (reports.stored.length(i) != reports.whole[i].size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto cut = input.find("\n=====\n");
    write(folder() / "rub.txt", cut == std::string_view::npos ? std::string_view{} : input.substr(0, cut));
    write(folder() / "tdm.txt", cut == std::string_view::npos ? input : input.substr(cut + 7));

    Reports reports;
    {
        TDatas datas;
        Registry registry;
        NumberList rubriques, years;
        datas.RubriqueBox = &rubriques;
        datas.YearBox = &years;
        datas.setSeriesRegistry(&registry);
        datas.setLoadReport(&reports);
        bool loaded = true;
        try {
            datas.LoadData(folder());
        } catch (const CatalogueError &) {
            loaded = false;
        }
        datas.setLoadReport(nullptr);
        if (loaded) {
            if (years.size() > 20000) std::abort();
            for (std::size_t r = 0; r < datas.tdm.size(); ++r) {
                if (datas.tdm.description(r).size() > 250) std::abort();
                (void)datas.tdm.rubriqueAsText(r);
                (void)datas.tdm.monthAsText(r);
            }
        }
    }
    expectSameReport(reports);
    return 0;
}
