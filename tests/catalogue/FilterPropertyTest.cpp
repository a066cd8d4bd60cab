// Generated titles and patterns: the quick passes of a selection must pick exactly the records
// that the rule picks one by one, and the matcher must agree with a plain reading of the pattern
// rules written here apart from it.
#include "catalogue/ArticleTable.h"
#include "catalogue/Cp1252.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/FilterExpression.h"
#include "catalogue/Mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace kavrion;

namespace {

// ---- A second reading of the pattern rules: slow, recursive, memoised, for short texts.
struct RefStep {
    bool run = false;
    bool any = false;
    bool set = false;
    bool negate = false;
    std::string body;  // literal byte, or the members of a set as written
};

unsigned char up(char c)
{
    return Cp1252::toUpperAscii(static_cast<unsigned char>(c));
}

// The same character in its other case for a to z and A to Z; itself otherwise.
unsigned char otherCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
    return c;
}

// A range stands for the codes from its first to its last character, a letter a to z at either
// end read as its capital; a title character is in the set when it or its other case is.
bool inSet(const RefStep &step, unsigned char c)
{
    bool found = false;
    const std::string &b = step.body;
    std::size_t k = 0;
    while (k < b.size()) {
        std::size_t end = k;
        bool range = false;
        while (end + 2 < b.size() && b[end + 1] == '-') {
            for (const unsigned char x : {c, otherCase(c)}) {
                if (up(b[end]) <= x && x <= up(b[end + 2])) found = true;
            }
            end += 2;
            range = true;
        }
        if (!range && up(b[k]) == up(static_cast<char>(c))) found = true;
        k = end + 1;
    }
    return found != step.negate;
}

// Returns nullopt for an invalid pattern.
std::optional<std::vector<RefStep>> refRead(const std::string &p)
{
    std::vector<RefStep> steps;
    int runs = 0;
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        const bool afterRun = !steps.empty() && steps.back().run;
        if (c == '*') {
            if (!afterRun) {
                if (++runs > 30) return std::nullopt;
                steps.push_back({true, false, false, false, ""});
            }
            ++i;
        } else if (c == '?') {
            if (!afterRun) steps.push_back({false, true, false, false, ""});
            ++i;
        } else if (c == '[') {
            RefStep step;
            step.set = true;
            std::size_t j = i + 1;
            if (j < p.size() && p[j] == '!') {
                step.negate = true;
                ++j;
            }
            bool closed = false;
            while (j < p.size()) {
                if (p[j] == ']') {
                    closed = true;
                    break;
                }
                if (p[j] == '-') {
                    if (step.body.empty() || j + 1 >= p.size()) return std::nullopt;
                    step.body += p.substr(j, 2);
                    j += 2;
                    continue;
                }
                step.body += p[j];
                ++j;
            }
            if (!closed || step.body.empty()) return std::nullopt;
            steps.push_back(step);
            i = j + 1;
        } else {
            steps.push_back({false, false, false, false, std::string(1, c)});
            ++i;
        }
    }
    return steps;
}

bool refStepAccepts(const RefStep &step, char c)
{
    if (step.any) return true;
    if (step.set) return inSet(step, static_cast<unsigned char>(c));
    return up(step.body[0]) == up(c);
}

bool refMatch(const std::vector<RefStep> &steps, const std::string &title, std::size_t k, std::size_t s,
              std::map<std::pair<std::size_t, std::size_t>, bool> &memo)
{
    if (k == steps.size()) return s == title.size();
    const auto key = std::make_pair(k, s);
    if (const auto it = memo.find(key); it != memo.end()) return it->second;
    bool result;
    if (steps[k].run) {
        result = refMatch(steps, title, k + 1, s, memo) || (s < title.size() && refMatch(steps, title, k, s + 1, memo));
    } else {
        result = s < title.size() && refStepAccepts(steps[k], title[s]) && refMatch(steps, title, k + 1, s + 1, memo);
    }
    memo[key] = result;
    return result;
}

