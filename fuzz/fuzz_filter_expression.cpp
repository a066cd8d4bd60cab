// Any text as a filter: it is either rejected with FilterSyntaxError or selects, over a tiny
// table, exactly the records that the rule accepts one by one; the table's switch then shows them.
#include "catalogue/ArticleTable.h"
#include "catalogue/FilterExpression.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;

namespace {

// The rows mix absent and zero optionals, negative numbers, an empty title and both ends of the
// 32-bit range (-2147483647 - 1 is the smallest value), so comparisons meet their edge cases. Ids
// run from 1 to 5, while record indexes run from 0 to 4.
void fill(ArticleTable &table)
{
    struct Row {
        const char *title;
        std::int32_t rubrique, year, month;
        std::optional<std::int32_t> serie, tort;
    };
    const Row rows[] = {
        {"Ampli", 3, 1998, 3, 5, std::nullopt},
        {"AMPLI 2", 3, 1998, 4, std::nullopt, 0},
        {"\xC9LECTRONIQUE", 1, 2001, 12, 0, 7},
        {"l'\xE9lectronique [50%]", -1, 0, 0, std::nullopt, -3},
        {"", 2147483647, -2147483647 - 1, 1, 12, std::nullopt},
    };
    std::int32_t id = 1;
    for (const Row &row : rows) {
        ArticleRecord record;
        record.Id = id++;
        record.Description = row.title;
        record.Rubrique = row.rubrique;
        record.Year = row.year;
        record.Month = row.month;
        record.Serie = row.serie;
        record.Tort = row.tort;
        table.append(record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // Built on the first call and kept for the whole process, so anything one input changes in the
    // table is still there for the next.
    static ArticleTable *table = [] {
        auto *t = new ArticleTable;
        fill(*t);
        return t;
    }();

    std::optional<FilterExpression> expression;
    try {
        expression = FilterExpression::parse(text);
    } catch (const FilterSyntaxError &) {
        return 0;
    }

    std::vector<std::uint32_t> selected;
    bool failed = false;
    try {
        selected = expression->select(*table).records();
    } catch (const InvalidMaskError &) {
        failed = true;
    }
    // The reference answer, in ascending record order. If matches throws at record 2, the indexes
    // already accepted stay here, so after a failure this list is only partial.
    std::vector<std::uint32_t> byRule;
    bool failedByRule = false;
    try {
        for (std::size_t r = 0; r < table->size(); ++r) {
            if (expression->matches(*table, r)) byRule.push_back(static_cast<std::uint32_t>(r));
        }
    } catch (const InvalidMaskError &) {
        failedByRule = true;
    }
    // A mask error shows up while records are evaluated, after parsing has succeeded, so both
    // routes must agree on it before their lists can be compared.
    if (failed != failedByRule) std::abort();
    if (!failed && selected != byRule) std::abort();

    // The table's switch: off, assign, on; then the selection is walked.
    table->setFiltered(false);
    try {
        table->setFilter(text);
        table->setFiltered(true);
        if (failed) std::abort();
    } catch (const InvalidMaskError &) {
        // A bad mask must leave the switch on with no record showing.
        if (!failed || table->RecordCount() != 0 || !table->filtered()) std::abort();
    }
    std::size_t walked = 0;
    for (table->First(); !table->Eof(); table->Next()) {
        // The size test comes first, so an overlong walk aborts before byRule is read past its
        // end.
        if (walked >= byRule.size() || *table->currentRecord() != byRule[walked]) std::abort();
        ++walked;
    }
    // The walk alone would accept a selection that stops early, hence the count. Failed and empty
    // filters are exempt.
    if (!failed && !expression->empty() && walked != byRule.size()) std::abort();
    table->setFiltered(false);
    return 0;
}
