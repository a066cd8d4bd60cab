// The loader's fast paths (tabs found with the line end, plain decimal fields, the vector line
// count) must give exactly what the plain rules give. Each test compares both on inputs built
// to hit the edges: lone CRs, CR LF, tabs past the ninth, blocks of 16 bytes cut anywhere.

#include "LoadTestSupport.h"
#include "catalogue/ArticleTable.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/IntegerField.h"
#include "catalogue/LineReader.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace kavrion;
using loadtest::LoaderProbe;

namespace {

// Random text over the bytes that matter to the reader, in runs long enough to cross 16-byte
// blocks.
std::string randomText(std::mt19937 &rng, std::size_t size)
{
    // Repeats set the odds: 3 of the 12 entries are tabs and 2 are line feeds. The array is a
    // plain list of bytes without a closing NUL, so sizeof is the number of entries and the last
    // index is sizeof - 1.
    static const char kAlphabet[] = {'\t', '\t', '\t', '\r', '\n', '\n', 'a', '1', ' ', '\x1A', '\xE9', '-'};
    std::string text;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
    std::uniform_int_distribution<int> run(0, 40);
    while (text.size() < size) {
        const char c = kAlphabet[pick(rng)];
        // Long plain runs make the vector path see whole blocks without any mark.
        if (c == 'a') {
            // A run may be 0 long and add nothing, or carry the text up to 39 bytes past the size
            // asked for. A size of 0 gives an empty text.
            text.append(static_cast<std::size_t>(run(rng)), 'a');
        } else {
            text.push_back(c);
        }
    }
    return text;
}

// The plain rule for Tabs: offsets count from the start of the line as delivered, after lone CRs
// are dropped. The bytes "a\r\tb" arrive as "a\tb", with the tab at 1. The search stops at kMax
// tabs, so later ones are not expected.
std::vector<std::size_t> tabsOf(std::string_view line)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < line.size() && at.size() < LineReader::Tabs::kMax; ++i) {
        if (line[i] == '\t') at.push_back(i);
    }
    return at;
}

}  // namespace

TEST(LoaderFastPath, LinesWithTabsMatchThePlainReader)
{
    // The fixed seed repeats the same texts on every run with the same standard library. The
    // distributions may differ between libraries, so the failing text is traced rather than the
    // round.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // Sizes run from 0 to 299, ten rounds each, so a text can end at different places within a
        // block.
        const std::string text = randomText(rng, static_cast<std::size_t>(round % 300));
        SCOPED_TRACE(testing::PrintToString(text));
        LineReader plain(text), withTabs(text);
        std::string_view a, b;
        LineReader::Tabs tabs;
        std::size_t lines = 0;
        for (;;) {
            const bool more = plain.next(a);
            // Compared before the loop may end, so both readers must stop at the same call, also
            // when a Ctrl-Z line ends the text early.
            ASSERT_EQ(more, withTabs.next(b, tabs));
            if (!more) break;
            ++lines;
            ASSERT_EQ(a, b);
            const auto expected = tabsOf(b);
            // The counts must agree first: the loop below indexes expected by tabs.count.
            ASSERT_EQ(tabs.count, expected.size());
            for (std::size_t i = 0; i < tabs.count; ++i) ASSERT_EQ(tabs.at[i], expected[i]);
        }
        // The count is taken from the raw text in one call, yet must leave out whatever follows a
        // Ctrl-Z line, as the readers did.
        ASSERT_EQ(LineReader::countLines(text), lines);
    }
}

TEST(LoaderFastPath, LineCountOverManyBlocks)
{
    // More than 255 blocks of 16 bytes between two sums of the vector counter.
    std::string text;
    // Every third line is 3 bytes and the others 4, 18333 bytes in all or about 1145 blocks. Three
    // lines take 11 bytes, so the line feeds shift through the positions of a block.
    for (int i = 0; i < 5000; ++i) text += (i % 3 ? "abc\n" : "a\r\n");
    EXPECT_EQ(LineReader::countLines(text), 5000u);
    EXPECT_EQ(LineReader::countLines(text + "tail"), 5001u);
    EXPECT_EQ(LineReader::countLines(""), 0u);
    EXPECT_EQ(LineReader::countLines("\n"), 1u);
}