// ---- Generators
const std::string kTitleBytes = "aAbBcC xX\xE9\xC9*?[]!-%_'1";
const std::string kLiteralBytes = "aAbBcx \xE9\xC9%_'1]!-";
const std::string kPatternBytes = "aAbBcx\xE9\xC9*??[[]]!--%'1";

std::string randomText(std::mt19937 &rng, const std::string &alphabet, std::size_t maxLength)
{
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string out(length(rng), ' ');
    for (char &c : out) c = alphabet[pick(rng)];
    return out;
}

std::string quote(const std::string &text)
{
    std::string out = "'";
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return out + "'";
}

std::string randomPattern(std::mt19937 &rng)
{
    const std::string s = randomText(rng, kLiteralBytes, 4);
    const std::string t = randomText(rng, kLiteralBytes, 3);
    switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0: return s;
        case 1: return s + "*";
        case 2: return "*" + s;
        case 3: return "*" + s + "*";
        case 4: return "**?" + s + "*?";
        case 5: return "*";
        case 6: return "*" + s + "*" + t + "*";
        case 7: return s + "*" + t;
        default: return randomText(rng, kPatternBytes, 8);
    }
}

// A selection's records found row by row, checked against its walk from first to last.
std::vector<std::uint32_t> rowsOf(const RecordSelection &selection)
{
    std::vector<std::uint32_t> byRow;
    for (std::size_t row = 0; row < selection.size(); ++row) {
        byRow.push_back(static_cast<std::uint32_t>(selection.recordAt(row)));
    }
    std::vector<std::uint32_t> walked;
    selection.forEach([&walked](std::size_t r) { walked.push_back(static_cast<std::uint32_t>(r)); });
    EXPECT_EQ(walked, byRow);
    EXPECT_EQ(selection.records(), byRow);
    return byRow;
}

// The records the expression accepts, asked one by one: what a selection must equal.
std::vector<std::uint32_t> selectedOneByOne(const FilterExpression &expression, const ArticleTable &table)
{
    std::vector<std::uint32_t> selected;
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (expression.matches(table, r)) selected.push_back(static_cast<std::uint32_t>(r));
    }
    return selected;
}

}  // namespace

TEST(FilterProperty, MatcherAgreesWithASecondReadingOfTheRules)
{
    std::mt19937 rng(20240601);
    int compared = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string pattern = randomPattern(rng);
        const Mask mask(pattern);
        const auto steps = refRead(pattern);
        ASSERT_EQ(mask.valid(), steps.has_value()) << pattern;
        if (!steps) continue;
        for (int t = 0; t < 20; ++t) {
            const std::string title = randomText(rng, kTitleBytes, 10);
            std::map<std::pair<std::size_t, std::size_t>, bool> memo;
            const bool expected = refMatch(*steps, title, 0, 0, memo);
            ASSERT_EQ(mask.matches(title), expected) << "pattern '" << pattern << "' title '" << title << "'";
            ASSERT_EQ(mask.search(title), expected) << "pattern '" << pattern << "' title '" << title << "'";
            ++compared;
        }
    }
    EXPECT_GT(compared, 40000);
}

// Sets of ranges whose ends lie around the two letter blocks, against every byte: the matcher
// and the second reading must agree on each.
TEST(FilterProperty, RangesAgreeWithASecondReadingOfTheRules)
{
    const std::string ends = "@AMZ[^_`amz{~0\xC9\xE9";
    std::mt19937 rng(1414);
    std::uniform_int_distribution<std::size_t> pick(0, ends.size() - 1);
    for (int round = 0; round < 600; ++round) {
        std::string pattern = round % 3 == 0 ? "[!" : "[";
        const int members = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int m = 0; m < members; ++m) {
            pattern += ends[pick(rng)];
            if (m == 0 || rng() % 2 == 0) {
                pattern += '-';
                pattern += ends[pick(rng)];
            }
        }
        pattern += ']';
        const Mask mask(pattern);
        const auto steps = refRead(pattern);
        ASSERT_TRUE(mask.valid()) << pattern;
        ASSERT_TRUE(steps.has_value()) << pattern;
        for (unsigned b = 1; b < 256; ++b) {
            const std::string title(1, static_cast<char>(b));
            std::map<std::pair<std::size_t, std::size_t>, bool> memo;
            ASSERT_EQ(mask.matches(title), refMatch(*steps, title, 0, 0, memo))
                << "pattern '" << pattern << "' byte " << b;
        }
    }
}

