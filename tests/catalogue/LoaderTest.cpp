// The loader's parts and the behaviours that need generated files: field splitting, field
// checks, the gauge over large files, the year list and its bound.

#include "LoadTestSupport.h"

#include "catalogue/Cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavrion;

namespace {

using namespace loadtest;

std::string cp(std::string_view utf8)
{
    return Cp1252::fromUtf8(utf8);
}

std::vector<std::string> fieldsOf(const LoaderProbe &d)
{
    std::vector<std::string> out;
    for (int i = 0; i < d.FieldCount; ++i) out.emplace_back(d.LineFields[static_cast<std::size_t>(i)]);
    return out;
}

TEST(SplitLine, FieldsAreTheTextsInFrontOfEachTabAndANonEmptyRest)
{
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"12\tword", {"12", "word"}},
        {"12\tword\t", {"12", "word"}},
        {"12\t\tword", {"12", "", "word"}},
        {"12", {}},
        {"", {}},
        {"\t", {""}},
        {"\t\t", {"", ""}},
        {"\tword", {"", "word"}},
        {" a \t b ", {" a ", " b "}},
        {"\"quoted\"\tx", {"\"quoted\"", "x"}},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        // Beyond nine fields the first nine are kept.
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {std::string("a\0b\tc", 5), {std::string("a\0b", 3), "c"}},
    };
    LoaderProbe datas;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        datas.SplitLine(c.line);
        EXPECT_EQ(fieldsOf(datas), c.fields);
    }
}

TEST(SplitLine, AMissingFieldIsEmptyNeverThePreviousLines)
{
    LoaderProbe datas;
    datas.SplitLine("1\t2\t3\t4\t5\t6\t7\t8\t9");
    datas.SplitLine("a\tb");
    ASSERT_EQ(datas.FieldCount, 2);
    for (std::size_t i = 2; i < 9; ++i) EXPECT_TRUE(datas.LineFields[i].empty()) << i;
    datas.SplitLine("no tab");
    for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(datas.LineFields[i].empty()) << i;

    // A count set from outside cannot send the split past the nine fields.
    datas.FieldCount = 1000;
    datas.SplitLine("a\tb\tc");
    EXPECT_EQ(datas.FieldCount, 3);
    datas.FieldCount = -5;
    datas.SplitLine("");
    EXPECT_EQ(datas.FieldCount, 0);
}

TEST(CheckField, ValueAndReportPerIndex)
{
    struct Case {
        int index;
        std::string field;
        bool ok;
        std::int32_t value;
        bool reported;
    };
    const std::vector<Case> cases = {
        {0, "42", true, 42, false},  {0, "", false, -1, true},     {0, "4x2", false, 4, true},
        {2, " 7", true, 7, false},   {3, "19x8", false, 19, true}, {4, "-7x", false, 7, true},
        {5, "a12", false, 0, true},  {6, "", false, -1, false},    {7, "zz", false, 0, false},
        {8, "$10", true, 16, false}, {8, "bad", false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " [" + c.field + "]");
        LoaderProbe datas;
        Recorder report;
        datas.setLoadReport(&report);
        datas.FieldCaptions[static_cast<std::size_t>(c.index)] = "Caption";
        datas.LineNo = 12;
        datas.LineText = "the line";
        datas.LineFields[static_cast<std::size_t>(c.index)] = c.field;
        EXPECT_EQ(datas.CheckField(c.index), c.ok);
        EXPECT_EQ(datas.FieldValues[static_cast<std::size_t>(c.index)], c.value);
        EXPECT_EQ(datas.ErrorFlag, c.reported);
        if (c.reported) {
            EXPECT_EQ(report.lines,
                      std::vector<std::string>{"Erreur : Ligne 12 : Champs : Caption         [the line]"});
        } else {
            EXPECT_TRUE(report.lines.empty());
        }
    }
}

