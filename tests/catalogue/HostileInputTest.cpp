// Input that no catalogue should hold: binary files, NUL bytes, undefined code-page bytes, huge
// lines, millions of empty lines, folders in place of the input files, numbers and years at the
// 32-bit limits. Each ends in a clear report line or a clear error, never in a crash or a hang.
// FIFOs, devices, links and unreadable files in place of the input files: posix/.

#include "HostileLoad.h"
#include "LoadTestSupport.h"

#include "catalogue/Cp1252.h"
#include "catalogue/FileBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace kavrion;

namespace {

namespace fs = std::filesystem;
using namespace loadtest;
using namespace std::string_literals;

// This source is UTF-8 while the loader reports in code page 1252, so expected lines with accents
// are converted before they are compared.
std::string cp(std::string_view utf8)
{
    return Cp1252::fromUtf8(utf8);
}

// mt19937 gives the same sequence for a seed on every platform, so a failure can be repeated.
// Keeping the low eight bits lets NUL, tabs and line ends occur in the data.
std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char &c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

bool contains(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<HostileCase> hostileCases()
{
    return {
        {"binary tdm.txt",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", kRub);
             writeFile(dir / "tdm.txt", randomBytes(256 * 1024, 1));
         },
         [](const Load &load) {
             expectCompleted(load);
             // Random bytes decide how many lines and errors there are, so only a lower bound and
             // the first heading can be checked.
             EXPECT_GT(load.report.lines.size(), 5u);
             EXPECT_EQ(load.report.lines[0], "Charge les rubriques");
         }},
        {"binary rub.txt",
         [](const TempDir &dir) {
             // The first line's number is a letter.
             writeFile(dir / "rub.txt", "Z\t" + randomBytes(64 * 1024, 2));
             // A header alone is enough, but the file must exist: without tdm.txt the load ends
             // with a report line before it reads the rubriques.
             writeFile(dir / "tdm.txt", "header\n");
         },
         [](const Load &load) {
             // ASSERT leaves the lambda when nothing was raised, so the dereference below is
             // reached only with a value.
             ASSERT_TRUE(load.raised);
             EXPECT_EQ(*load.raised, "'Z' is not a valid integer value");
             expectEndedByError(load);
         }},
        {"rub.txt saved as UTF-16",
         [](const TempDir &dir) {
             // The literal is split because a hex escape takes every hex digit that follows, so
             // the 1 would be drawn into \xFE. The s suffix keeps the NUL bytes, which would
             // otherwise end the string. The number field runs to the first tab byte and is thus
             // FF FE, 1 and NUL.
             writeFile(dir / "rub.txt",
                       "\xFF\xFE"
                       "1\0\t\0U\0n\0\r\0\n\0"s);
             writeFile(dir / "tdm.txt", "header\n");
         },
         [](const Load &load) {
             // The whole message, the NUL byte quoted from the field and what follows it.
             ASSERT_TRUE(load.raised);
             EXPECT_EQ(*load.raised,
                       "'\xFF\xFE"
                       "1\0' is not a valid integer value"s);
             expectEndedByError(load);
         }},
        {"NUL bytes",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", "1\tU\0n\n"s);
             writeFile(dir / "tdm.txt", "h\0eader\n1\tT\0itre\t1\t1990\t1\t1\n2\0\tB\t1\t1991\t1\t1\n\0\n"s);
         },
         [](const Load &load) {
             expectCompleted(load);
             ASSERT_EQ(load.datas.tdm.size(), 2u);
             EXPECT_EQ(load.datas.tdm.description(0), "T\0itre"s);
             EXPECT_EQ(load.datas.tdm.rubriqueAsText(0), "U\0n"s);
             // The faulty number keeps the digit read before the NUL, so the record is stored with
             // id 2 although its line is reported.
             EXPECT_EQ(load.datas.tdm.id(1), 2);
             EXPECT_TRUE(contains(load.report.lines, "Erreur : Ligne 3 : Champs : " + cp("N° article") + "      [" +
                                                         "2\0\tB\t1\t1991\t1\t1"s + "]"));
             EXPECT_TRUE(contains(load.report.lines,
                                  cp("Erreur : Il manque une information à la ligne 4     [") + "\0"s + "]"));
             EXPECT_EQ(load.report.lines.back(), cp("Dernière année : 1990"));
         }},
        {"bytes the code page leaves undefined",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", "1\t\x81\x8D\x8F\x90\x9D\n");
             // The first five bytes of the title have no character in code page 1252. The lone
             // \x81 at the end sits in the serie field, where a bad number becomes 0.
             writeFile(dir / "tdm.txt", "header\n1\t\x81\x8D\x8F\x90\x9D \xFF\t1\t1990\t1\t1\t\x81\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             ASSERT_EQ(load.datas.tdm.size(), 1u);
             EXPECT_EQ(load.datas.tdm.description(0), "\x81\x8D\x8F\x90\x9D \xFF");
             EXPECT_EQ(load.datas.tdm.rubriqueAsText(0), "\x81\x8D\x8F\x90\x9D");
             EXPECT_EQ(load.datas.tdm.serie(0), std::optional<std::int32_t>(0));  // bad, not reported
             // Six lines are the two headings, the count, the blank and the two year lines, which
             // leaves no room for an error line.
             EXPECT_EQ(load.report.lines.size(), 6u);
             EXPECT_EQ(Cp1252::fromUtf8(Cp1252::toUtf8(load.datas.tdm.description(0))), load.datas.tdm.description(0));
         }},
        {"tdm.txt is a folder",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", kRub);
             fs::create_directory(dir / "tdm.txt");
             writeFile(dir / "tdm.txt" / "inside.txt", "header\n1\tA\t1\t1990\t1\t1\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines, std::vector<std::string>{"Erreur : Le fichier tdm.txt est absent"});
             // The rubriques stay empty though rub.txt is good, because the missing tdm.txt ends
             // the load first.
             EXPECT_EQ(load.datas.Rub.size(), 0u);
         }},
        {"rub.txt is a folder",
         [](const TempDir &dir) {
             fs::create_directory(dir / "rub.txt");
             writeFile(dir / "tdm.txt", "header\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines, std::vector<std::string>{"Erreur : Le fichier rub.txt est absent"});
         }},
        {"only a Ctrl-Z",
         [](const TempDir &dir) {
             // Ctrl-Z ends the text, so the rubrique after it is not read. The literal is split to
             // keep the 1 out of the hex escape.
             writeFile(dir / "rub.txt",
                       "\x1A"
                       "1\tUn\n");
             writeFile(dir / "tdm.txt", "\x1A");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.datas.Rub.size(), 0u);
             EXPECT_EQ(load.report.lines[2], "0 articles");
             EXPECT_EQ(load.report.lines.back(), cp("Erreur : Problème avec les année ?"));
         }},
        {"years at the 32-bit limits",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", kRub);
             writeFile(dir / "tdm.txt",
                       "header\n1\tA\t1\t2147483647\t1\t1\n2\tB\t1\t-2147483648\t1\t1\n3\tC\t1\t2147483648\t1\t1\n"
                       "4\tD\t1\t-2147483649\t1\t1\n5\tE\t1\t$7FFFFFFF\t1\t1\n6\tF\t1\t1990\t1\t1\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines[load.report.lines.size() - 2], cp("Première année : -2147483648"));
             EXPECT_EQ(load.report.lines.back(), cp("Dernière année : 2147483647"));
             ASSERT_EQ(load.yearBox.size(), 3u);
             EXPECT_EQ(load.yearBox[0].text, "-2147483648");
             EXPECT_EQ(load.yearBox[1].text, "1990");
             EXPECT_EQ(load.yearBox[2].text, "2147483647");
             EXPECT_EQ(load.datas.tdm.year(2), INT_MIN);      // 2147483648, wrapped
             EXPECT_EQ(load.datas.tdm.year(3), -2147483647);  // 2147483649 without its sign, wrapped
         }},
        {"a single year at the upper limit",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", kRub);
             writeFile(dir / "tdm.txt", "header\n1\tA\t1\t2147483647\t1\t1\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             // The first year is reported as 2100 although the only year is higher; the last year
             // and the list carry the real value.
             EXPECT_EQ(load.report.lines[load.report.lines.size() - 2], cp("Première année : 2100"));
             EXPECT_EQ(load.report.lines.back(), cp("Dernière année : 2147483647"));
             ASSERT_EQ(load.yearBox.size(), 1u);
             EXPECT_EQ(load.yearBox[0].number, INT_MAX);
         }},
        {"numbers at and beyond the 32-bit limits",
         [](const TempDir &dir) {
             // Hex digits may fill all 32 bits, so $FFFFFFFF is -1, here and in the article that
             // refers to it.
             writeFile(dir / "rub.txt", "2147483647\tMax\n-2147483648\tMin\n$FFFFFFFF\tMoins un\n");
             writeFile(dir / "tdm.txt",
                       "header\n"
                       "2147483647\tA\t-2147483648\t1990\t1\t2147483647\t2147483647\t-2147483648\n"
                       "2147483648\tB\t$FFFFFFFF\t1990\t1\t1\t4294967296\t$100000000\n"
                       "-2147483649\tC\t1\t1990\t1\t99999999999\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             const auto &t = load.datas.tdm;
             ASSERT_EQ(t.size(), 3u);
             EXPECT_EQ(t.id(0), INT_MAX);
             EXPECT_EQ(t.rubriqueAsText(0), "Min");
             EXPECT_EQ(t.serie(0), std::optional<std::int32_t>(INT_MAX));
             EXPECT_EQ(t.tort(0), std::optional<std::int32_t>(INT_MIN));
             EXPECT_EQ(t.id(1), INT_MIN);
             EXPECT_EQ(t.rubriqueAsText(1), "Moins un");
             // Both spellings of 2^32, 4294967296 and $100000000, end as 0, and no error line is
             // written for these two fields.
             EXPECT_EQ(t.serie(1), std::optional<std::int32_t>(0));
             EXPECT_EQ(t.tort(1), std::optional<std::int32_t>(0));
             EXPECT_EQ(t.id(2), -2147483647);
             // 99999999999 is reduced modulo 2^32: 23 times 4294967296 is 98784247808, and
             // 1215752191 remains.
             EXPECT_EQ(t.page(2), 1215752191);
             EXPECT_EQ(load.report.lines[3],
                       "Erreur : Ligne 3 : Champs : " + cp("N° article") +
                           "      [2147483648\tB\t$FFFFFFFF\t1990\t1\t1\t4294967296\t$100000000]");
             EXPECT_EQ(load.report.lines[4], "Erreur : Ligne 4 : Champs : " + cp("N° article") +
                                                 "      [-2147483649\tC\t1\t1990\t1\t99999999999]");
             EXPECT_EQ(load.report.lines[5],
                       "Erreur : Ligne 4 : Champs : Page            [-2147483649\tC\t1\t1990\t1\t99999999999]");
             // Three articles but two entries, as the third line ends at its page field.
             EXPECT_EQ(load.registry.series.size(), 2u);
             EXPECT_EQ(load.registry.torts.size(), 2u);
         }},
        {"a rubrique name of a megabyte",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", "1\t" + std::string(1 << 20, 'n') + "\n");
             writeFile(dir / "tdm.txt", "header\n1\tA\t1\t1990\t1\t1\n");
         },
         [](const Load &load) {
             expectCompleted(load);
             // The table cuts the name to 100 characters, while the box holds the whole megabyte.
             EXPECT_EQ(load.datas.Rub.description(0).size(), 100u);
             EXPECT_EQ(load.rubriqueBox[0].text.size(), std::size_t{1} << 20);
         }},
    };
}

