/*
 * Prepares the generated catalogues and runs the filtered walk and export that the benchmarks
 * time. Walk and export set the filter in the same order: off, expression, then on unless the
 * expression is empty. Both leave it that way on return, so a caller that wants the whole table
 * must switch it off again. A catalogue is recognised as ready by its tdm.txt alone.
 */
#include "bench/BenchSupport.h"

#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kavrion {

std::string catalogueFolder(std::size_t articles)
{
    const std::filesystem::path folder = std::filesystem::path(KAVRION_BENCH_CACHE) / std::to_string(articles);
    if (!std::filesystem::exists(folder / "tdm.txt")) {
        const std::string command = std::string(KAVRION_GEN_CATALOGUE) + " --seed 1 --articles " +
                                    std::to_string(articles) + " --out " + (folder.string() + ".part");
        // Generation goes to a sibling .part folder that gets its final name only on success, so
        // an interrupted run leaves nothing the tdm.txt check would accept; its leftovers are
        // cleared here first.
        std::filesystem::remove_all(folder.string() + ".part");
        if (std::system(command.c_str()) != 0) throw std::runtime_error("gen-catalogue failed: " + command);
        std::filesystem::rename(folder.string() + ".part", folder);
    }
    return folder.string();
}

std::size_t walkSelection(ArticleTable &table, const std::string &expression)
{
    table.setFiltered(false);
    table.setFilter(expression);
    table.setFiltered(!expression.empty());
    std::size_t visited = 0;
    std::size_t bytes = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        const std::size_t record = *table.currentRecord();
        bytes +=
            table.description(record).size() + table.rubriqueAsText(record).size() + table.monthAsText(record).size();
        // Only the lowest bit of the XOR is added: year 1998, page 12 and id 7 give 1.
        bytes += static_cast<std::size_t>(table.year(record) ^ table.page(record) ^ table.id(record)) & 1;
        ++visited;
    }
    // Keeps the reads from being optimised away.
    if (bytes == 1) std::fputs("", stderr);
    return visited;
}

std::size_t exportSelection(TDatas &datas, const std::string &expression, const std::string &file)
{
    ArticleTable &table = datas.tdm;
    table.setFiltered(false);
    table.setFilter(expression);
    table.setFiltered(!expression.empty());
    const std::size_t count = table.RecordCount();
    const std::string caption = "Ruvuv edi Zirireva Vovedod   [v2.01]   [https://kavrion.example]";
    const std::string panel1 = expression.empty() ? std::string("Tous les \xE9l\xE9ments") : "Filtre : " + expression;
    // Lives until the return, so it spans the whole write.
    const ViewUpdateFreeze freeze(table);
    SelectionExport(table).writeFile(file, caption, selectionLine(std::to_string(count) + " articles", panel1));
    return count;
}

}  // namespace kavrion