TEST(CheckFields, BadOnlyForTheNumberFieldsOneAndThreeToSix)
{
    struct Case {
        std::string line;
        bool bad;
        std::size_t errorLines;
    };
    const std::vector<Case> cases = {
        {"1\tx\t2\t1990\t3\t4", false, 0},
        {"1\tnot a number\t2\t1990\t3\t4", false, 0},  // the title is never tested
        {"x\tt\t2\t1990\t3\t4", true, 1},
        {"x\tt\ty\tz\tw\tv", true, 5},
        {"1\tt\t2\t1990\t3\t4\tbad\tbad\tbad", false, 0},
        {"1\tt\t2\t1990\t3\t4\t\t\t", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        LoaderProbe datas;
        Recorder report;
        datas.setLoadReport(&report);
        datas.SplitLine(c.line);
        EXPECT_EQ(datas.CheckFields(), c.bad);
        EXPECT_EQ(report.lines.size(), c.errorLines);
    }
}

// ---- Generated files

// A header line, then `lines - 1` article lines of seven fields whose title is the line number.
std::string numberedArticles(int lines)
{
    std::string text = "header\r\n";
    for (int n = 2; n <= lines; ++n) {
        text += std::to_string(n) + "\t" + std::to_string(n) + "\t1\t1990\t1\t1\t" + std::to_string(n) + "\r\n";
    }
    return text;
}

TEST(Gauge, ThousandLinesReachTheMaximumAfterLine799)
{
    TempDir dir;
    writeFile(dir / "rub.txt", "1\tUn\n");
    writeFile(dir / "tdm.txt", numberedArticles(1000));
    Load load;
    std::vector<std::int32_t> positionAtLine(1001, -1);
    load.registry.onSerie = [&](std::string_view, std::int32_t line) {
        positionAtLine[static_cast<std::size_t>(line)] = load.report.gauge.progress();
    };
    load.run(dir.path());

    ASSERT_FALSE(load.raised);
    EXPECT_EQ(load.report.lines[2], "999 articles");
    EXPECT_EQ(load.report.gauge.maxValue(), 10);
    EXPECT_EQ(positionAtLine[2], 2);
    EXPECT_EQ(positionAtLine[99], 2);
    EXPECT_EQ(positionAtLine[100], 3);
    EXPECT_EQ(positionAtLine[799], 9);
    EXPECT_EQ(positionAtLine[800], 10);
    EXPECT_EQ(positionAtLine[1000], 10);
    EXPECT_EQ(load.report.gauge.progress(), 10);
    EXPECT_EQ(load.report.advances, 10);  // LineNo 100, 200, ..., 1000
    EXPECT_EQ(load.datas.tdm.size(), 999u);
}

TEST(Gauge, MaximumAndPositionByLineCount)
{
    struct Case {
        int lines;
        std::int32_t max;
        std::int32_t atFirstArticle;
        std::int32_t atEnd;
        int advances;  // one for each multiple of 100 among LineNo 3 to lines + 1
    };
    const std::vector<Case> cases = {
        {2, 0, 0, 0, 0},   {99, 0, 0, 0, 1},  {100, 1, 1, 1, 1},     {101, 1, 1, 1, 1},
        {299, 2, 2, 2, 3}, {300, 3, 2, 3, 3}, {1001, 10, 2, 10, 10}, {10000, 100, 2, 100, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        TempDir dir;
        writeFile(dir / "rub.txt", "1\tUn\n");
        writeFile(dir / "tdm.txt", numberedArticles(c.lines));
        Load load;
        std::int32_t first = -1;
        load.registry.onSerie = [&](std::string_view, std::int32_t line) {
            if (line == 2) first = load.report.gauge.progress();
        };
        load.run(dir.path());
        EXPECT_EQ(load.report.gauge.maxValue(), c.max);
        EXPECT_EQ(first, c.atFirstArticle);
        EXPECT_EQ(load.report.gauge.progress(), c.atEnd);
        EXPECT_EQ(load.report.advances, c.advances);
        EXPECT_EQ(load.report.lines[2], std::to_string(c.lines - 1) + " articles");
    }
}

TEST(Gauge, RubriquesDoNotMoveIt)
{
    TempDir dir;
    std::string rub;
    for (int i = 0; i < 500; ++i) rub += std::to_string(i) + "\tR\n";
    writeFile(dir / "rub.txt", rub);
    writeFile(dir / "tdm.txt", numberedArticles(50));
    Load load;
    load.run(dir.path());
    EXPECT_EQ(load.report.advances, 0);
    EXPECT_EQ(load.report.gauge.progress(), 0);
    EXPECT_EQ(load.datas.Rub.size(), 500u);
}

// Years of valid article lines, each on a line of its own.
std::string articlesWithYears(const std::vector<std::string> &years)
{
    std::string text = "header\n";
    int id = 1;
    for (const auto &year : years) text += std::to_string(id++) + "\tT\t1\t" + year + "\t1\t1\n";
    return text;
}

TEST(YearList, EveryYearFromFirstToLastUpToTenThousandYears)
{
    struct Case {
        std::vector<std::string> years;
        std::string first, last;
        std::size_t items;
        std::vector<std::int32_t> ends;  // first and last items
    };
    const std::vector<Case> cases = {
        {{"1978", "2004"}, "1978", "2004", 27, {1978, 2004}},
        {{"-5", "1990"}, "-5", "1990", 1996, {-5, 1990}},
        {{"-2000"}, "-2000", "1899", 3900, {-2000, 1899}},
        {{"$7D0"}, "2000", "2000", 1, {2000, 2000}},
        // A difference of 9999 years still lists all 10,000; one more and only the years met stay.
        {{"0", "9999"}, "0", "9999", 10000, {0, 9999}},
        {{"0", "10000", "10000", "0"}, "0", "10000", 2, {0, 10000}},
        {{"12001", "2000", "-3"}, "-3", "12001", 3, {-3, 12001}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first + ".." + c.last);
        TempDir dir;
        writeFile(dir / "rub.txt", "1\tUn\n");
        writeFile(dir / "tdm.txt", articlesWithYears(c.years));
        Load load;
        load.run(dir.path());
        ASSERT_GE(load.report.lines.size(), 6u);
        EXPECT_EQ(load.report.lines[4], cp("Première année : ") + c.first);
        EXPECT_EQ(load.report.lines[5], cp("Dernière année : ") + c.last);
        ASSERT_EQ(load.yearBox.size(), c.items);
        EXPECT_EQ(load.yearBox[0].number, c.ends[0]);
        EXPECT_EQ(load.yearBox[0].text, std::to_string(c.ends[0]));
        EXPECT_EQ(load.yearBox[c.items - 1].number, c.ends[1]);
        for (std::size_t i = 1; i < load.yearBox.size(); ++i) {
            ASSERT_LT(load.yearBox[i - 1].number, load.yearBox[i].number);
        }
    }
}

TEST(LoaderState, NoViewOutlivesTheFileItPointedInto)
{
    // rub.txt's lines are the last ones split when tdm.txt is empty; the rubrique file is
    // released by then. Reading the state must not touch released memory.
    TempDir dir;
    writeFile(dir / "rub.txt", "1\tUn\n2\tDeux\tTrois\tQuatre\n");
    writeFile(dir / "tdm.txt", "");
    Load load;
    load.run(dir.path());
    std::size_t bytes = load.datas.LineText.size();
    for (const auto field : load.datas.LineFields) bytes += std::string(field).size();
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(load.datas.FieldCount, 0);

    // The same after a line of tdm.txt held a lone CR (its copy lives in the reader) and after a
    // load that ends with an error.
    writeFile(dir / "tdm.txt", "header\n1\tA\rB\t1\t1990\t1\t1\r\n");
    Load second;
    second.run(dir.path());
    for (const auto field : second.datas.LineFields) EXPECT_TRUE(std::string(field).empty());

    writeFile(dir / "rub.txt", "1\tUn\nbad\tDeux\n");
    Load third;
    third.run(dir.path());
    ASSERT_TRUE(third.raised);
    EXPECT_TRUE(std::string(third.datas.LineText).empty());
    for (const auto field : third.datas.LineFields) EXPECT_TRUE(std::string(field).empty());
}

TEST(LoaderState, CurrentRecordIsTheFirstArticle)
{
    TempDir dir;
    writeFile(dir / "rub.txt", "1\tUn\n");
    writeFile(dir / "tdm.txt", articlesWithYears({"1990", "1991", "1992"}));
    Load load;
    load.run(dir.path());
    EXPECT_EQ(load.datas.tdm.currentRecord(), std::optional<std::size_t>(0));
    EXPECT_EQ(load.datas.tdm.currentId(), 1);
    EXPECT_TRUE(load.datas.tdm.Bof());
    EXPECT_FALSE(load.datas.tdm.Eof());
}

TEST(LoaderState, ErrorFlagIsClearedAtTheStartAndCaptionsAreSet)
{
    TempDir dir;
    writeFile(dir / "rub.txt", "1\tUn\n");
    writeFile(dir / "tdm.txt", articlesWithYears({"1990"}));
    Load load;
    load.datas.ErrorFlag = true;
    load.run(dir.path());
    EXPECT_FALSE(load.datas.ErrorFlag);
    const std::vector<std::string> captions(load.datas.FieldCaptions.begin(), load.datas.FieldCaptions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{cp("N° article"), cp("Libellé"), "Rubrique", cp("Année"), "Mois",
                                                  "Page", cp("Série"), "Tort", ""}));
}

TEST(LoaderState, WorksWithoutReportOrLists)
{
    // Benchmarks and tools load without a window: no report, no lists, no registry.
    TempDir dir;
    writeFile(dir / "rub.txt", "1\tUn\n");
    writeFile(dir / "tdm.txt", articlesWithYears({"1990", "x"}) + "5\tS\t1\t1990\t1\t1\t3\t4\n");
    LoaderProbe datas;
    datas.LoadData(dir.path());
    EXPECT_EQ(datas.tdm.size(), 3u);
    EXPECT_EQ(datas.Rub.size(), 1u);
    EXPECT_TRUE(datas.ErrorFlag);
    EXPECT_TRUE(datas.dstdm.Enabled());
}

}  // namespace