// A range that spans the small letters selects them in both cases, as a title filter too.
TEST(FilterProperty, RangeOverTheSmallLettersSelectsBothCases)
{
    ArticleTable table;
    for (const char *title : {"a", "A", "q", "`", "{"}) {
        ArticleRecord record;
        record.Description = title;
        table.append(record);
    }
    const std::pair<const char *, std::size_t> cases[] = {
        {"[`-{]", 5}, {"[!`-{]", 0}, {"[b-{]", 5}, {"[a-a]", 2}, {"[`-`]", 1},
    };
    for (const auto &[pattern, count] : cases) {
        SCOPED_TRACE(pattern);
        const FilterExpression parsed = FilterExpression::parse("Description like " + quote(pattern));
        const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
        EXPECT_EQ(rowsOf(parsed.select(table)), byRule);
        EXPECT_EQ(byRule.size(), count);
        const auto steps = refRead(pattern);
        ASSERT_TRUE(steps.has_value());
        std::size_t byReference = 0;
        for (std::size_t r = 0; r < table.size(); ++r) {
            std::map<std::pair<std::size_t, std::size_t>, bool> memo;
            if (refMatch(*steps, std::string(table.description(r)), 0, 0, memo)) ++byReference;
        }
        EXPECT_EQ(byReference, count);
    }
}

TEST(FilterProperty, QuickPassesSelectWhatTheRuleSelects)
{
    std::mt19937 rng(7);
    ArticleTable table;
    std::uniform_int_distribution<int> small(0, 3);
    for (int i = 0; i < 400; ++i) {
        const std::string title = randomText(rng, kTitleBytes, 12);
        ArticleRecord record;
        record.Id = i;
        record.Description = title;
        record.Rubrique = small(rng);
        record.Year = 1998 + small(rng);
        record.Month = small(rng);
        if (small(rng) != 0) record.Serie = small(rng);
        if (small(rng) != 0) record.Tort = small(rng) - 1;
        table.append(record);
    }

    const char *numberParts[] = {"", " and Rubrique=2", " and Year=1999 and Month=0", " and Serie=0",
                                 " and Tort=-1 and Rubrique=1"};
    int nonEmpty = 0;
    for (int round = 0; round < 1500; ++round) {
        const bool equals = round % 5 == 0;
        const std::string text = equals ? randomText(rng, kTitleBytes, 3) : randomPattern(rng);
        if (!equals && !Mask(text).valid()) continue;
        std::string expression = (equals ? "Description = " : "Description like ") + quote(text);
        expression += numberParts[round % 5];
        SCOPED_TRACE(expression);
        const FilterExpression parsed = FilterExpression::parse(expression);

        const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
        ASSERT_EQ(rowsOf(parsed.select(table)), byRule);
        if (!byRule.empty()) ++nonEmpty;
    }
    EXPECT_GT(nonEmpty, 300);

    for (const char *numbers :
         {"Serie=0", "Tort=0", "Tort=-1", "Year=2000 and Month=2 and Rubrique=3", "Month=1 and Serie=2 and Tort=1"}) {
        SCOPED_TRACE(numbers);
        const FilterExpression parsed = FilterExpression::parse(numbers);
        const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
        EXPECT_EQ(rowsOf(parsed.select(table)), byRule);
        EXPECT_FALSE(byRule.empty());
    }
}

