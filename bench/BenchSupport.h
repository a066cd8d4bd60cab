#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kavrion {

class ArticleTable;
class TDatas;

// Resident memory of the process, split as /proc/self/status splits it. Read on Linux only
// (ProcessMemoryLinux.cpp); elsewhere both stay 0.
struct MemoryUse {
    std::uint64_t anonBytes = 0;  // the tables and everything else allocated
    std::uint64_t fileBytes = 0;  // mapped files: the article file's text
    static MemoryUse now();
};

// The peak resident memory in KiB; -1 where it is not measured (every system but Linux).
long peakRssKb();

// A folder holding rub.txt and tdm.txt of that many articles, generated once (seed 1) into the
// benchmark cache under the build folder and reused afterwards.
std::string catalogueFolder(std::size_t articles);

// Switches the filter on with the expression, walks the selection from first to last reading
// the fields the grid shows, and returns the number of records visited.
std::size_t walkSelection(ArticleTable &table, const std::string &expression);

// Filters and writes the selection to the file as the export does; returns the articles written.
std::size_t exportSelection(TDatas &datas, const std::string &expression, const std::string &file);

}  // namespace kavrion
