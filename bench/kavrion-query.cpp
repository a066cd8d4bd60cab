// kavrion-query: times the catalogue core on a folder holding rub.txt and tdm.txt, for the
// side-by-side comparison script. Every step is repeated and its median printed, in
// milliseconds, one "name<TAB>value" line per measure, each step's wall time and then its CPU time.
//
//   kavrion-query FOLDER [--repeat R] [--filter EXPR]... [--walk EXPR] [--export EXPR FILE]
//
// The load runs R times, each into a fresh data module; the filters, walks and exports run R
// times over the last one. Memory is read from /proc/self/status after the load, on Linux only:
// elsewhere the memory lines show 0 and a peak of -1, not measured.

#include "bench/BenchSupport.h"

#include "catalogue/UDatas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace kavrion;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Step {
    enum Kind { Filter, Walk, Export } kind;
    std::string expression;
    std::string file;
};

[[noreturn]] void usage()
{
    std::fputs(
        "usage: kavrion-query FOLDER [--repeat R] [--filter EXPR]... [--walk EXPR]... "
        "[--export EXPR FILE]...\n",
        stderr);
    std::exit(2);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) usage();
    const std::string folder = argv[1];
    int repeat = 5;
    std::vector<Step> steps;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--filter" && i + 1 < argc) {
            steps.push_back({Step::Filter, argv[++i], {}});
        } else if (arg == "--walk" && i + 1 < argc) {
            steps.push_back({Step::Walk, argv[++i], {}});
        } else if (arg == "--export" && i + 2 < argc) {
            steps.push_back({Step::Export, argv[i + 1], argv[i + 2]});
            i += 2;
        } else {
            usage();
        }
    }

    const MemoryUse before = MemoryUse::now();
    std::unique_ptr<TDatas> datas;
    std::vector<double> times, cpuTimes;
    for (int r = 0; r < repeat; ++r) {
        datas.reset();
        auto fresh = std::make_unique<TDatas>();
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        fresh->LoadData(folder);
        times.push_back(msSince(start));
        cpuTimes.push_back(cpuMs() - cpuStart);
        datas = std::move(fresh);
    }
    const MemoryUse after = MemoryUse::now();
    const std::size_t articles = datas->tdm.size();
    std::printf("articles\t%zu\n", articles);
    std::printf("load_ms\t%.3f\n", median(times));
    // CPU time is less sensitive to other processes on a shared machine than the wall clock.
    std::printf("load_cpu_ms\t%.3f\n", median(cpuTimes));
    std::printf("load_cpu_min_ms\t%.3f\n", *std::min_element(cpuTimes.begin(), cpuTimes.end()));
    std::printf("rss_anon_bytes_per_article\t%.1f\n",
                articles ? double(after.anonBytes - before.anonBytes) / double(articles) : 0.0);
    std::printf("rss_file_bytes\t%llu\n", static_cast<unsigned long long>(after.fileBytes - before.fileBytes));
    std::fflush(stdout);

    ArticleTable &tdm = datas->tdm;
    for (const Step &step : steps) {
        times.clear();
        cpuTimes.clear();
        std::size_t result = 0;
        for (int r = 0; r < repeat; ++r) {
            const double cpuStart = cpuMs();
            const auto start = Clock::now();
            switch (step.kind) {
                case Step::Filter:
                    tdm.setFiltered(false);
                    tdm.setFilter(step.expression);
                    tdm.setFiltered(true);
                    result = tdm.RecordCount();
                    break;
                case Step::Walk: result = walkSelection(tdm, step.expression); break;
                case Step::Export: result = exportSelection(*datas, step.expression, step.file); break;
            }
            times.push_back(msSince(start));
            cpuTimes.push_back(cpuMs() - cpuStart);
        }
        const char *name = step.kind == Step::Filter ? "filter" : step.kind == Step::Walk ? "walk" : "export";
        std::printf("%s_ms\t%.3f\t%zu\t%s\n", name, median(times), result, step.expression.c_str());
        std::printf("%s_cpu_ms\t%.3f\t%zu\t%s\n", name, median(cpuTimes), result, step.expression.c_str());
        std::fflush(stdout);
    }
    std::printf("peak_rss_kb\t%ld\n", peakRssKb());
    return 0;
}
