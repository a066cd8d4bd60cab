// The load report's store of lines, and the rule that cuts a text too long to show.
#include "catalogue/FileBuffer.h"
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

TEST(ReportLines, QuotingLinesReadAsWrittenAndKeepTheirFile)
{
    // Error lines quote article lines of a file: runs whose head counts up, heads that do not,
    // other tails, plain lines between them, quotes from elsewhere, empty and long quotes.
    std::string file = "1\tUn\t1\t19x8\n2\tDeux\t1\t19x8\n3\tTrois\n";
    file += std::string(300000, 'q');
    auto source = FileBuffer::fromBytes(file);
    const std::string_view bytes = source->bytes();
    const std::string_view one = bytes.substr(0, 11), two = bytes.substr(12, 13), three = bytes.substr(26, 7);
    const std::string_view longQuote = bytes.substr(34);
    const std::string elsewhere = "7\tAilleurs";

    struct Quoting {
        std::string head;
        std::string_view quoted;
        std::string tail;
    };
    const std::vector<Quoting> writes = {
        {"Erreur : Ligne 2 : Champs : Ann\xE9"
         "e [",
         one, "]"},
        {"Erreur : Ligne 3 : Champs : Ann\xE9"
         "e [",
         two, "]"},
        {"Erreur : Ligne 4 : Champs : Ann\xE9"
         "e [",
         one, "]"},
        {"Erreur : Ligne 5 : Champs : Mois [", one, "]"},
        {"Erreur : Ligne 6 : Champs : Mois [", two, "]!"},
        {"Erreur : Ligne 7 : Champs : Mois [", two, "]!"},
        {"Erreur : Ligne 7 : Champs : Mois [", two, "]!"},
        {"", {}, ""},
        {"Erreur : Il manque une information \xE0 la ligne 9     [", three, "]"},
        {"Erreur : Il manque une information \xE0 la ligne 10     [", elsewhere, "]"},
        {"Erreur : Il manque une information \xE0 la ligne 11     [", elsewhere, "]"},
        {"Erreur : Il manque une information \xE0 la ligne 12     [", {}, "]"},
        {"Erreur : Il manque une information \xE0 la ligne 13     [", {}, "]"},
        {"Erreur : Ligne 14 : Champs : Ann\xE9"
         "e [",
         longQuote, "]"},
        {"Erreur : Ligne 15 : Champs : Ann\xE9"
         "e [",
         longQuote, "]"},
        {"Erreur : Ligne 99 : Champs : Ann\xE9"
         "e [",
         three, "]"},
        {"Erreur : Ligne 100 : Champs : Ann\xE9"
         "e [",
         three, "]"},
    };
    ReportLines report;
    std::vector<std::string> lines;
    for (const Quoting &w : writes) {
        report.append(w.head, w.quoted, w.tail, source);
        lines.push_back(w.head + std::string(w.quoted) + w.tail);
        if (lines.size() == 8) {
            report.append(
                "Derni\xE8re ann\xE9"
                "e : 1990");
            lines.push_back(
                "Derni\xE8re ann\xE9"
                "e : 1990");
        }
    }
    source.reset();  // the report keeps the file's bytes it refers to
    expectKept(report, lines);
    EXPECT_EQ(report.line(14, 40), lines[14].substr(0, 40));  // cut inside the quote
}

TEST(ReportLines, NumberedLinesReadAsIfWrittenOneByOne)
{
    // Runs of numbered lines, written at once, read as the same lines written one by one: runs
    // that continue the lines before them or each other, numbers that gain a digit, texts that
    // end or start with digits, empty runs and runs of one.
    struct Run {
        std::string before;
        std::uint64_t first;
        std::string after;
        std::uint64_t count;
    };
    const std::vector<std::vector<Run>> cases = {
        {{"ligne ", 2, " []", 1}, {"ligne ", 3, " []", 97}, {"ligne ", 100, " []", 100}, {"ligne ", 200, " []", 3}},
        {{"ligne ", 7, " []", 5}, {"ligne ", 20, " []", 2}, {"ligne ", 20, " []", 2}},
        {{"x1", 98, "]", 5}, {"x1", 103, "]", 1}},
        {{"a", 9, "9b", 3}, {"", 0, "", 1}, {"", 1, "", 2}},
        {{"ligne ", 5, "", 0}, {"ligne ", 5, "", 1}, {"ligne ", 6, "", 0}, {"ligne ", 6, "", 1}},
        {{std::string(5000, 'L') + " ", 8, " fin", 40}, {std::string(5000, 'L') + " ", 48, " fin", 2}},
        {{"n ", 999999999999999998ull, "", 4}},
    };
    for (const auto &runs : cases) {
        SCOPED_TRACE(runs.front().before.substr(0, 8) + std::to_string(runs.front().first));
        ReportLines atOnce;
        std::vector<std::string> lines;
        atOnce.append("Charge la table des mati\xE8res");
        lines.push_back("Charge la table des mati\xE8res");
        for (const Run &run : runs) {
            atOnce.appendNumbered(run.before, run.first, run.after, run.count);
            for (std::uint64_t i = 0; i < run.count; ++i) {
                lines.push_back(run.before + std::to_string(run.first + i) + run.after);
            }
        }
        atOnce.append("ligne 5");
        lines.push_back("ligne 5");
        expectKept(atOnce, lines);
    }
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