TEST(HostileInput, EachEndsInAClearOutcome)
{
    runHostileCases(hostileCases());
}

TEST(HostileInput, TheFileChangedOrCutAfterTheLoadChangesNothing)
{
    // The user may edit tdm.txt while the program runs: the titles stay those that were loaded,
    // whether the file is rewritten in place or cut short.
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    std::string tdm = "header\n";
    for (int i = 0; i < 2000; ++i)
        tdm += std::to_string(i) + "\tTitre num\xE9ro " + std::to_string(i) + "\t1\t1990\t1\t1\n";
    writeFile(dir / "tdm.txt", tdm);
    Load load;
    load.run(dir.path());
    expectCompleted(load);
    ASSERT_EQ(load.datas.tdm.size(), 2000u);

    std::string other = tdm;
    // T occurs only in the titles and the length stays the same, so the file keeps its layout and
    // a table that still read from it would show Xitre.
    std::replace(other.begin(), other.end(), 'T', 'X');
    {
        // Opening for both reading and writing does not truncate the file, and the end of the
        // block closes the stream, so the bytes are written before the check.
        std::fstream inPlace(dir / "tdm.txt", std::ios::in | std::ios::out | std::ios::binary);
        inPlace.write(other.data(), static_cast<std::streamsize>(other.size()));
    }
    EXPECT_EQ(load.datas.tdm.description(1999), "Titre num\xE9ro 1999");
    fs::resize_file(dir / "tdm.txt", 0);
    for (std::size_t r = 0; r < load.datas.tdm.size(); ++r) {
        ASSERT_EQ(load.datas.tdm.description(r), "Titre num\xE9ro " + std::to_string(r));
    }
}

