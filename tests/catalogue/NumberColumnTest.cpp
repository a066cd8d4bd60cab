// A column keeps its numbers in as few bytes as its blocks need: every number must read back as
// given, also while its block is being filled, and a scan for a number must find exactly the
// records that hold it, whatever the spread and the order of the numbers.
#include "catalogue/NumberColumn.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace kavrion;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

void expectColumn(const NumberColumn &column, const std::vector<std::int32_t> &numbers)
{
    ASSERT_EQ(column.size(), numbers.size());
    for (std::size_t r = 0; r < numbers.size(); ++r) ASSERT_EQ(column[r], numbers[r]) << "record " << r;
    std::vector<std::int32_t> wanted = {kMin, kMax, 0, -1};
    if (!numbers.empty()) wanted.insert(wanted.end(), {numbers.front(), numbers.back(), numbers[numbers.size() / 2]});
    for (const std::int32_t value : wanted) {
        for (std::size_t block = 0; block * NumberColumn::kBlock < numbers.size(); ++block) {
            std::uint64_t expected = 0;
            for (std::size_t i = 0; i < NumberColumn::kBlock && block * NumberColumn::kBlock + i < numbers.size();
                 ++i) {
                if (numbers[block * NumberColumn::kBlock + i] == value) expected |= std::uint64_t{1} << i;
            }
            ASSERT_EQ(column.equalBits(block, value), expected) << "block " << block << " value " << value;
        }
    }
}

}  // namespace

TEST(NumberColumn, ReadsBackEveryNumberInTheFewestBytes)
{
    std::mt19937 rng(3);
    const auto uniform = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
    };
    struct Case {
        const char *name;
        std::size_t count;
        std::function<std::int32_t(std::size_t)> number;
        std::size_t width;
    };
    const Case cases[] = {
        {"empty", 0, [](std::size_t) { return 0; }, 1},
        {"a part block", 10, [](std::size_t r) { return static_cast<std::int32_t>(r) - 5; }, 1},
        {"years in file order", 5000, [](std::size_t r) { return 1978 + static_cast<std::int32_t>(r / 120); }, 1},
        {"pages", 5000, [&](std::size_t) { return uniform(3, 196); }, 1},
        {"article numbers with gaps", 5000, [](std::size_t r) { return 1001 + static_cast<std::int32_t>(r * 19 / 10); },
         1},
        {"a wider block late", 3000, [](std::size_t r) { return r == 2900 ? 70000 : 7; }, 4},
        {"two bytes", 3000, [&](std::size_t) { return uniform(-30000, 30000); }, 2},
        {"extremes", 700, [](std::size_t r) { return r % 3 == 0   ? kMin
                                                     : r % 3 == 1 ? kMax
                                                                  : 0; }, 4},
        {"anything", 3000, [&](std::size_t) { return uniform(kMin, kMax); }, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NumberColumn column;
        column.reserve(c.count / 2);
        std::vector<std::int32_t> numbers;
        for (std::size_t r = 0; r < c.count; ++r) {
            numbers.push_back(c.number(r));
            column.push_back(numbers.back());
            // The last number reads back while its block is still being filled.
            ASSERT_EQ(column[r], numbers.back());
        }
        expectColumn(column, numbers);
        EXPECT_EQ(column.width(), c.width);
    }
}

// A thousand numbers a byte each take about a thousand bytes, not four thousand.
TEST(NumberColumn, CloseNumbersTakeAByteEach)
{
    NumberColumn column;
    column.reserve(1024);
    for (std::int32_t r = 0; r < 1024; ++r) column.push_back(1978 + r % 48);
    EXPECT_LT(column.heldBytes(), 1024u + 1024u / 8);
}
