// Lines of an input file: LF and CR LF end a line, a lone CR is dropped, the last line needs no
// end, and a Ctrl-Z at the start of a line ends the file.

#include "catalogue/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavrion;

namespace {

std::vector<std::string> readAll(std::string_view bytes)
{
    LineReader reader(bytes);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) lines.emplace_back(line);
    return lines;
}

TEST(LineReader, Lines)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\r\nc", {"a", "b", "c"}},
        // A lone CR is dropped and does not end the line.
        {"a\rb\n", {"ab"}},
        {"a\r\rb\r\n", {"ab"}},
        {"a\r\r\n", {"a"}},
        {"\r", {""}},
        {"a\r", {"a"}},
        {"a\n\r", {"a", ""}},
        {"\ra\n", {"a"}},
        // LF CR is a line end followed by a dropped CR.
        {"a\n\rb\n", {"a", "b"}},
        // Ctrl-Z at the start of a line ends the file; elsewhere it is an ordinary byte.
        {"\x1A", {}},
        {"\x1A"
         "a\nb\n",
         {}},
        {"a\n\x1A\nb\n", {"a"}},
        {"a\r\n\x1A"
         "b",
         {"a"}},
        {"a\x1A\nb\n", {"a\x1A", "b"}},
        {"a\n \x1A\n", {"a", " \x1A"}},
        {"a\n\r\x1A\nb", {"a"}},
        {"a\r\x1A\nb", {"a\x1A", "b"}},
        {"a\n\t\x1A", {"a", "\t\x1A"}},
        // Other bytes are kept as they are.
        {std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string("\0", 1)}},
        {"\xE9t\xE9\n\x81\x8D\x8F\x90\x9D\n\xFF", {"\xE9t\xE9", "\x81\x8D\x8F\x90\x9D", "\xFF"}},
        {"a\tb\t\n", {"a\tb\t"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(readAll(c.bytes), c.lines);
        EXPECT_EQ(LineReader::countLines(c.bytes), c.lines.size());
    }
}

TEST(LineReader, SkippingEmptyLinesPassesOverWhatNextWouldRead)
{
    // After each empty line, the reader passes over up to `most` more; counted as empty lines,
    // they and the lines read after them are exactly what reading line by line gives. Long runs
    // cross the 64-byte blocks the reader scans.
    const std::vector<std::string> texts = {
        "",
        "\n\n\n",
        "\r\n\r\n\n\r\na",
        "a\n\n\r\r\n\n\rb\n\n",
        "\n\n\t\n\n \n\n",
        "x\n" + std::string(200, '\n') + "a\tb\n" +
            [] {
                std::string crlf;
                for (int i = 0; i < 70; ++i) crlf += "\r\n";
                return crlf;
            }() +
            "c\td\r\n\n",
        "\n\x1A\n\n",
        "\n\r",
    };
    for (const std::string &text : texts) {
        const std::vector<std::string> expected = readAll(text);
        for (const std::size_t most : {0, 1, 2, 7, 1000}) {
            SCOPED_TRACE(::testing::PrintToString(text) + " most " + std::to_string(most));
            LineReader reader(text);
            std::vector<std::string> lines;
            std::string_view line;
            LineReader::Tabs tabs;
            while (reader.next(line, tabs)) {
                lines.emplace_back(line);
                if (line.empty()) {
                    const std::size_t skipped = reader.skipEmptyLines(most);
                    EXPECT_LE(skipped, most);
                    lines.insert(lines.end(), skipped, std::string());
                }
            }
            EXPECT_EQ(lines, expected);
        }
    }
}

TEST(LineReader, LinesWithoutLoneCrPointIntoTheBytes)
{
    // The loader keeps titles as views into the file: lines must not be copies unless a lone CR
    // forced one.
    const std::string bytes = "first\r\nsec\rond\nthird";
    LineReader reader(bytes);
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.data(), bytes.data());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(line.data() >= bytes.data() && line.data() < bytes.data() + bytes.size());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.data(), bytes.data() + bytes.find("third"));
    EXPECT_FALSE(reader.next(line));
    EXPECT_FALSE(reader.next(line));
}

TEST(LineReader, ReadableStopsInFrontOfTheCtrlZLine)
{
    EXPECT_EQ(LineReader::readable("ab\ncd"), "ab\ncd");
    EXPECT_EQ(LineReader::readable("ab\n\x1A"
                                   "cd"),
              "ab\n");
    EXPECT_EQ(LineReader::readable("ab\n\r\r\x1A"), "ab\n");
    EXPECT_EQ(LineReader::readable("a\x1A\n\x1A"), "a\x1A\n");
}

}  // namespace