TEST(HostileInput, AHundredMegabyteLine)
{
    // One article line of 100 MB whose number is bad: the record keeps 250 characters of the
    // title, the error line quotes the whole line.
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    const std::size_t titleSize = 100u << 20;
    std::string tdm = "header\r\nx\t";
    tdm.append(titleSize, 'a');
    tdm += "\t1\t1990\t1\t1\r\n";
    writeFile(dir / "tdm.txt", tdm);
    // The 8 bytes of the header with its CR LF and the 2 of the final CR LF are not part of the
    // quoted line. This must be computed before tdm is emptied.
    const std::size_t lineSize = tdm.size() - 8 - 2;
    tdm = {};

    Load load;
    load.report.keepLines = false;
    std::vector<std::size_t> sizes;
    std::string errorHead, errorTail;
    const std::string prefix = "Erreur : Ligne 2 : Champs : " + cp("N° article") + "      [";
    load.report.onLine = [&](std::string_view line) {
        sizes.push_back(line.size());
        if (line.size() > titleSize) {
            // The 12 bytes are x, the tab and ten letters; the 14 at the end run from the last two
            // letters to the closing bracket. Only these ends are copied, not the 100 MB between
            // them.
            errorHead = line.substr(0, prefix.size() + 12);
            errorTail = line.substr(line.size() - 14);
        }
    };
    load.run(dir.path());
    expectCompleted(load);
    ASSERT_EQ(load.datas.tdm.size(), 1u);
    EXPECT_EQ(load.datas.tdm.description(0), std::string(250, 'a'));
    // Two headings, the count, the error, the blank, and the year problem: no valid line.
    ASSERT_EQ(sizes.size(), 6u);
    EXPECT_EQ(sizes[3], prefix.size() + lineSize + 1);
    EXPECT_EQ(errorHead, prefix + "x\taaaaaaaaaa");
    EXPECT_EQ(errorTail, "aa\t1\t1990\t1\t1]");
}