// Titles in both cases of every byte: the plain-text passes fold a to z and nothing else.
TEST(FilterProperty, EveryByteKeepsItsCaseRule)
{
    ArticleTable table;
    std::vector<std::string> titles;
    for (unsigned b = 1; b < 256; ++b) titles.push_back("x" + std::string(1, static_cast<char>(b)) + "y");
    for (const std::string &t : titles) {
        ArticleRecord record;
        record.Description = t;
        table.append(record);
    }
    for (unsigned b = 1; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        if (c == "*" || c == "?" || c == "[" || c == "'") continue;
        for (const std::string &pattern : {"*" + c + "*", "x" + c + "*", "*" + c + "y", "x" + c + "y"}) {
            const FilterExpression parsed = FilterExpression::parse("Description like '" + pattern + "'");
            const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
            ASSERT_EQ(rowsOf(parsed.select(table)), byRule) << "byte " << b << " pattern " << pattern;
            const bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
            if (c != "x" && c != "y" && c != "X" && c != "Y") {
                ASSERT_EQ(byRule.size(), letter ? 2u : 1u) << "byte " << b << " pattern " << pattern;
            }
        }
        const FilterExpression equals = FilterExpression::parse("Description = 'x" + c + "y'");
        const std::size_t count = equals.select(table).size();
        const bool hasOtherCase = Cp1252::toUpper(static_cast<unsigned char>(b)) != b ||
                                  std::any_of(titles.begin(), titles.end(), [&](const std::string &t) {
                                      const auto o = static_cast<unsigned char>(t[1]);
                                      return o != b && Cp1252::toUpper(o) == b;
                                  });
        EXPECT_EQ(count, hasOtherCase ? 2u : 1u) << "byte " << b;
    }
}

// A table whose titles lie in a file buffer, as the loader leaves them, mixed with titles in the
// arena, views out of file order and twice over, titles cut at 250 characters inside a longer
// line, empty titles and accented bytes. The bytes around the titles (other fields, line ends)
// are made of the same pieces, so hits run across title ends and sit in no title at all.
TEST(FilterProperty, SearchesAlongTheBufferSelectWhatTheRuleSelects)
{
    const std::vector<std::string> pieces = {"am", "pli",  "AMP",  "Li", "a",     "i",     "f", "F",
                                             " ",  "\xE9", "\xC9", "x",  "ampli", "AMPLI", "pl"};
    std::mt19937 rng(31);
    const auto piece = [&] { return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)]; };
    const auto text = [&](std::size_t maxLength) {
        std::string out;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(rng);
        while (out.size() < length) out += piece();
        return out;
    };

    std::string file = "x\tampli\r\n";
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // title offset and length in the file
    for (int line = 0; line < 600; ++line) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        std::string title = kind == 0 ? std::string() : text(kind == 1 ? 320 : 24);
        if (kind == 1 && title.size() > 250) {
            // The needle across the cut: the view keeps 250 characters.
            title.replace(247, 5, "ampli");
        }
        spans.emplace_back(file.size() + 3, title.size());
        file += "12\t" + title + "\t" + text(6) + "\t1998\t3\r\n";
    }
    const auto buffer = FileBuffer::fromBytes(file);
    const std::string_view bytes = buffer->bytes();

    ArticleTable table;
    table.adoptBuffer(buffer);
    std::vector<std::string> arenaTitles;
    arenaTitles.reserve(1000);
    std::int32_t id = 0;
    const auto add = [&](std::string_view title) {
        ArticleRecord record;
        record.Id = ++id;
        record.Description = title;
        record.Year = 1997 + id % 2;
        table.append(record);
    };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        add(bytes.substr(spans[i].first, spans[i].second));
        const int extra = std::uniform_int_distribution<int>(0, 19)(rng);
        if (extra == 0) {
            arenaTitles.push_back(text(20));
            add(arenaTitles.back());
        } else if (extra == 1 && i > 5) {
            const auto &earlier = spans[i - 5];
            add(bytes.substr(earlier.first, earlier.second));  // before the place the search reached
        } else if (extra == 2) {
            add(bytes.substr(spans[i].first, spans[i].second));  // the same title again
        } else if (extra == 3 && spans[i].second > 2) {
            add(bytes.substr(spans[i].first + 1, spans[i].second - 2));  // inside the last title
        }
    }

    std::vector<std::string> patterns = {"*ampli*",
                                         "*AMPLI*",
                                         "*a*",
                                         "*pli*",
                                         "*\xE9*",
                                         "*\xC9"
                                         "a*",
                                         "*i*",
                                         "*ampli[!f]*",
                                         "*am?li*",
                                         "*amp*li*",
                                         "ampli*",
                                         "*ampli",
                                         "*[a]mpli*",
                                         "*ampl[!I]*",
                                         "*x*ampli*f*",
                                         "*[\xE9\xC9]pli*",
                                         "*p?i*"};
    for (int i = 0; i < 200; ++i) {
        const std::string s = text(6);
        patterns.push_back(i % 2 ? "*" + s + "*" : "*" + s + "[!f]*" + text(3) + "*");
    }
    int nonEmpty = 0;
    for (const std::string &pattern : patterns) {
        if (!Mask(pattern).valid()) continue;
        for (const char *numbers : {"", " and Year=1998"}) {
            const std::string expression = "Description like " + quote(pattern) + numbers;
            SCOPED_TRACE(expression);
            const FilterExpression parsed = FilterExpression::parse(expression);
            const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
            ASSERT_EQ(rowsOf(parsed.select(table)), byRule);
            if (!byRule.empty() && byRule.size() < table.size()) ++nonEmpty;
        }
    }
    EXPECT_GT(nonEmpty, 100);
}

