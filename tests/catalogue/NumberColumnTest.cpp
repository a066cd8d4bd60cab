// A column keeps its numbers in as few bytes as its blocks need: every number must read back as
// given, alone or a block at once, also while its block is being filled, and a scan for a
// number must find exactly the records that hold it, whatever the spread and the order of the
// numbers.
#include "catalogue/NumberColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    std::vector<std::int32_t> anyBlock = {kMin, kMax, 0, -1};
    if (!numbers.empty())
        anyBlock.insert(anyBlock.end(), {numbers.front(), numbers.back(), numbers[numbers.size() / 2]});
    for (std::size_t first = 0; first < numbers.size(); first += NumberColumn::kBlock) {
        const auto begin = numbers.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end =
            numbers.begin() + static_cast<std::ptrdiff_t>(std::min(numbers.size(), first + NumberColumn::kBlock));
        std::array<std::int32_t, NumberColumn::kBlock> block{};
        column.readBlock(first / NumberColumn::kBlock, block.data());
        ASSERT_TRUE(std::equal(begin, end, block.begin()))
            << "block " << first / NumberColumn::kBlock << " read at once";
        // Just past what one and two bytes hold above the block's lowest: a distance cut to a
        // byte or two would read as the lowest itself.
        std::vector<std::int32_t> wanted = anyBlock;
        const std::int64_t lowest = *std::min_element(begin, end);
        for (const std::int64_t above : {0, 255, 256, 65535, 65536}) {
            if (lowest + above <= kMax) wanted.push_back(static_cast<std::int32_t>(lowest + above));
        }
        for (const std::int32_t value : wanted) {
            std::uint64_t expected = 0;
            for (auto it = begin; it != end; ++it) {
                if (*it == value) expected |= std::uint64_t{1} << (it - begin);
            }
            ASSERT_EQ(column.equalBits(first / NumberColumn::kBlock, value), expected)
                << "block " << first / NumberColumn::kBlock << " value " << value;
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
        // The edges of the widths, each in one block: 255 above the lowest is still a byte, 256
        // is not; 65,535 is still two bytes, 65,536 is not.
        {"a byte's last distance", 64, [](std::size_t r) { return r == 40 ? -100 + 255 : -100; }, 1},
        {"a byte's first past", 64, [](std::size_t r) { return r == 40 ? -100 + 256 : -100; }, 2},
        {"two bytes' last distance", 64, [](std::size_t r) { return r == 63 ? 65535 : 0; }, 2},
        {"two bytes' first past", 64, [](std::size_t r) { return r == 0 ? 65536 : 0; }, 4},
        // Widened twice, each time after whole blocks are written, and blocks of one byte after.
        {"widened twice", 64 * 7 + 1, [](std::size_t r) { return r == 130   ? 1000
                                                                 : r == 260 ? 100000
                                                                            : 5; }, 4},
        // Exactly a block, and a block and one: the second block is still being filled.
        {"one whole block", 64, [](std::size_t r) { return static_cast<std::int32_t>(r * 3); }, 1},
        {"a block and one", 65, [](std::size_t r) { return r == 64 ? kMax : static_cast<std::int32_t>(r); }, 1},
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
