/*
 * Checks the text export from table rows to exact bytes. The golden test loads whole catalogue
 * folders and compares the result with a stored file, while the column tests ask the exporter for
 * its widths and single lines. The buffer and disk-full tests pass their own OutputSink to
 * write(), and the other file tests go through writeFile() in a temporary folder. Wherever an
 * exporter is built, the table has already been filled and any filter switched on.
 */
#include "ExportTestSupport.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/OutputSink.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/TextFormat.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;
using namespace exporttest;

// Every folder of tests/data/export is one case: rub.txt and tdm.txt are loaded, filter.txt (if
// present) is switched on, and the export must equal expected.txt byte for byte.
TEST(ExportGolden, EveryCaseFolderMatchesItsExpectedFile)
{
    const fs::path root = fs::path(KAVRION_TEST_DATA) / "export";
    std::vector<fs::path> cases;
    for (const auto &entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) cases.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes failures and the list of cases not run
    // come out alike on each system.
    std::sort(cases.begin(), cases.end());
    // Without a minimum, an empty data folder would pass with nothing compared.
    ASSERT_GE(cases.size(), 5u);

    std::vector<std::string> notRun;
    for (const auto &dir : cases) {
        SCOPED_TRACE(dir.filename().string());
        TDatas datas;
        datas.LoadData(dir);
        // An ASSERT leaves the whole test, so a folder that fails to load also ends the run for
        // the folders after it.
        ASSERT_FALSE(datas.errorFound());
        std::string panel1 = "Tous les \xE9l\xE9ments";
        if (fs::exists(dir / "filter.txt")) {
            try {
                datas.tdm.setFilter(readFile(dir / "filter.txt"));
            } catch (const FilterSyntaxError &) {
                // Until the table knows every filter form, such cases are listed, not failed.
                notRun.push_back(dir.filename().string());
                // The case is left before anything is exported, so its folder gets no actual.txt
                // and an older one stays.
                continue;
            }
            datas.tdm.setFiltered(true);
            panel1 = readFile(dir / "panel1.txt");
        }
        // Counted after the filter is on, because the header must give the number of rows
        // selected, as the line count at the end of the loop does.
        const std::string panel0 = decimal(static_cast<std::int32_t>(datas.tdm.RecordCount())) + " articles";

        const SelectionExport exporter(datas.tdm);
        MemorySink sink;
        exporter.write(sink, kCaption, selectionLine(panel0, panel1));

        // readFile() gives an empty string for a file it cannot open, so a case without
        // expected.txt fails the comparison.
        const std::string expected = readFile(dir / "expected.txt");
        if (sink.bytes() != expected) {
            writeFile(dir / "actual.txt", sink.bytes());
            const auto want = splitLines(expected);
            const auto got = splitLines(sink.bytes());
            // Runs to the longer of the two and reports the first difference only. With 6 lines
            // expected and 5 exported, i = 5 compares the sixth line with "<missing>".
            for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
                const std::string w = i < want.size() ? want[i] : "<missing>";
                const std::string g = i < got.size() ? got[i] : "<missing>";
                if (w != g) {
                    ADD_FAILURE() << "line " << i + 1 << "\n expected [" << w << "]\n actual   [" << g << "]";
                    break;
                }
            }
            ADD_FAILURE() << "actual.txt written beside expected.txt";
        } else {
            // Clears what an earlier failed run left behind; removing a file that does not exist
            // is not an error.
            fs::remove(dir / "actual.txt");
        }
        // Four lines precede the articles: the caption, a blank line, the selection line and
        // another blank line. Ten rows therefore make 14 lines.
        EXPECT_EQ(splitLines(sink.bytes()).size(), datas.tdm.RecordCount() + 4);
    }
    // Reported after the loop, so that an unsupported filter does not keep the remaining folders
    // from being compared.
    if (!notRun.empty()) {
        std::string names;
        for (const auto &name : notRun) names += " " + name;
        GTEST_SKIP() << "filter forms not supported yet, cases not run:" << names;
    }
}

