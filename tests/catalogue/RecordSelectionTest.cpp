// A selection found row by row must list the same records as its walk and as the bits it was
// made from, whether it keeps them as a list or as bits, with clusters and long gaps among them.
#include "catalogue/RecordSelection.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace kavrion;

namespace {

void expectRecords(const RecordSelection &selection, const std::vector<std::uint32_t> &expected)
{
    ASSERT_EQ(selection.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        ASSERT_EQ(selection.recordAt(row), expected[row]) << "row " << row;
    }
    std::vector<std::uint32_t> walked;
    selection.forEach([&walked](std::size_t r) { walked.push_back(static_cast<std::uint32_t>(r)); });
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(selection.records(), expected);
}

}  // namespace

TEST(RecordSelection, FindsEveryRowOfBitsOfAnyDensity)
{
    std::mt19937 rng(5);
    struct Shape {
        const char *name;
        std::size_t records;
        double density;       // of the selected stretches
        std::size_t stretch;  // records a stretch, selected or not, in turn
    };
    const Shape shapes[] = {
        {"empty table", 0, 0.5, 1},     {"one record", 1, 1.0, 1},       {"nearly all", 20000, 0.97, 20000},
        {"half", 20000, 0.5, 20000},    {"sparse", 20000, 0.02, 20000},  {"one in sixteen", 4096, 1.0 / 16, 4096},
        {"clusters", 50000, 0.9, 3000}, {"long gaps", 100000, 1.0, 700}, {"all", 1000, 1.0, 1000},
        {"none", 1000, 0.0, 1000},      {"a word's end", 127, 1.0, 63},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<std::uint64_t> words((shape.records + 63) / 64);
        std::vector<std::uint32_t> expected;
        std::bernoulli_distribution selected(shape.density);
        for (std::size_t r = 0; r < shape.records; ++r) {
            const bool inStretch = (r / shape.stretch) % 2 == 0;
            if (inStretch && selected(rng)) {
                words[r / 64] |= std::uint64_t{1} << (r % 64);
                expected.push_back(static_cast<std::uint32_t>(r));
            }
        }
        expectRecords(RecordSelection::fromBits(words, shape.records), expected);
    }
}

// Selections around the size where a list gives way to bits, and rows at the edges of words and
// of the 256-row samples: every one must read back the same records in either form.
TEST(RecordSelection, FindsEveryRowAtTheEdgesOfItsForms)
{
    struct Pattern {
        const char *name;
        std::size_t records;
        bool (*selected)(std::size_t record);
    };
    const Pattern patterns[] = {
        // 100 of 1,600 is one in sixteen, kept as bits; 99 of 1,600 stays a list.
        {"one in sixteen exactly", 1600, [](std::size_t r) { return r % 16 == 0; }},
        {"just under one in sixteen", 1600, [](std::size_t r) { return r % 16 == 0 && r != 800; }},
        {"all but the last", 1024, [](std::size_t r) { return r != 1023; }},
        {"all but the first", 1024, [](std::size_t r) { return r != 0; }},
        {"all but a word", 640, [](std::size_t r) { return r / 64 != 4; }},
        {"the last record of a part word", 130, [](std::size_t r) { return r % 2 == 0 || r == 129; }},
        {"every word's first and last bit", 2048, [](std::size_t r) { return r % 64 == 0 || r % 64 == 63; }},
        {"a sample's rows in one word", 1000, [](std::size_t r) { return r < 255 || (r >= 512 && r < 576); }},
    };
    for (const Pattern &pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        std::vector<std::uint64_t> words((pattern.records + 63) / 64);
        std::vector<std::uint32_t> expected;
        for (std::size_t r = 0; r < pattern.records; ++r) {
            if (!pattern.selected(r)) continue;
            words[r / 64] |= std::uint64_t{1} << (r % 64);
            expected.push_back(static_cast<std::uint32_t>(r));
        }
        expectRecords(RecordSelection::fromBits(words, pattern.records), expected);
    }
}

TEST(RecordSelection, ListsAndTheWholeTable)
{
    expectRecords(RecordSelection(std::vector<std::uint32_t>{3, 9, 10}), {3, 9, 10});
    expectRecords(RecordSelection(), {});
    expectRecords(RecordSelection::all(5), {0, 1, 2, 3, 4});
    expectRecords(RecordSelection::all(0), {});
}

// A dense selection keeps a bit per record rather than four bytes per selected record.
TEST(RecordSelection, ManyRecordsTakeLittleRoom)
{
    const std::size_t records = 1 << 20;
    std::vector<std::uint64_t> words(records / 64, 0x7FFF'FFFF'FFFF'FFFFu);
    const RecordSelection selection = RecordSelection::fromBits(words, records);
    EXPECT_EQ(selection.size(), records / 64 * 63);
    EXPECT_LT(selection.heldBytes(), records / 4);
}