TEST(LoaderFastPath, SplitFieldsMatchSplitLine)
{
    std::mt19937 rng(11);
    LoaderProbe fast, plain;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(rng, 120);
        LineReader reader(text);
        std::string_view line;
        LineReader::Tabs tabs;
        while (reader.next(line, tabs)) {
            plain.SplitLine(line);
            // CheckFields after a plain split must agree with the conversion rule field by field.
            const bool bad = plain.CheckFields();
            bool expectBad = false;
            for (int i = 0; i < plain.FieldCount; ++i) {
                // Field 1 is the title and has no number to compare.
                if (i == 1) continue;
                const IntegerField f = IntegerField::parse(plain.LineFields[i]);
                const bool ok = !plain.LineFields[i].empty() && f.valid;
                EXPECT_EQ(plain.FieldValues[i], plain.LineFields[i].empty() ? -1 : f.value);
                // Only fields 0 to 5 make a line bad; the value of a later field is still
                // compared. With "x" as the seventh field, its value is 0 and the line stays good.
                // A shorter line is judged on the fields it has.
                if (i <= 5 && !ok) expectBad = true;
            }
            EXPECT_EQ(bad, expectBad);
        }
    }
}

TEST(LoaderFastPath, PlainDecimalFieldsAndTheirNeighbours)
{
    struct Case {
        const char *line;
        bool bad;
        // The entry for field 1, the title, is a filler and is not compared.
        std::int32_t values[6];
    };
    // Row three wraps 2147483648 to the lowest 32-bit value and is bad, while the ten digits of
    // row two still fit. In row five $7C6 is 7*256 + 12*16 + 6 = 1990. In the last row 19x8 keeps
    // its leading 19 and the empty page gives -1.
    const Case cases[] = {
        {"1\tT\t2\t1998\t3\t45", false, {1, 0, 2, 1998, 3, 45}},
        {"123456789\tT\t0\t0001998\t12\t0", false, {123456789, 0, 0, 1998, 12, 0}},
        {"1234567890\tT\t2\t1998\t3\t4", false, {1234567890, 0, 2, 1998, 3, 4}},
        {"2147483648\tT\t2\t1998\t3\t4", true, {-2147483648, 0, 2, 1998, 3, 4}},
        {" 7\tT\t+2\t$7C6\t-3\t0x10", false, {7, 0, 2, 1990, -3, 16}},
        {"12a\tT\t2\t19x8\t3\t", true, {12, 0, 2, 19, 3, -1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A new probe for each case, so no value can be left over from the line before.
        LoaderProbe datas;
        datas.SplitLine(c.line);
        EXPECT_EQ(datas.CheckFields(), c.bad);
        for (int i = 0; i < 6 && i < datas.FieldCount; ++i) {
            if (i != 1) {
                EXPECT_EQ(datas.FieldValues[i], c.values[i]) << "field " << i;
            }
        }
    }
}

namespace {

class Recorder : public LoadReport {
public:
    std::vector<std::string> lines;
    void clear() override { lines.clear(); }
    void show() override {}
    void appendLine(std::string_view line) override { lines.emplace_back(line); }
    void setProgress(std::int32_t) override {}
    void setMaxValue(std::int32_t) override {}
    void advance() override {}
    void hide() override {}
};

// Article-like lines with every kind of fault mixed in.
std::string randomArticles(std::mt19937 &rng, int lines)
{
    // Six of the fifteen are not valid numbers: 2147483648, "7 ", 12a, the empty text, x and
    // 99999999999.
    static const char *kNumbers[] = {"1",  "42",  "1998", "123456789", "1234567890", "2147483648", "-5",         " 7",
                                     "7 ", "$1F", "0x10", "12a",       "",           "x",          "99999999999"};
    static const char *kTitles[] = {"Ampli", "", "Un titre \xE9tabli", "a\rb", "long title with words"};
    // The end with a tab adds an empty field: five fields become six, which makes a record with
    // one error instead of a line that is too short.
    static const char *kEnds[] = {"\r\n", "\n", "\r\n", "\t\r\n", "\r\r\n", "\n"};
    std::uniform_int_distribution<int> fields(0, 11);
    std::string text = "header\r\n";
    for (int l = 0; l < lines; ++l) {
        const int n = fields(rng);
        for (int f = 0; f < n; ++f) {
            if (f) text += '\t';
            text += f == 1 ? kTitles[rng() % std::size(kTitles)] : kNumbers[rng() % std::size(kNumbers)];
        }
        text += kEnds[rng() % std::size(kEnds)];
    }
    return text;
}

}  // namespace

TEST(LoaderFastPath, WholeLoadMatchesTheLineByLineRules)
{
    const auto folder = std::filesystem::temp_directory_path() / "kavrion-fastpath";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "rub.txt", std::ios::binary) << "1\tAudio\r\n";
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        const std::string text = randomArticles(rng, 400);
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before LoadData opens it.
        std::ofstream(folder / "tdm.txt", std::ios::binary | std::ios::trunc) << text;

        // Declared before the module that is given its address, so it is destroyed after it.
        Recorder report;
        TDatas loaded;
        loaded.setLoadReport(&report);
        loaded.LoadData(folder);

        // The reference: every line through the plain reader, SplitLine and CheckField.
        LoaderProbe reference;
        LineReader reader(text);
        std::string_view line;
        // Drops the header line, which the load does not turn into a record either.
        reader.next(line);
        std::size_t record = 0;
        std::size_t errors = 0;
        while (reader.next(line)) {
            reference.SplitLine(line);
            // A line that is too short counts as one error and makes no record, so record does not
            // move on.
            if (reference.FieldCount < 6) {
                ++errors;
                continue;
            }
            for (int i = 0; i < reference.FieldCount; ++i) {
                if (i == 1) continue;
                const IntegerField f = IntegerField::parse(reference.LineFields[i]);
                const bool ok = !reference.LineFields[i].empty() && f.valid;
                // Errors are counted per field, and the line still becomes a record. With 12a as
                // id and x as page it adds two errors and stores 12 and 0.
                if (!ok && i <= 5) ++errors;
                reference.FieldValues[i] = reference.LineFields[i].empty() ? -1 : f.value;
            }
            ASSERT_LT(record, loaded.tdm.size());
            const ArticleTable &t = loaded.tdm;
            EXPECT_EQ(t.id(record), reference.FieldValues[0]);
            EXPECT_EQ(t.description(record), reference.LineFields[1].substr(0, 250));
            EXPECT_EQ(t.rubrique(record), reference.FieldValues[2]);
            EXPECT_EQ(t.year(record), reference.FieldValues[3]);
            EXPECT_EQ(t.month(record), reference.FieldValues[4]);
            EXPECT_EQ(t.page(record), reference.FieldValues[5]);
            // The series is null only when the line has no seventh field. One that is there but
            // empty is stored as -1.
            EXPECT_EQ(t.serie(record).has_value(), reference.FieldCount >= 7);
            if (reference.FieldCount >= 7) {
                EXPECT_EQ(*t.serie(record), reference.FieldValues[6]);
            }
            EXPECT_EQ(t.tort(record).has_value(), reference.FieldCount >= 8);
            if (reference.FieldCount >= 8) {
                EXPECT_EQ(*t.tort(record), reference.FieldValues[7]);
            }
            ++record;
        }
        EXPECT_EQ(loaded.tdm.size(), record);
        std::size_t reported = 0;
        for (const auto &l : report.lines) {
            // The search from position 0 is a prefix test. Messages with the year question are
            // left out because the reference does not count them. The literal is split since the e
            // would otherwise be read as part of the hex escape.
            if (l.rfind("Erreur : ", 0) == 0 && l.find("ann\xE9"
                                                       "e ?") == std::string::npos)
                ++reported;
        }
        EXPECT_EQ(reported, errors);
    }
    std::filesystem::remove_all(folder);
}

