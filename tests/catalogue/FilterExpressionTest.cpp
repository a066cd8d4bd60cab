/*
 * Checks how filter texts are parsed and which articles they select, using the 22 articles of the
 * shared fixture. A valid text is parsed once and evaluated twice, by select over the whole table
 * and by matches on one record after another, and both results are held to the same written list
 * of Ids. Further tests cover blank text, texts that must be refused and the exact wording of
 * errors. A malformed condition fails in parse, whereas a malformed pattern fails only once select
 * or matches has a record to deal with.
 */
#include "FilterFixture.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/FilterExpression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavrion;

namespace {

// A row is a position within the selection, not a record number: recordAt translates it before the
// table is asked for the Id.
std::vector<std::int32_t> idsOf(const ArticleTable &table, const RecordSelection &selection)
{
    std::vector<std::int32_t> ids;
    for (std::size_t row = 0; row < selection.size(); ++row) ids.push_back(table.id(selection.recordAt(row)));
    return ids;
}

// The rule applied record by record, without the quick passes.
std::vector<std::int32_t> idsByRule(const ArticleTable &table, const FilterExpression &expression)
{
    std::vector<std::int32_t> ids;
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (expression.matches(table, r)) ids.push_back(table.id(r));
    }
    return ids;
}

// The ids have to be listed in table order, because two vectors are equal only when they agree
// element by element.
struct ExpressionCase {
    std::string expression;
    std::vector<std::int32_t> ids;
};

using Ids = std::vector<std::int32_t>;
// Has to list every fixture article in order, so an article added to the fixture must be added
// here too.
const Ids kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

}  // namespace

TEST(FilterExpression, SelectsTheFixtureArticles)
{
    ArticleTable table;
    fillFixture(table);
    // The two title forms fold case differently: = '\xE9lectronique' finds article 6, written with
    // \xC9, while like '*\xE9lectronique*' finds only 21, since like folds just a to z. A ? right
    // after a * needs no character, so '*?x*' selects article 12, whose title is x, and '*?'
    // selects even the empty title 16. The literal is split after \xDF because the hex escape
    // would otherwise take in the e that follows.
    const ExpressionCase cases[] = {
        // Title equals: upper case by the code page, nothing trimmed, no wildcard.
        {"Description = 'Ampli'", {1, 2, 3}},
        {"Description = '\xE9lectronique'", {6}},
        {"Description = 'Ampli*'", {7}},
        {"Description = '\x9Cuvres d''\xE9t\xE9'", {17, 18}},
        {"Description = 'stra\xDF"
         "e'",
         {19}},
        {"Description = 'L''ampli'", {15}},
        {"Description = 'ampli '", {}},
        {"Description = ''", {16}},
        // Title matches.
        {"Description like ''", {16}},
        {"Description like 'ampli*'", {1, 2, 3, 4, 7, 8}},
        {"Description like '*ampli*'", {1, 2, 3, 4, 5, 7, 8, 9, 10, 15}},
        {"Description like '*ampli'", {1, 2, 3, 5, 9, 10, 15}},
        {"Description like 'ampli'", {1, 2, 3}},
        {"Description like '*\xE9lectronique*'", {21}},
        {"Description like '*ELECTRONIQUE*'", {}},
        {"Description like '*50%*'", {10}},
        {"Description like '*a_b*'", {11}},
        {"Description like '*?x*'", {11, 12}},
        {"Description like '*a?c*'", {13}},
        {"Description like '*[0-9]*'", {4, 10, 22}},
        {"Description like '[!a]*'", {5, 6, 9, 10, 12, 15, 17, 18, 19, 20, 21, 22}},
        {"Description like 'l''*'", {15, 21}},
        {"Description like '*'", kAll},
        {"Description like '*?'", kAll},
        {"Description like '?*'", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22}},
        {"Description like '*s*e' and Rubrique=5", {19, 20}},
        // Numbers, alone and together, in any order.
        {"Description like '*ampli*' and Rubrique=3 and Year=1998 and Month=3", {1, 4, 7}},
        {"Year=1998 and Month=3", {1, 4, 7, 8, 10}},
        {"Month=3 and Year=1998", {1, 4, 7, 8, 10}},
        {"Year=2001 and Month=12", {5, 6}},
        {"Rubrique=-1", {13, 14}},
        {"Rubrique=-2147483648", {22}},
        {"Year=0 and Month=0", {14}},
        {"  Year=1999  ", {3, 11, 12, 13}},
        // A missing series or tort number is selected by no condition, 0 included.
        {"Serie=5", {1, 3, 7}},
        {"Serie=0", {5}},
        {"Serie=12", {9, 17}},
        {"Serie=99", {}},
        {"Tort=0", {4}},
        {"Tort=7", {3, 7}},
        {"Tort=-3", {6}},
        {"Tort=2147483647", {21}},
        {"Serie=5 and Tort=7", {3, 7}},
        {"Description like 'x' and Serie=5", {}},
        {"Description = 'a'' and Year=1998'", {}},
    };
    for (const ExpressionCase &c : cases) {
        SCOPED_TRACE(c.expression);
        const FilterExpression expression = FilterExpression::parse(c.expression);
        // Holds for like '*' as well: a condition that excludes nothing still counts as a
        // condition.
        ASSERT_FALSE(expression.empty());
        EXPECT_EQ(idsOf(table, expression.select(table)), c.ids);
        // Comparing each way with the written list, rather than with the other, also catches an
        // error both ways share.
        EXPECT_EQ(idsByRule(table, expression), c.ids);
    }
}