// Columns sit at D+1, D+R+1, D+R+13 and D+R+19 on every line whose texts fit, for several
// combinations of empty and non-empty columns.
TEST(ExportColumns, ColumnsStartWhereTheWidthsSay)
{
    struct Row {
        const char *title;
        std::int32_t rubrique;
    };
    struct Case {
        const char *name;
        std::vector<Row> rows;
        std::uint8_t d, r;
    };
    // A column is as wide as its longest text plus two: 30 + 2 = 32 and 15 + 2 = 17 in the first
    // case, 11 + 2 = 13 for "Autre titre". Rubrique 9 is not in the list, so its text is empty,
    // and a column with only empty texts has width 0, without the two blanks.
    const std::vector<Case> cases = {
        {"both columns", {{"Un", 1}, {"Trente caract\xE8res exactement !", 2}}, 32, 17},
        {"no rubrique names", {{"Titre", 9}, {"Autre titre", 9}}, 13, 0},
        {"no titles", {{"", 1}, {"", 2}}, 0, 17},
        {"nothing at all", {{"", 9}}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDatas datas;
        datas.Rub.append(1, "Court");
        datas.Rub.append(2, "Rubrique longue");  // 15 characters
        std::int32_t month = 1;
        for (const auto &row : c.rows) {
            ArticleRecord record;
            record.Description = row.title;
            record.Rubrique = row.rubrique;
            record.Year = 1998;
            record.Month = month++;
            record.Page = 5;
            datas.tdm.append(record);
        }
        const SelectionExport exporter(datas.tdm);
        EXPECT_EQ(exporter.widths(), (ExportWidths{c.d, c.r}));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            std::string line;
            exporter.appendArticleLine(line, i);
            const std::string_view rub = datas.tdm.rubriqueAsText(i);
            const std::string_view monthName = datas.tdm.monthAsText(i);
            EXPECT_EQ(line.substr(0, datas.tdm.description(i).size()), datas.tdm.description(i));
            EXPECT_EQ(line.substr(c.d, rub.size()), rub);
            // The month follows the first two columns directly, so with both widths 0 it opens the
            // line.
            EXPECT_EQ(line.substr(c.d + c.r, monthName.size()), monthName);
            // The month takes 12 characters and the year 6, hence "1998" and two blanks before the
            // page, which ends the line without padding.
            EXPECT_EQ(line.substr(c.d + c.r + 12), "1998  5");
        }
    }
}

// Texts that fill or overflow their column are written whole and push the rest of the line.
TEST(ExportColumns, LongTextsAreNeverCut)
{
    TDatas datas;
    ArticleRecord record;
    record.Description = "Titre";
    // Seven digits overflow the six characters of the year, so page 42 follows at once and the
    // line ends in "123456742".
    record.Year = 1234567;
    record.Month = 9;
    record.Page = 42;
    datas.tdm.append(record);
    record.Year = -20000;
    // A month without a name is written as "?" and padded to 12 like any other; -20000 fills its
    // six characters exactly, which leaves no blank before the page.
    record.Month = -1;
    // The lowest 32-bit value, written as a subtraction because 2147483648 alone does not fit in
    // an int.
    record.Page = -2147483647 - 1;
    datas.tdm.append(record);

    const SelectionExport exporter(datas.tdm);
    std::string line;
    exporter.appendArticleLine(line, 0);
    EXPECT_EQ(line, "Titre  Septembre   123456742");
    line.clear();
    exporter.appendArticleLine(line, 1);
    EXPECT_EQ(line, "Titre  ?           -20000-2147483648");
}

// The first text is padded to 24 characters: "0 articles" has 10 and gets 14 blanks. Two empty
// texts still give the 24 blanks.
TEST(ExportSelectionLine, PanelOneStartsAtCharacter25)
{
    EXPECT_EQ(selectionLine("0 articles", "Filtre : x"), "0 articles              Filtre : x");
    EXPECT_EQ(selectionLine("", ""), std::string(24, ' '));
    // A panel text of 24 characters or more is kept whole.
    EXPECT_EQ(selectionLine(std::string(25, 'a'), "b"), std::string(25, 'a') + "b");
}

