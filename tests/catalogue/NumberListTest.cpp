#include "catalogue/NumberList.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using namespace kavrion;

TEST(NumberList, FirstEntryOfANumberWinsAndOrderIsKept)
{
    NumberList list;
    list.appendItem("a", 5);
    list.appendItem("b", -1);
    list.appendItem("c", 5);  // texts and numbers may repeat in an item list
    list.addUnique("d", -1);  // known number: nothing happens
    list.addUnique("e", 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2].text, "c");
    EXPECT_EQ(list[3].text, "e");
    EXPECT_EQ(list.indexOfNumber(5), 0u);
    EXPECT_EQ(list.findNumber(-1)->text, "b");
    EXPECT_EQ(list.findNumber(0)->text, "e");
    EXPECT_EQ(list.findNumber(7), nullptr);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.findNumber(5), nullptr);
    list.addUnique("f", 5);
    EXPECT_EQ(list.findNumber(5)->text, "f");
}

TEST(NumberList, ManyNumbersAgainstAPlainMap)
{
    // Close numbers, far numbers and the extremes, through several growths of the index.
    std::mt19937 rng(5);
    NumberList list;
    std::map<std::int32_t, std::string> first;
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 50000; ++i) {
        const std::int32_t n = i % 3 == 0 ? any(rng) : static_cast<std::int32_t>(rng() % 20000) - 100;
        const std::string text = std::to_string(i);
        list.addUnique(text, n);
        first.try_emplace(n, text);
    }
    list.addUnique("min", INT32_MIN);
    first.try_emplace(INT32_MIN, "min");
    ASSERT_EQ(list.size(), first.size());
    for (const auto &[n, text] : first) {
        const NumberList::Entry *entry = list.findNumber(n);
        ASSERT_NE(entry, nullptr) << n;
        EXPECT_EQ(entry->text, text);
    }
    EXPECT_EQ(list.findNumber(20001), first.count(20001) ? list.findNumber(20001) : nullptr);
}