TEST(FilterExpression, EmptyTextSelectsEverything)
{
    ArticleTable table;
    fillFixture(table);
    for (const char *text : {"", " ", "    "}) {
        const FilterExpression expression = FilterExpression::parse(text);
        EXPECT_TRUE(expression.empty());
        EXPECT_EQ(idsOf(table, expression.select(table)), kAll);
    }
}

TEST(FilterExpression, RejectsOtherForms)
{
    // Blanks are free only around the whole text, a title condition has to come first, and
    // keywords and field names are case-sensitive. 2147483648 and -2147483649 lie one past either
    // end of a 32-bit integer. In 'a'' the doubled quote stands for one quote character, so the
    // quoted text is never closed.
    const char *texts[] = {
        "Description like 'abc",
        "Description like 'a''",
        "Description='x'",
        "Description  = 'x'",
        "description = 'x'",
        "Description = x",
        "Description like \"x\"",
        "Description like 'x'y'",
        "Year = 1998",
        "Year=",
        "Year=-",
        "Year=19a",
        "Year=+5",
        "Year=1 998",
        "Year=2147483648",
        "Year=-2147483649",
        "Year=99999999999999999999",
        "Year=1998 and",
        "Year=1998 and ",
        "Year=1998 AND Month=3",
        "Year=1998  and Month=3",
        "Year=1998 or Month=3",
        "Year=1998;",
        "Page=3",
        "Id=3",
        "Rubrique=3 and Description like 'x'",
        "Description = 'x' and Description like 'y'",
        "and Year=1998",
        "Year=1998\tand Month=3",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(FilterExpression::parse(text), FilterSyntaxError);
    }
    try {
        FilterExpression::parse("Year=1998 and Page=3");
        // FAIL returns from the test instead of throwing, so the handler below cannot hide a
        // missing error.
        FAIL() << "no error";
    } catch (const FilterSyntaxError &error) {
        // Positions count from 1: the text before Page takes 14 characters, which puts the
        // unexpected condition at 15.
        EXPECT_STREQ(error.what(),
                     "Invalid filter expression \"Year=1998 and Page=3\": a condition on Description, "
                     "Rubrique, Year, Month, Serie or Tort is expected at (15)");
    }
}

TEST(FilterExpression, AcceptsTheLimitsOfNumbers)
{
    ArticleTable table;
    fillFixture(table);
    EXPECT_NO_THROW(FilterExpression::parse("Year=2147483647"));
    EXPECT_NO_THROW(FilterExpression::parse("Year=-2147483648"));
    EXPECT_NO_THROW(FilterExpression::parse("Year=-0"));
    // -0 reads as 0, and article 14 is the only one with month 0. The braces build a list holding
    // 14; parentheses would build fourteen zeros.
    EXPECT_EQ(idsOf(table, FilterExpression::parse("Month=-0").select(table)), Ids{14});
}

TEST(FilterExpression, InvalidPatternFailsOnlyWhenARecordIsTested)
{
    // The set opened by [ is never closed, yet parse accepts the text.
    const FilterExpression expression = FilterExpression::parse("Description like '*[abc*'");
    ArticleTable empty;
    EXPECT_TRUE(expression.select(empty).empty());

    ArticleTable table;
    fillFixture(table);
    try {
        (void)expression.select(table);
        FAIL() << "no error";
    } catch (const InvalidMaskError &error) {
        // The pattern has 6 characters, so 7 is the place just past its end, where the set is
        // still open.
        EXPECT_STREQ(error.what(), "'*[abc*' is an invalid mask at (7)");
    }
    EXPECT_THROW((void)expression.matches(table, 0), InvalidMaskError);

    // Also when the number conditions leave nothing to test.
    const FilterExpression narrowed = FilterExpression::parse("Description like '[' and Year=1");
    EXPECT_THROW((void)narrowed.select(table), InvalidMaskError);
}
