// Benchmarks of the catalogue core over generated catalogues of 20 thousand, one million and ten
// million articles (generated once into the benchmark cache, seed 1).
//
//   kavrion_bench [--benchmark_filter=REGEX]
//
// Loads count every byte the first load made resident (the tables and the article file's bytes
// they point into), per article and as a ratio to the size of tdm.txt.

#include "bench/BenchSupport.h"

#include "catalogue/FileBuffer.h"
#include "catalogue/FilterExpression.h"
#include "catalogue/NumberList.h"
#include "catalogue/ReportLayout.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace kavrion;

namespace {

constexpr std::int64_t k20k = 20000;
constexpr std::int64_t k1M = 1000000;
constexpr std::int64_t k10M = 10000000;

// One loaded catalogue per size, kept for every benchmark that only reads it.
TDatas &loaded(std::int64_t articles)
{
    static std::map<std::int64_t, std::unique_ptr<TDatas>> cache;
    auto &slot = cache[articles];
    if (!slot) {
        slot = std::make_unique<TDatas>();
        slot->LoadData(catalogueFolder(static_cast<std::size_t>(articles)));
    }
    return *slot;
}

void BM_Load(benchmark::State &state)
{
    const std::string folder = catalogueFolder(static_cast<std::size_t>(state.range(0)));
    const auto fileBytes = std::filesystem::file_size(std::filesystem::path(folder) / "tdm.txt");
    double resident = -1;
    std::size_t articles = 0;
    for (auto _ : state) {
        const MemoryUse before = MemoryUse::now();
        auto datas = std::make_unique<TDatas>();
        datas->LoadData(folder);
        const MemoryUse after = MemoryUse::now();
        articles = datas->tdm.size();
        // Only the first load meets fresh memory; later ones reuse what the previous one freed.
        if (resident < 0) {
            resident = double(after.anonBytes + after.fileBytes) - double(before.anonBytes + before.fileBytes);
        }
        benchmark::DoNotOptimize(datas->tdm.size());
        state.PauseTiming();
        datas.reset();  // freeing ten million records is not part of the load
        state.ResumeTiming();
    }
    state.counters["articles"] = double(articles);
    state.counters["resident_bytes_per_article"] = articles ? resident / double(articles) : 0;
    state.counters["resident_vs_tdm_txt"] = resident / double(fileBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}
BENCHMARK(BM_Load)->Arg(k20k)->Arg(k1M)->Arg(k10M)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// The series list filled as a load fills it, from titles in the article file: every article a
// series of its own (range 1 = 1), or the parts of series of ten, each number given ten times.
void BM_RegisterSeries(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::size_t partsEach = static_cast<std::size_t>(state.range(1));
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += "Partie unique de la s\xE9rie " + std::to_string(i) + '\n';
    const auto file = FileBuffer::fromBytes(bytes);
    std::vector<std::string_view> titles;
    for (std::size_t at = 0; at < file->bytes().size();) {
        const std::size_t end = file->bytes().find('\n', at);
        titles.push_back(file->bytes().substr(at, end - at));
        at = end + 1;
    }
    for (auto _ : state) {
        NumberList list;
        list.holdBuffer(file);
        for (std::size_t i = 0; i < count; ++i) list.addUnique(titles[i], static_cast<std::int32_t>(1 + i / partsEach));
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_RegisterSeries)->Args({k1M, 1})->Args({k1M, 10})->Unit(benchmark::kMillisecond)->UseRealTime();

// The filter switched on with an expression, then the record count, as the status bar does.
void filterBench(benchmark::State &state, const std::string &expression)
{
    ArticleTable &tdm = loaded(state.range(0)).tdm;
    std::size_t count = 0;
    for (auto _ : state) {
        tdm.setFiltered(false);
        tdm.setFilter(expression);
        tdm.setFiltered(true);
        count = tdm.RecordCount();
        benchmark::DoNotOptimize(count);
    }
    tdm.setFiltered(false);
    state.counters["selected"] = double(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tdm.size()));
}

// A series number that the catalogue uses: that of its first article in a series.
std::string firstSeries(std::int64_t articles)
{
    const ArticleTable &tdm = loaded(articles).tdm;
    for (std::size_t r = 0; r < tdm.size(); ++r) {
        if (tdm.hasSerie(r)) return std::to_string(*tdm.serie(r));
    }
    return "0";
}

void BM_FilterContains(benchmark::State &s)
{
    filterBench(s, "Description like '*ampli*'");
}
void BM_FilterStartsWith(benchmark::State &s)
{
    filterBench(s, "Description like 'ampli*'");
}
void BM_FilterEquals(benchmark::State &s)
{
    filterBench(s, "Description = 'courrier des lecteurs'");
}
void BM_FilterContainsAccent(benchmark::State &s)
{
    filterBench(s, "Description like '*\xE9lectronique*'");
}
void BM_FilterSetPattern(benchmark::State &s)
{
    filterBench(s, "Description like '*ampli[!f]*'");
}
void BM_FilterRubrique(benchmark::State &s)
{
    filterBench(s, "Rubrique=3");
}
void BM_FilterYearMonth(benchmark::State &s)
{
    filterBench(s, "Year=1998 and Month=3");
}
void BM_FilterAllFour(benchmark::State &s)
{
    filterBench(s, "Description like '*ampli*' and Rubrique=3 and Year=1998 and Month=3");
}
void BM_FilterSerie(benchmark::State &s)
{
    filterBench(s, "Serie=" + firstSeries(s.range(0)));
}

#define KAVRION_FILTER_BENCH(name) \
    BENCHMARK(name)->Arg(k20k)->Arg(k1M)->Arg(k10M)->Unit(benchmark::kMillisecond)->UseRealTime()
KAVRION_FILTER_BENCH(BM_FilterContains);
KAVRION_FILTER_BENCH(BM_FilterStartsWith);
KAVRION_FILTER_BENCH(BM_FilterEquals);
KAVRION_FILTER_BENCH(BM_FilterContainsAccent);
KAVRION_FILTER_BENCH(BM_FilterSetPattern);
KAVRION_FILTER_BENCH(BM_FilterRubrique);
KAVRION_FILTER_BENCH(BM_FilterYearMonth);
KAVRION_FILTER_BENCH(BM_FilterAllFour);
KAVRION_FILTER_BENCH(BM_FilterSerie);

// Reading a filter whose pattern holds ten thousand characters, the longest the tests load:
// the parse prepares a search for the pattern's longest plain piece, so its cost must grow with
// the pattern's length, not with its square.
void BM_ParseLongPattern(benchmark::State &state)
{
    std::string piece;
    for (std::int64_t i = 0; piece.size() < static_cast<std::size_t>(state.range(0)); ++i) {
        piece += "amplificateur ";
    }
    piece.resize(static_cast<std::size_t>(state.range(0)));
    const std::string expression = "Description like '*" + piece + "*'";
    for (auto _ : state) {
        benchmark::DoNotOptimize(FilterExpression::parse(expression));
    }
}
BENCHMARK(BM_ParseLongPattern)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The record count of an active filter, read again as the status bar and the export do.
void BM_RecordCount(benchmark::State &state)
{
    ArticleTable &tdm = loaded(state.range(0)).tdm;
    tdm.setFiltered(false);
    tdm.setFilter("Description like '*ampli*'");
    tdm.setFiltered(true);
    for (auto _ : state) benchmark::DoNotOptimize(tdm.RecordCount());
    tdm.setFiltered(false);
}
BENCHMARK(BM_RecordCount)->Arg(k1M)->Arg(k10M);

// First to last through the selection with the cursor, reading what a grid row shows.
void walkBench(benchmark::State &state, const std::string &expression)
{
    ArticleTable &tdm = loaded(state.range(0)).tdm;
    std::size_t visited = 0;
    for (auto _ : state) visited = walkSelection(tdm, expression);
    tdm.setFiltered(false);
    state.counters["visited"] = double(visited);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * visited));
}
void BM_WalkAll(benchmark::State &s)
{
    walkBench(s, "");
}
void BM_WalkContains(benchmark::State &s)
{
    walkBench(s, "Description like '*ampli*'");
}
BENCHMARK(BM_WalkAll)->Arg(k1M)->Arg(k10M)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkContains)->Arg(k1M)->Arg(k10M)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole export: width pass and writing, to a file of the benchmark cache.
void exportBench(benchmark::State &state, const std::string &expression)
{
    TDatas &datas = loaded(state.range(0));
    const std::string file = std::string(KAVRION_BENCH_CACHE) + "/export-bench.txt";
    std::size_t written = 0;
    for (auto _ : state) written = exportSelection(datas, expression, file);
    datas.tdm.setFiltered(false);
    state.counters["articles"] = double(written);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
    std::filesystem::remove(file);
}
void BM_ExportAll(benchmark::State &s)
{
    exportBench(s, "");
}
void BM_ExportContains(benchmark::State &s)
{
    exportBench(s, "Description like '*ampli*'");
}
BENCHMARK(BM_ExportAll)->Arg(k20k)->Arg(k1M)->Arg(k10M)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportContains)->Arg(k1M)->Arg(k10M)->Unit(benchmark::kMillisecond)->UseRealTime();

