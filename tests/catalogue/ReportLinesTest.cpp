// The load report's store of lines, and the rule that cuts a text too long to show.
#include "catalogue/ReportLines.h"
#include "catalogue/TextCut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavrion;

namespace {

void expectKept(const ReportLines &report, const std::vector<std::string> &lines)
{
    ASSERT_EQ(report.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.line(i), lines[i]);
        EXPECT_EQ(report.length(i), lines[i].size());
        EXPECT_EQ(report.line(i, 3), lines[i].substr(0, 3));
    }
}

}  // namespace

TEST(ReportLines, KeepsEveryLineAsWritten)
{
    // Numbered lines in a row, numbers that skip, repeat, grow a digit, carry leading zeros or
    // sit at either end, empty lines and lines that differ elsewhere.
    const std::vector<std::vector<std::string>> cases = {
        {"Erreur : ligne 8 []", "Erreur : ligne 9 []", "Erreur : ligne 10 []", "Erreur : ligne 11 []"},
        {"a 1 b", "a 3 b", "a 4 b", "a 4 b", "a 5 c", "a 6 c"},
        {"007", "008", "9", "10", "x99", "x100", "x101"},
        {"", "", "1", "2", "", " ", "3 articles", "4 articles"},
        {"ligne 5 [5\tx]", "ligne 6 [6\tx]", "ligne 7 [7\tx]", "ligne 8 [9\tx]"},
        {"18446744073709551614", "18446744073709551615", "1", "99999999999999999999", "100000000000000000000"},
        {"\xE9t\xE9 1", "\xE9t\xE9 2", "Charge la table des mati\xE8res"},
        // Runs whose number carries into a new digit, then one that breaks the run.
        {"n 7", "n 8", "n 9", "n 10", "n 11", "n 13", "n 14"},
        {"r 97 z", "r 98 z", "r 99 z", "r 100 z", "r 101 z", "r 102 y"},
        // A run of texts too long to keep an expected copy of.
        {std::string(5000, 'L') + " 8", std::string(5000, 'L') + " 9", std::string(5000, 'L') + " 10",
         std::string(5000, 'L') + " 11", std::string(5000, 'L') + " 11"},
    };
    for (const auto &lines : cases) {
        SCOPED_TRACE(lines.front());
        ReportLines report;
        for (const std::string &line : lines) report.append(line);
        expectKept(report, lines);
    }
}

TEST(ReportLines, LongLinesAndManyNumberedLines)
{
    ReportLines report;
    std::vector<std::string> lines;
    lines.push_back(std::string(3 << 20, 'x') + "\t19x8");
    for (int i = 2; i < 30002; ++i)
        lines.push_back("Erreur : Il manque une information \xE0 la ligne " + std::to_string(i) + "     []");
    lines.push_back(std::string(300000, 'y'));
    lines.push_back("fin");
    for (const std::string &line : lines) report.append(line);
    expectKept(report, lines);
    report.clear();
    EXPECT_TRUE(report.empty());
    report.append("un");
    expectKept(report, {"un"});
}

TEST(TextCut, ShowsWholeUpToTenThousandCharacters)
{
    const struct {
        std::size_t length;
        std::string mark;
    } cases[] = {
        {0, ""},
        {1, ""},
        {10000, ""},
        {10001, " [... 1 caract\xE8res non affich\xE9s]"},
        {25000, " [... 15000 caract\xE8res non affich\xE9s]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        const std::string shown = TextCut::shown(text);
        EXPECT_EQ(TextCut::isCut(c.length), !c.mark.empty());
        if (c.mark.empty()) {
            EXPECT_EQ(shown, text);
        } else {
            EXPECT_EQ(shown, std::string(10000, 'a') + c.mark);
            EXPECT_EQ(TextCut::omitted(c.length), c.length - 10000);
        }
    }
}