TEST(LoaderFastPath, TitlesReadBackAcrossTheSwitchToWideOffsets)
{
    // A low limit makes the table switch to eight-byte title places part way, as a file of more
    // than 2 GiB does; titles in the buffer and in the arena must read back alike, before and
    // after the buffer is let go.
    std::string text;
    // The titles and their tabs come to 3290 bytes, well past the limit of 700 set below.
    for (int i = 0; i < 200; ++i) text += "title number " + std::to_string(i) + "\t";
    auto buffer = FileBuffer::fromBytes(text);
    ArticleTable table;
    table.setCompactTitleLimit(700);
    table.adoptBuffer(buffer);
    std::vector<std::string> expected;
    std::size_t from = 0;
    for (int i = 0; i < 200; ++i) {
        const std::size_t tab = buffer->bytes().find('\t', from);
        ArticleRecord record;
        record.Id = i;
        // Every third title is a copy that goes to the arena.
        std::string copy;
        // The copy lives outside this branch so that it still exists when append reads the record.
        // Titles 0, 3, 6 and so on to 198 take this way, 67 of the 200.
        if (i % 3 == 0) {
            copy = "arena " + std::to_string(i);
            record.Description = copy;
        } else {
            record.Description = buffer->bytes().substr(from, tab - from);
        }
        expected.emplace_back(record.Description);
        table.append(record);
        // Moves on for copied titles too, which keeps record i in step with title i in the buffer.
        from = tab + 1;
    }
    for (std::size_t r = 0; r < expected.size(); ++r) ASSERT_EQ(table.description(r), expected[r]) << r;
    // The table takes another buffer and the test gives up its own hold on the first, so the
    // titles can only be read back if the table keeps their bytes alive.
    table.adoptBuffer(FileBuffer::fromBytes("other"));
    buffer.reset();
    for (std::size_t r = 0; r < expected.size(); ++r) ASSERT_EQ(table.description(r), expected[r]) << r;
}
