// kavrion-sort-bench: times the list choice dialog's French order on the titles of an article
// file, taken as a list whose every article is a series of its own: each line's second field,
// kept where it lies in the file, as the series list keeps it.
//
//   kavrion-sort-bench TDM_FILE [REPEATS]
//
// Prints "name<TAB>value" lines: the number of titles, the fastest and the median sort in
// milliseconds, and a digest of the order (the same for two builds that order alike).

#include "catalogue/FileBuffer.h"
#include "catalogue/TextPlaces.h"
#include "ui/model/FrenchOrder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

using namespace kavrion;

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kavrion-sort-bench TDM_FILE [REPEATS]\n");
        return 2;
    }
    const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 7;
    try {
        const auto file = FileBuffer::open(argv[1]);
        TextPlaces titles;
        titles.holdBuffer(file);
        const std::string_view bytes = file->bytes();
        // The first line names the columns.
        for (std::size_t at = bytes.find('\n'); at != std::string_view::npos && at + 1 < bytes.size();) {
            const std::size_t begin = at + 1;
            at = bytes.find('\n', begin);
            const std::string_view line = bytes.substr(begin, at == std::string_view::npos ? at : at - begin);
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos) continue;
            titles.append(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
        }
        std::vector<double> times;
        std::size_t digest = 0;
        for (int round = 0; round < repeats; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<std::uint32_t> order = frenchOrder(titles);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            digest = 0;
            for (const std::uint32_t row : order) digest = digest * 31 + row;
        }
        std::sort(times.begin(), times.end());
        std::printf("titles\t%zu\nsort_min_ms\t%.1f\nsort_median_ms\t%.1f\norder_digest\t%zx\n", titles.size(),
                    times.front(), times[times.size() / 2], digest);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kavrion-sort-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