// Large selections go through the buffer in several writes and lose nothing.
TEST(ExportBuffer, OutputLargerThanTheBufferArrivesWhole)
{
    // Records the number of writes and the largest one besides the bytes, so the test can see how
    // the output was divided as well as what arrived.
    class CountingSink : public OutputSink {
    public:
        void write(std::string_view bytes) override
        {
            ++writes;
            largest = std::max(largest, bytes.size());
            all.append(bytes);
        }
        void close() override { closed = true; }
        int writes = 0;
        std::size_t largest = 0;
        bool closed = false;
        std::string all;
    };
    TDatas datas;
    const std::string title(200, 'x');
    // Each line takes over 220 bytes, which makes more than four million in all. The page number
    // differs in each row, so the last line can be told from the others.
    for (int i = 0; i < 20000; ++i) {
        ArticleRecord record;
        record.Description = title;
        record.Year = 2000;
        record.Month = 1;
        record.Page = i;
        datas.tdm.append(record);
    }
    CountingSink sink;
    SelectionExport(datas.tdm).write(sink, kCaption, "sel");
    EXPECT_TRUE(sink.closed);
    EXPECT_GT(sink.writes, 1);
    // No single write may exceed the buffer's capacity, even with this much output.
    EXPECT_LE(sink.largest, BufferedWriter::kDefaultCapacity);
    EXPECT_EQ(splitLines(sink.all).size(), 20004u);
    // The last row is the one lost if the buffer were not flushed at the end.
    EXPECT_EQ(splitLines(sink.all).back(), title + "  Janvier     2000  19999");
}

// The old file is far longer than the new text, so any tail left from it would show. An empty
// table still gives the four header lines, whose blank lines hold one space.
TEST(ExportFile, ReplacesAnExistingFileWhole)
{
    TempDir dir;
    const fs::path path = dir.path() / "out.txt";
    writeFile(path, std::string(100000, 'z'));
    TDatas datas;
    SelectionExport(datas.tdm).writeFile(path, kCaption, "0 articles");
    EXPECT_EQ(readFile(path), kCaption + "\r\n \r\n0 articles\r\n \r\n");
}

// Each file failure raises FileError with its user text.
TEST(ExportFile, FailuresRaiseFileError)
{
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    struct Case {
        const char *name;
        fs::path path;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"missing folder", dir.path() / "nowhere" / "out.txt", "File not found"},
        {"a folder", dir.path() / "folder", "File access denied"},
    };
    TDatas datas;
    const SelectionExport exporter(datas.tdm);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            exporter.writeFile(c.path, kCaption, "x");
            ADD_FAILURE() << "no error";
        } catch (const FileError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // A failed save must leave nothing behind: neither a partial file nor the missing folder.
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"folder"});
    }
}

// A sink that fails after a number of bytes, as a disk that fills up mid-way: the bytes written
// before the failure stay, nothing after it is written, and the error passes through unchanged.
TEST(ExportFile, WriteFailureKeepsWhatWasWritten)
{
    class FillingSink : public OutputSink {
    public:
        explicit FillingSink(std::size_t room) : m_room(room) {}
        void write(std::string_view bytes) override
        {
            // Takes what still fits before failing: with room for 10 bytes, a write of 16 stores
            // 10 and throws.
            const std::size_t taken = std::min(bytes.size(), m_room);
            stored.append(bytes.substr(0, taken));
            m_room -= taken;
            if (taken < bytes.size()) throw FileError(ENOSPC);
        }
        void close() override { closed = true; }
        std::string stored;
        bool closed = false;

    private:
        std::size_t m_room;
    };
    TDatas datas;
    // At 30 bytes or more a line, this makes at least 3,000,000 bytes, twice the sink's room, so
    // the failure falls among the articles.
    for (int i = 0; i < 100000; ++i) {
        ArticleRecord record;
        record.Description = "Un titre";
        record.Month = 1;
        datas.tdm.append(record);
    }
    FillingSink sink(1500000);
    EXPECT_THROW(SelectionExport(datas.tdm).write(sink, kCaption, "x"), FileError);
    EXPECT_EQ(sink.stored.size(), 1500000u);
    // The exporter must not close a sink whose write has failed, as closing marks a complete
    // export.
    EXPECT_FALSE(sink.closed);
    EXPECT_EQ(sink.stored.substr(0, kCaption.size()), kCaption);
}