// Short and common needles over a table large enough for a selection kept as bits and for the
// search along the buffer to give way to testing titles alone and back: one letter, two and
// three letters, a letter every title holds, stretches where a longer needle is common and
// stretches where it is rare, titles out of order and in the arena, and a last title that ends
// the file without a line end.
TEST(FilterProperty, ShortAndCommonNeedlesSelectWhatTheRuleSelects)
{
    const std::vector<std::string> common = {"de", "les", "tion", "ampli", "AMPLI", "E", "a", "\xE9", " "};
    const std::vector<std::string> rare = {"x", "q", "lectronique", "Ion", "z", "e"};
    std::mt19937 rng(41);
    const auto pick = [&](const std::vector<std::string> &from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };

    std::string file = "x\ttitre\r\n";
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const int lines = 12000;
    for (int line = 0; line < lines; ++line) {
        // Stretches of 2,000 lines where the pieces are common, then rare.
        const bool dense = (line / 2000) % 2 == 0;
        std::string title;
        const int pieces = std::uniform_int_distribution<int>(0, 9)(rng);
        for (int p = 0; p < pieces; ++p) title += dense || p % 4 == 0 ? pick(common) : pick(rare);
        if (title.find_first_of("eE") == std::string::npos) title += "e";
        if (line % 997 == 0) title.resize(250, 'e');
        spans.emplace_back(file.size() + 3, title.size());
        file += "12\t" + title;
        if (line + 1 < lines) file += "\t" + pick(common) + "\t1998\t3\r\n";
    }
    const auto buffer = FileBuffer::fromBytes(file);
    const std::string_view bytes = buffer->bytes();

    ArticleTable table;
    table.adoptBuffer(buffer);
    std::vector<std::string> arenaTitles;
    arenaTitles.reserve(200);
    std::int32_t id = 0;
    const auto add = [&](std::string_view title) {
        ArticleRecord record;
        record.Id = ++id;
        record.Description = title;
        record.Year = 1997 + id % 2;
        table.append(record);
    };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        add(bytes.substr(spans[i].first, spans[i].second));
        if (i % 101 == 0 && arenaTitles.size() < 200) {
            arenaTitles.push_back(pick(common) + "e" + pick(rare));
            add(arenaTitles.back());
        } else if (i % 211 == 0 && i > 3) {
            add(bytes.substr(spans[i - 3].first, spans[i - 3].second));
        }
    }

    const char *patterns[] = {"*a*",   "*A*",           "*e*",    "*E*",         "*\xE9*",  "*\xC9*",  "*de*",
                              "*DE*",  "*e *",          "*les*",  "*ion*",       "*tion*",  "*ampli*", "*x*",
                              "*zzz*", "*lectronique*", "*eeee*", "*ampli[!f]*", "*a[!m]*", "*e?*"};
    for (const char *pattern : patterns) {
        for (const char *numbers : {"", " and Year=1998"}) {
            const std::string expression = "Description like " + quote(pattern) + numbers;
            SCOPED_TRACE(expression);
            const FilterExpression parsed = FilterExpression::parse(expression);
            const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
            ASSERT_EQ(rowsOf(parsed.select(table)), byRule);
            if (std::string_view(pattern) == "*e*" && *numbers == '\0') {
                EXPECT_EQ(byRule.size(), table.size());
            }
        }
    }
}

