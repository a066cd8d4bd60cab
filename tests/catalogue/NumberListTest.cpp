#include "catalogue/FileBuffer.h"
#include "catalogue/NumberList.h"
#include "catalogue/TextPlaces.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using namespace kavrion;

TEST(TextPlaces, TextsWithoutAFileAreCopiedSideBySide)
{
    const std::vector<std::string> texts = {"", "a", "", "bc", std::string(1000, 'x'), ""};
    TextPlaces packed;
    for (const std::string &text : texts) packed.append(text);
    ASSERT_EQ(packed.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(packed[i], texts[i]) << i;
    EXPECT_EQ(packed.ownBytes(), "abc" + std::string(1000, 'x'));
    packed.clear();
    EXPECT_TRUE(packed.empty());
    packed.append("z");
    EXPECT_EQ(packed[0], "z");
}

TEST(TextPlaces, TextsInTheHeldFileAreNotCopied)
{
    std::shared_ptr<const FileBuffer> file = FileBuffer::fromBytes("Un titre\tDeux titres\t");
    const std::string_view bytes = file->bytes();
    const std::weak_ptr<const FileBuffer> watch = file;
    TextPlaces texts;
    texts.holdBuffer(file);
    std::string elsewhere = "ailleurs";
    texts.append(bytes.substr(0, 8));          // in the file
    texts.append(elsewhere);                   // copied
    texts.append(bytes.substr(9, 11));         // in the file, up to its last but one byte
    texts.append({});                          // empty
    texts.append(bytes.substr(bytes.size()));  // empty, at the file's end
    elsewhere = "changed!";
    file.reset();  // the store keeps the file

    const std::vector<std::string_view> expected = {"Un titre", "ailleurs", "Deux titres", "", ""};
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << i;
    EXPECT_EQ(texts[0].data(), bytes.data());
    EXPECT_EQ(texts[2].data(), bytes.data() + 9);

    // A copy shares the file; holding another file copies what lay in the first, which may go.
    {
        const TextPlaces copy = texts;
        texts.holdBuffer(FileBuffer::fromBytes("autre"));
        EXPECT_FALSE(watch.expired());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(copy[i], expected[i]) << i;
    }
    EXPECT_TRUE(watch.expired());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << i;
    texts.clear();
    EXPECT_TRUE(texts.empty());
    texts.append("z");
    EXPECT_EQ(texts[0], "z");
}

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
    EXPECT_FALSE(list.findNumber(7));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.findNumber(5));
    list.addUnique("f", 5);
    EXPECT_EQ(list.findNumber(5)->text, "f");
}

TEST(NumberList, NumbersInOrderAndEvenlySpaced)
{
    // Numbers in a row, and numbers spaced by powers of two, which share the low bits the
    // index is laid out by, each number given twice.
    for (const std::int32_t step : {1, 2, 8, 1024, 1 << 20}) {
        NumberList list;
        std::vector<std::int32_t> numbers;
        for (std::int64_t n = -100LL * step; n < 30000LL * step && n <= INT32_MAX; n += step)
            numbers.push_back(std::int32_t(n));
        for (const std::int32_t n : numbers) list.addUnique(std::to_string(n), n);
        for (const std::int32_t n : numbers) list.addUnique("again", n);
        ASSERT_EQ(list.size(), numbers.size()) << step;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            ASSERT_EQ(list.indexOfNumber(numbers[i]), i) << step;
            EXPECT_EQ(list[i].text, std::to_string(numbers[i]));
        }
        if (step > 1) {
            EXPECT_FALSE(list.findNumber(numbers[1] - 1)) << step;
        }
    }
}

TEST(NumberList, OrdersOfNumbersAgainstAPlainMap)
{
    // Close numbers kept by their offset, growing up or down, until one lies too far away and
    // the rest are hashed; the first entry of each number is found either way.
    std::vector<std::int32_t> upThenFar, down, aroundZero, extremes;
    for (std::int32_t n = 1; n <= 30000; ++n) upThenFar.push_back(n);
    upThenFar.push_back(INT32_MAX);
    for (std::int32_t n = 1; n <= 1000; ++n) upThenFar.push_back(n * 3);
    for (std::int32_t n = 30000; n >= 1; --n) down.push_back(n);
    for (std::int32_t n = 0; n < 20000; ++n) aroundZero.push_back(n % 2 == 0 ? n / 2 : -n / 2 - 1);
    for (std::int32_t n = 0; n < 100; ++n) extremes.push_back(INT32_MAX - n);
    for (std::int32_t n = 0; n < 100; ++n) extremes.push_back(INT32_MAX - 2 * n);
    for (std::int32_t n = 0; n < 100; ++n) extremes.push_back(INT32_MIN + n);
    const struct {
        const char *name;
        const std::vector<std::int32_t> &numbers;
    } cases[] = {{"up then far", upThenFar}, {"down", down}, {"around zero", aroundZero}, {"extremes", extremes}};
    for (const auto &c : cases) {
        for (const bool unique : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (unique ? ", addUnique" : ", appendItem"));
            NumberList list;
            std::map<std::int32_t, std::size_t> first;  // the number's first entry
            for (std::size_t i = 0; i < c.numbers.size(); ++i) {
                const std::int32_t n = c.numbers[i];
                first.try_emplace(n, list.size());
                if (unique) {
                    list.addUnique(std::to_string(i), n);
                } else {
                    list.appendItem(std::to_string(i), n);
                }
            }
            ASSERT_EQ(list.size(), unique ? first.size() : c.numbers.size());
            for (const auto &[n, index] : first) {
                ASSERT_EQ(list.indexOfNumber(n), index) << n;
                ASSERT_EQ(list[index].number, n);
            }
            for (const std::int32_t absent : {-200000, 200000, INT32_MIN + 1000, INT32_MAX - 1000}) {
                EXPECT_EQ(bool(list.findNumber(absent)), first.count(absent) == 1) << absent;
            }
        }
    }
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
        const auto entry = list.findNumber(n);
        ASSERT_TRUE(entry) << n;
        EXPECT_EQ(entry->text, text);
        EXPECT_EQ(entry->number, n);
    }
    EXPECT_EQ(bool(list.findNumber(20001)), first.count(20001) == 1);
    // The texts in the order of the entries.
    ASSERT_EQ(list.texts().size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.texts()[i], list[i].text);
}
