/*
 * Checks how choices made in the filter panel become two texts: an expression that selects
 * articles and a French description to show. Most cases compare composePanelFilter() with the
 * exact strings expected, one row of a parameter table each. Texts outside the code page go
 * further: the expression is parsed and run against a small ArticleTable to prove that it selects
 * nothing. The remaining tests cover the place of the search text in the description, the filters
 * by number and the quoting they share with no other helper.
 */
#include "catalogue/ArticleTable.h"
#include "catalogue/FilterCriteria.h"
#include "catalogue/FilterExpression.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace kavrion;

namespace {

// Windows-1252 texts of the panel.
const std::string kEquals = "\xE9gale \xE0 la phrase";
// The literal is split because "a" is a hex digit: unsplit, the escape would read on into "ant"
// and name another character. Other literals here are divided for the same reason.
const std::string kStartsWith =
    "commen\xE7"
    "ant par la prase";
const std::string kContains = "contenant la prase";

// One row of the table: the panel's state and the three results it must give.
struct PanelCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char *name;
    PanelCriteria criteria;
    std::string expression;
    std::string description;
    bool active;
};

// The row's name stands for it in test listings.
void PrintTo(const PanelCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds a panel state whose mode text agrees with its mode. A list left at its default adds no
// criterion, so a case names only the lists it uses.
PanelCriteria criteria(std::string search, MatchMode mode, ListChoice rubrique = {}, ListChoice year = {},
                       ListChoice month = {})
{
    const std::string &modeText = mode == MatchMode::Equals       ? kEquals
                                  : mode == MatchMode::StartsWith ? kStartsWith
                                                                  : kContains;
    return {std::move(search), mode, modeText, std::move(rubrique), std::move(year), std::move(month)};
}

class PanelFilterTest : public ::testing::TestWithParam<PanelCase> {};

// Runs once for each row of the table below; all three results are compared even when the first
// differs.
TEST_P(PanelFilterTest, ComposesExpressionAndDescription)
{
    const PanelCase &c = GetParam();
    const ComposedFilter f = composePanelFilter(c.criteria);
    EXPECT_EQ(f.expression, c.expression);
    EXPECT_EQ(f.description, c.description);
    EXPECT_EQ(f.active, c.active);
}

// Criteria are joined in the order title, rubrique, year, month, with " and " in the expression
// and " ET " in the description. Each list supplies its number differently: the rubrique from the
// third value of the choice, the year from its text, the month from the first value, so {5,
// "Audio", 3} gives Rubrique=3 and {8, "Aout", 0} gives Month=8. Quotes are doubled in the
// expression only: a search for two quotes yields four between the outer pair. With no criterion
// at all, both texts are empty and the filter is inactive.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelFilterTest,
    ::testing::Values(
        PanelCase{"Nothing", criteria("", MatchMode::Contains), "", "", false},
        PanelCase{"AllFour", criteria("ampli", MatchMode::Contains, {5, "Audio", 3}, {3, "1998", 0}, {3, "Mars", 0}),
                  "Description like '*ampli*' and Rubrique=3 and Year=1998 and Month=3",
                  "Sur les libell\xE9s contenant la prase \"ampli\" ET les rubriques \"Audio\" ET "
                  "l'ann\xE9"
                  "e 1998 ET les mois de Mars",
                  true},
        PanelCase{"MonthAlone", criteria("", MatchMode::Contains, {}, {}, {8, "Aout", 0}), "Month=8",
                  "les mois de Aout", true},
        PanelCase{"DecemberAlone",
                  criteria("", MatchMode::Equals, {}, {},
                           {12,
                            "D\xE9"
                            "cembre",
                            0}),
                  "Month=12",
                  "les mois de D\xE9"
                  "cembre",
                  true},
        PanelCase{"QuoteDoubledInExpressionOnly", criteria("l'ampli", MatchMode::Equals), "Description = 'l''ampli'",
                  "Sur les libell\xE9s \xE9gale \xE0 la phrase \"l'ampli\"", true},
        PanelCase{"TwoQuotesStartsWith", criteria("''", MatchMode::StartsWith), "Description like '''''*'",
                  "Sur les libell\xE9s commen\xE7"
                  "ant par la prase \"''\"",
                  true},
        PanelCase{"StarStaysInEqualsMode", criteria("Ampli*", MatchMode::Equals), "Description = 'Ampli*'",
                  "Sur les libell\xE9s \xE9gale \xE0 la phrase \"Ampli*\"", true},
        PanelCase{"StartsWithAddsOneStar", criteria("a*b", MatchMode::StartsWith), "Description like 'a*b*'",
                  "Sur les libell\xE9s commen\xE7"
                  "ant par la prase \"a*b\"",
                  true},
        PanelCase{"BlanksKept", criteria("  ", MatchMode::Contains), "Description like '*  *'",
                  "Sur les libell\xE9s contenant la prase \"  \"", true},
        PanelCase{"AccentedBytesUntouched", criteria("\xE9t\xE9", MatchMode::Contains),
                  "Description like '*\xE9t\xE9*'", "Sur les libell\xE9s contenant la prase \"\xE9t\xE9\"", true},
        PanelCase{"RubriqueNumberAndText", criteria("", MatchMode::Contains, {1, "L'\xE9lectronique", -7}),
                  "Rubrique=-7", "les rubriques \"L'\xE9lectronique\"", true},
        PanelCase{"YearAndMonth",
                  criteria("", MatchMode::Contains, {}, {2, "2001", 0},
                           {12,
                            "D\xE9"
                            "cembre",
                            0}),
                  "Year=2001 and Month=12",
                  "l'ann\xE9"
                  "e 2001 ET les mois de D\xE9"
                  "cembre",
                  true},
        PanelCase{"TitleAndYear", criteria("x", MatchMode::Equals, {}, {1, "1990", 0}),
                  "Description = 'x' and Year=1990",
                  "Sur les libell\xE9s \xE9gale \xE0 la phrase \"x\" ET l'ann\xE9"
                  "e 1990",
                  true}),
    [](const ::testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

// A search text with a character that the code page cannot hold ('?' stands in its place in the
// bytes) selects nothing in every match mode, also with the other criteria; the description keeps
// the place where a window shows the text as typed.
TEST(PanelFilter, TextOutsideTheCodePageSelectsNothing)
{
    // The titles include some that the patterns would match if "?" were taken as typed or as a
    // wildcard: "a?b", "axb" and the lone "?".
    ArticleTable table;
    for (const char *title : {"a?b", "axb", "", "?",
                              "a\xE9"
                              "b",
                              "AB"}) {
        ArticleRecord record;
        record.Description = title;
        // Every row has the year used by the last case, so that the year alone would select them
        // all and only the title part can empty the result.
        record.Year = 1998;
        table.append(record);
    }
    struct Case {
        MatchMode mode;
        const char *search;
        ListChoice year;
        std::string expression;
        std::string description;
    };
    // All three modes fall back to this one pattern, even Equals, which otherwise compares with
    // "=" and not with "like".
    const std::string none = "Description like '" + std::string(kNoTitlePattern) + "'";
    const Case cases[] = {
        {MatchMode::Equals, "a?b", {}, none, "Sur les libell\xE9s " + kEquals + " \"a?b\""},
        {MatchMode::StartsWith, "?", {}, none, "Sur les libell\xE9s " + kStartsWith + " \"?\""},
        {MatchMode::Contains, "a?b", {}, none, "Sur les libell\xE9s " + kContains + " \"a?b\""},
        {MatchMode::Contains,
         "[?",
         {1, "1998", 0},
         none + " and Year=1998",
         "Sur les libell\xE9s " + kContains +
             " \"[?\" ET l'ann\xE9"
             "e 1998"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        PanelCriteria panel = criteria(c.search, c.mode, {}, c.year);
        // Set by hand because criteria() does not fill it in. The search bytes alone cannot tell a
        // typed "?" from a replaced character.
        panel.searchTextOutsideCodePage = true;
        const ComposedFilter f = composePanelFilter(panel);
        EXPECT_EQ(f.expression, c.expression);
        EXPECT_EQ(f.description, c.description);
        EXPECT_TRUE(f.active);
        // Stops here when there is no position, as substr() throws for a start beyond the end of
        // the text.
        ASSERT_NE(f.searchTextAt, std::string::npos);
        // The place and length must cover exactly the search text, so that a window can put the
        // typed characters there instead.
        EXPECT_EQ(f.description.substr(f.searchTextAt, std::string_view(c.search).size()), c.search);
        const FilterExpression expression = FilterExpression::parse(f.expression);
        EXPECT_TRUE(expression.select(table).empty());
        // Asks row by row as well, since select() and matches() must agree.
        for (std::size_t r = 0; r < table.size(); ++r) EXPECT_FALSE(expression.matches(table, r));
    }
    // The same texts within the code page: "?" is a wildcard of the two pattern modes.
    PanelCriteria plain = criteria("a?b", MatchMode::Contains);
    // As a wildcard "?" stands for exactly one character, so "a?b", "axb" and the accented title
    // match; "AB" has nothing between its letters.
    EXPECT_EQ(FilterExpression::parse(composePanelFilter(plain).expression).select(table).size(), 3u);
}

// Without a search text the place is npos, even when another criterion fills the description. With
// one, it points just past the opening quote, and the 7 characters of "l'ampli" follow with their
// single quote undoubled.
TEST(PanelFilter, SearchTextPlaceInTheDescription)
{
    const ComposedFilter none = composePanelFilter(criteria("", MatchMode::Contains, {}, {2, "1999", 0}));
    EXPECT_EQ(none.searchTextAt, std::string::npos);
    const ComposedFilter some = composePanelFilter(criteria("l'ampli", MatchMode::Equals, {1, "Audio", 3}));
    EXPECT_EQ(some.description.substr(some.searchTextAt, 7), "l'ampli");
    EXPECT_EQ(some.description.substr(0, some.searchTextAt), "Sur les libell\xE9s " + kEquals + " \"");
}

// The number goes into the expression only and the title into the description only. Quotes inside
// the title are therefore kept as they are, and an empty title still leaves its pair of quotes.
// The second number is the largest 32-bit value.
TEST(NumberFilter, SerieAndTort)
{
    const ComposedFilter serie = composeSerieFilter(12, "Le \"grand\" ampli");
    EXPECT_EQ(serie.expression, "Serie=12");
    EXPECT_EQ(serie.description, "Serie sur \"Le \"grand\" ampli\"");
    EXPECT_TRUE(serie.active);

    const ComposedFilter tort = composeTortFilter(2147483647, "");
    EXPECT_EQ(tort.expression, "Tort=2147483647");
    EXPECT_EQ(tort.description, "Torts sur \"\"");
}

// The result is the text between two quotes with each inner quote doubled, so a lone quote becomes
// four: one to open, two for itself, one to close.
TEST(QuotedText, DoublesEveryQuote)
{
    EXPECT_EQ(quotedText(""), "''");
    EXPECT_EQ(quotedText("'"), "''''");
    EXPECT_EQ(quotedText("a'b'c"), "'a''b''c'");
}

}  // namespace