// Number conditions over many blocks of 64 records whose numbers lie one, two or four bytes
// above their block's lowest, and a last block still being filled: a block skipped that holds the
// value, or a distance read cut to a narrower width, selects other records than the rule. The
// values asked are each block's lowest, its highest, and just past what one and two bytes hold
// above the lowest, alone, two together and after a title.
TEST(FilterProperty, NumberConditionsOverBlocksSelectWhatTheRuleSelects)
{
    std::mt19937 rng(53);
    const auto uniform = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
    };
    constexpr std::size_t kRecords = 64 * 12 + 37;
    ArticleTable table;
    std::vector<std::string> titles;
    titles.reserve(kRecords);
    for (std::size_t r = 0; r < kRecords; ++r) {
        const auto block = static_cast<std::int32_t>(r / 64);
        ArticleRecord record;
        record.Id = static_cast<std::int32_t>(r);
        titles.push_back(randomText(rng, "abAB e", 6));
        record.Description = titles.back();
        // Months a byte above their block's lowest, which moves from block to block.
        const std::int32_t monthLow = block * 300 - 2000;
        record.Month = r % 64 == 5 ? monthLow : r % 64 == 9 ? monthLow + 255 : monthLow + uniform(0, 255);
        // Years two bytes above theirs, rubriques anywhere, some blocks all alike.
        const std::int32_t yearLow = block * 70000 - 400000;
        record.Year = r % 64 == 7 ? yearLow : r % 64 == 8 ? yearLow + 65535 : yearLow + uniform(0, 65535) / 256 * 256;
        record.Rubrique = block % 4 == 3 ? 77 : uniform(0, 3) == 0 ? uniform(-2000000000, 2000000000) : uniform(1, 4);
        if (r % 5 == 0) record.Serie = block;
        table.append(record);
    }

    std::vector<std::string> conditions;
    for (const char *field : {"Rubrique=", "Year=", "Month="}) {
        const auto value = [&](std::size_t r) {
            const std::string name = field;
            return name == "Rubrique=" ? table.rubrique(r) : name == "Year=" ? table.year(r) : table.month(r);
        };
        for (std::size_t first = 0; first < kRecords; first += 64) {
            std::int64_t lowest = value(first);
            std::int64_t highest = lowest;
            for (std::size_t r = first; r < std::min(kRecords, first + 64); ++r) {
                lowest = std::min<std::int64_t>(lowest, value(r));
                highest = std::max<std::int64_t>(highest, value(r));
            }
            for (const std::int64_t v : {lowest, highest, lowest - 1, lowest + 256, lowest + 65536}) {
                if (v >= -2000000000 && v <= 2000000000) conditions.push_back(field + std::to_string(v));
            }
        }
    }
    int nonEmpty = 0;
    const auto expectSame = [&](const std::string &expression) {
        SCOPED_TRACE(expression);
        const FilterExpression parsed = FilterExpression::parse(expression);
        const std::vector<std::uint32_t> byRule = selectedOneByOne(parsed, table);
        ASSERT_EQ(rowsOf(parsed.select(table)), byRule);
        if (!byRule.empty()) ++nonEmpty;
    };
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        expectSame(conditions[i]);
        expectSame(conditions[i] + " and " + conditions[(i * 7 + 3) % conditions.size()]);
        expectSame("Description like '*a*' and " + conditions[i]);
        expectSame("Serie=" + std::to_string(i % 14) + " and " + conditions[i]);
    }
    EXPECT_GT(nonEmpty, 100);
}