TEST(HostileInput, TenMillionEmptyLines)
{
    // Each empty line after the header is reported; the report is not kept, only counted.
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    const std::size_t lines = 10'000'000;
    writeFile(dir / "tdm.txt", std::string(lines, '\n'));

    Load load;
    load.report.keepLines = false;
    std::vector<std::string> firstLines;
    std::string lastError;
    load.report.onLine = [&](std::string_view line) {
        if (firstLines.size() < 4) firstLines.emplace_back(line);
        if (line.starts_with("Erreur : Il manque")) lastError = line;
    };
    load.run(dir.path());
    expectCompleted(load);
    EXPECT_EQ(load.datas.tdm.size(), 0u);
    ASSERT_EQ(firstLines.size(), 4u);
    // The first line end closes an empty header, so 9,999,999 article lines remain, numbered 2 to
    // 10,000,000.
    EXPECT_EQ(firstLines[2], "9999999 articles");
    EXPECT_EQ(firstLines[3], cp("Erreur : Il manque une information à la ligne 2     []"));
    EXPECT_EQ(lastError, cp("Erreur : Il manque une information à la ligne 10000000     []"));
    // Two headings and the count, 9,999,999 errors, then the blank and the year problem:
    // 10,000,004 lines.
    EXPECT_EQ(load.report.lineCount, 3 + (lines - 1) + 2);
    // One step per hundred lines, the header included: 10,000,000 / 100.
    EXPECT_EQ(load.report.gauge.maxValue(), 100000);
    EXPECT_EQ(load.report.gauge.progress(), 100000);
    EXPECT_EQ(load.report.advances, 100000);
}