// Report pagination: the page count, then one page laid out with every text it prints, as the
// preview does for the page it shows (here the last one, which needs nothing before it).
void BM_ReportLastPage(benchmark::State &state)
{
    ArticleTable &tdm = loaded(state.range(0)).tdm;
    const ReportTexts texts{"Ruvuv edi Zirireva Vovedod", "1000000 articles        Tous les \xE9l\xE9ments"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const ReportLayout layout(tdm.RecordCount());
        const ReportPage page = layout.page(layout.pageCount() - 1);
        for (const PlacedElement &placed : layout.place(page)) {
            bytes += ReportLayout::text(placed, tdm, texts, page.number).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_ReportLastPage)->Arg(k20k)->Arg(k1M)->Arg(k10M);

// Every page of a one-million-article selection, as printing it all does.
void BM_ReportAllPages(benchmark::State &state)
{
    ArticleTable &tdm = loaded(state.range(0)).tdm;
    const ReportTexts texts{"Ruvuv edi Zirireva Vovedod", "1000000 articles        Tous les \xE9l\xE9ments"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const ReportLayout layout(tdm.RecordCount());
        for (std::size_t p = 0; p < layout.pageCount(); ++p) {
            const ReportPage page = layout.page(p);
            for (const PlacedElement &placed : layout.place(page)) {
                bytes += ReportLayout::text(placed, tdm, texts, page.number).size();
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["pages"] = double(ReportLayout(tdm.RecordCount()).pageCount());
}
BENCHMARK(BM_ReportAllPages)->Arg(k20k)->Arg(k1M)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