TEST(HostileInput, RunsOfEmptyLinesReportEachLineWhereTheGaugeStands)
{
    // Runs of empty lines (LF and CR LF, across the gauge's steps of a hundred lines) between
    // faulty and good articles: every line is reported with its own number, in file order, each
    // after exactly the gauge steps of the lines before it.
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    std::string tdm = "header\r\n";
    std::vector<std::string> expected;
    // Numbering starts at 2, after the header. Empty lines then fill 2 to 98, the good article is
    // 99, empty lines fill 100 to 349, the short article is 350, and empty lines fill 351 to 474.
    std::int64_t lineNo = 2;
    const auto emptyLines = [&](int count, std::string_view end) {
        for (int i = 0; i < count; ++i, ++lineNo) {
            tdm += end;
            expected.push_back(cp("Erreur : Il manque une information à la ligne ") + std::to_string(lineNo) +
                               "     []");
        }
    };
    emptyLines(97, "\n");
    tdm += "1\tUn\t1\t1990\t3\t12\r\n";
    ++lineNo;
    emptyLines(250, "\r\n");
    tdm += "2\tDeux\n";
    expected.push_back(cp("Erreur : Il manque une information à la ligne ") + std::to_string(lineNo++) +
                       "     [2\tDeux]");
    emptyLines(3, "\n");
    emptyLines(1, "\r\n");
    emptyLines(120, "\n");
    writeFile(dir / "tdm.txt", tdm);

    Load load;
    std::vector<std::string> errors;
    load.report.onLine = [&](std::string_view line) {
        if (!line.starts_with("Erreur")) return;
        errors.emplace_back(line);
        const auto at = line.rfind("ligne ");
        ASSERT_NE(at, std::string_view::npos) << line;
        const std::int64_t number = std::stoll(std::string(line.substr(at + 6)));
        EXPECT_EQ(load.report.advances, number / 100) << line;
    };
    load.run(dir.path());
    expectCompleted(load);
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(load.datas.tdm.size(), 1u);
    // lineNo is now 475, one past the last line; 475 / 100 and 474 / 100 both give 4 steps.
    EXPECT_EQ(load.report.advances, lineNo / 100);
}

TEST(HostileInput, ScatteredYearsKeepTheListToTheYearsMet)
{
    // 20,000 distinct years spread over the whole 32-bit range: the list holds exactly those.
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    std::string tdm = "header\n";
    std::vector<std::int32_t> years;
    // Steps of 214748 from INT_MIN give 20,000 years before the bound is passed. The counter has
    // 64 bits, so the last addition cannot overflow.
    for (std::int64_t y = INT_MIN; y <= INT_MAX - 214748; y += 214748) years.push_back(static_cast<std::int32_t>(y));
    // Written from the highest year down, so the ascending order of the list cannot come from the
    // file.
    for (auto it = years.rbegin(); it != years.rend(); ++it) tdm += "1\tT\t1\t" + std::to_string(*it) + "\t1\t1\n";
    writeFile(dir / "tdm.txt", tdm);
    Load load;
    load.run(dir.path());
    expectCompleted(load);
    ASSERT_EQ(load.yearBox.size(), years.size());
    for (std::size_t i = 0; i < years.size(); ++i) ASSERT_EQ(load.yearBox[i].number, years[i]) << i;
}

}  // namespace
