#include "catalogue/Mask.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace kavrion;

namespace {

// Windows-1252 bytes used below.
#define E_ACUTE "\xE9"
#define E_ACUTE_CAP "\xC9"
#define OE "\x9C"
#define OE_CAP "\x8C"
#define Y_DIAER "\xFF"
#define Y_DIAER_CAP "\x9F"
#define SHARP_S "\xDF"
#define MICRO "\xB5"

struct MatchCase {
    const char *pattern;
    const char *title;
    bool expected;
};

std::string repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out.append(piece);
    return out;
}

}  // namespace

TEST(Mask, MatchesWholeTitlesByThePatternRules)
{
    const MatchCase cases[] = {
        // Literals: a to z in either case, the whole title.
        {"ampli*", "Amplificateur", true},
        {"ampli*", "AMPLI", true},
        {"ampli*", "Un ampli", false},
        {"*ampli*", "Un ampli", true},
        {"*ampli*", "Pr" E_ACUTE "ampli", true},
        {"*ampli*", "AMPLI", true},
        {"ampli", "ampli 2", false},
        {"ampli", "AmPlI", true},
        {"", "", true},
        {"", "a", false},
        {"a]", "A]", true},
        // Accented letters match only themselves, in literals and in sets.
        {"*" E_ACUTE "lectronique*", E_ACUTE_CAP "LECTRONIQUE", false},
        {"*" E_ACUTE "lectronique*", "l'" E_ACUTE "lectronique", true},
        {OE "uvre", OE_CAP "UVRE", false},
        {OE "uvre", OE "UVRE", true},
        {Y_DIAER, Y_DIAER_CAP, false},
        {"[" E_ACUTE "]", E_ACUTE_CAP, false},
        {"[" E_ACUTE "]", E_ACUTE, true},
        {SHARP_S MICRO, SHARP_S MICRO, true},
        // "%" and "_" are ordinary characters.
        {"*50%*", "Remise de 50% sur tout", true},
        {"*50%*", "500 remises", false},
        {"*a_b*", "a_b", true},
        {"*a_b*", "axb", false},
        // Runs and single characters.
        {"*", "", true},
        {"**", "abc", true},
        {"?", "", false},
        {"?", "a", true},
        {"??", "a", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "abcabc", true},
        {"a*b*c", "acb", false},
        {"*ab*ab", "xabyabzab", true},
        {"*ab*ab", "xaab", false},
        // A "?" right after a run is dropped: *?x and *??x read as *x.
        {"*?x*", "x", true},
        {"*?x", "x", true},
        {"*??x", "x", true},
        {"*?*?x", "x", true},
        {"*?", "", true},
        {"a*?", "a", true},
        {"?*x", "x", false},
        {"?*x", "ax", true},
        {"*a?c*", "abc", true},
        {"*a?c*", "ac", false},
        {"*a?", "a", false},
        // Sets.
        {"*[0-9]*", "Page sans chiffre", false},
        {"*[0-9]*", "Ampli 2", true},
        {"[!a]*", "abc", false},
        {"[!a]*", "Abc", false},
        {"[!a]*", "bcd", true},
        {"[!a]*", "", false},
        {"[abc]", "B", true},
        {"[ABC]", "b", true},
        {"[A-Z]", "q", true},
        {"[!a-z]", "Q", false},
        {"[!a-z]", "1", true},
        {"[!a-z]", E_ACUTE, true},
        // The character after "-" ends the range, "]" included: [a-]] is A to "]".
        {"[a-]]", "]", true},
        {"[a-]]", "b", true},
        {"[a-]]", "^", false},
        {"[a-]]", "a]", false},
        {"[a-]]x", "Zx", true},
        // Ranges take a to z as their upper case: [Z-_] holds Z [ \ ] ^ _, so also z.
        {"[Z-_]", "\\", true},
        {"[Z-_]", "z", true},
        {"[Z-_]", "`", false},
        // A range holds every code from its first to its last character, the small letters too
        // when it spans them, and each letter a to z in a set matches its other case.
        {"[`-{]", "a", true},
        {"[`-{]", "A", true},
        {"[`-{]", "q", true},
        {"[`-{]", "`", true},
        {"[`-{]", "{", true},
        {"[`-{]", "_", false},
        {"[`-{]", "|", false},
        {"[!`-{]", "a", false},
        {"[!`-{]", "A", false},
        {"[!`-{]", "q", false},
        {"[!`-{]", "`", false},
        {"[!`-{]", "{", false},
        {"[!`-{]", "@", true},
        {"[b-{]", "a", true},
        {"[b-{]", "A", true},
        {"[b-{]", "q", true},
        {"[b-{]", "`", true},
        {"[b-{]", "{", true},
        {"[b-{]", "@", false},
        {"[^-a]", "^", false},  // "a" counts as A: ^ to A holds nothing
        {"[^-b]", "a", false},
        {"[{-~]", "|", true},
        {"[{-~]", "z", false},
        {"[" E_ACUTE "-" Y_DIAER "]", "z", false},
        // A range whose end comes before its start stands for no character.
        {"[z-a]", "z", false},
        {"[z-a]", "a", false},
        {"[z-a]", "-", false},
        {"[!z-a]", "z", true},
        {"[Z-a]", "z", false},
        {"[z-ab]", "B", true},
        {"[z-ab]", "z", false},
        // A range may start where the previous one ended.
        {"[a-c-e]", "d", true},
        {"[a-c-e]", "f", false},
        // Inside a set "*", "?", "[" and a later "!" are ordinary members.
        {"[*?[!]", "*", true},
        {"[*?[!]", "?", true},
        {"[*?[!]", "[", true},
        {"[*?[!]", "!", true},
        {"[*?[!]", "a", false},
        {"[!!]", "!", false},
        {"[!!]", "a", true},
        {"[abc]]", "a]", true},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(std::string("pattern '") + c.pattern + "' title '" + c.title + "'");
        const Mask mask(c.pattern);
        ASSERT_TRUE(mask.valid());
        EXPECT_EQ(mask.matches(c.title), c.expected);
        EXPECT_EQ(mask.search(c.title), c.expected);
    }
}

struct FaultCase {
    std::string pattern;
    std::size_t position;
};

TEST(Mask, InvalidPatternsNameTheFaultPosition)
{
    const std::string thirtyRuns = repeat("*a", 30);
    const FaultCase cases[] = {
        {"*[abc*", 7},  // "*" is a member: the set is never closed
        {"*[abc", 6},
        {"[", 2},
        {"[!", 3},
        {"ab[", 4},
        {"[]", 2},  // no members
        {"[!]", 3},
        {"x[]y", 3},
        {"[]]", 2},  // the first "]" closes the set, also right after "[" or "[!"
        {"[!]]", 3},
        {"[-a]", 2},  // "-" with no member before it
        {"[!-a]", 3},
        {"[-]", 2},
        {"[a-", 4},   // the range's end is missing
        {"[a-]", 5},  // "]" ended the range; nothing closes the set
        {"[a-b", 5},
        {thirtyRuns + "*", 61},  // the 31st run is named by its first "*"
        {thirtyRuns + "*b", 61},
        {thirtyRuns + "?*x", 62},  // a "?" after a letter is a step of its own
        {thirtyRuns + "[", 62},
        {"[" + repeat("*", 40), 42},  // stars inside a set are no runs
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE("pattern '" + c.pattern + "'");
        const Mask mask(c.pattern);
        ASSERT_FALSE(mask.valid());
        EXPECT_EQ(mask.faultPosition(), c.position);
        try {
            mask.matches("anything");
            ADD_FAILURE() << "no error";
        } catch (const InvalidMaskError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + c.pattern + "' is an invalid mask at (" + std::to_string(c.position) + ")");
            EXPECT_EQ(error.pattern(), c.pattern);
        }
    }
}

TEST(Mask, ThirtyRunsAreAllowed)
{
    const std::vector<std::string> valid = {
        repeat("*a", 30),       repeat("*?*a", 30),  // "*?*" is one run
        repeat("a*", 30),       repeat("*", 100),    // one run however long
        repeat("*?", 30) + "x",                      // a dropped "?" does not end a run
        repeat("*[*]", 30),
    };
    for (const std::string &pattern : valid) {
        SCOPED_TRACE(pattern);
        const Mask mask(pattern);
        EXPECT_TRUE(mask.valid());
    }
    EXPECT_TRUE(Mask(repeat("*a", 30)).matches(repeat("a", 30)));
    EXPECT_FALSE(Mask(repeat("*a", 30)).matches(repeat("a", 29)));
    EXPECT_TRUE(Mask(repeat("*?", 30) + "x").matches("x"));
    EXPECT_FALSE(Mask(repeat("*a", 31)).valid());
    EXPECT_FALSE(Mask(repeat("a*", 31)).valid());
    EXPECT_FALSE(Mask(repeat("*?*a", 31)).valid());
}

TEST(Mask, ExampleMessageOfAnUnclosedSet)
{
    try {
        Mask("*[abc*").check();
        FAIL() << "no error";
    } catch (const InvalidMaskError &error) {
        EXPECT_STREQ(error.what(), "'*[abc*' is an invalid mask at (7)");
        EXPECT_EQ(error.position(), 7u);
    }
}

namespace {

// Both matchers must agree; the answer they share.
bool both(const Mask &mask, std::string_view title)
{
    const bool answer = mask.matches(title);
    EXPECT_EQ(mask.search(title), answer) << "pattern '" << mask.pattern() << "'";
    return answer;
}

}  // namespace

// Patterns that make a backtracking matcher take exponential time finish at once here; the
// answers are checked against titles built to match and to miss by one character.
TEST(Mask, LongPatternsAgainstLongTitles)
{
    const std::string as = repeat("a", 250);
    const std::string asb = repeat("a", 249) + "b";

    const std::string manyRuns = repeat("*a", 29) + "*b";
    EXPECT_FALSE(both(Mask(manyRuns), as));
    EXPECT_TRUE(both(Mask(manyRuns), asb));

    const std::string longQuestions = repeat("?", 10000);
    EXPECT_FALSE(both(Mask(longQuestions), as));
    EXPECT_TRUE(both(Mask(repeat("?", 250)), as));

    const std::string longLiteral = "*" + repeat("a", 9998) + "*";
    EXPECT_FALSE(both(Mask(longLiteral), as));

    const std::string longSets = repeat("[a-c]", 2000);  // 10,000 characters, 2,000 steps
    EXPECT_FALSE(both(Mask(longSets), as));
    EXPECT_TRUE(both(Mask(repeat("[a-c]", 250)), as));

    // 10,000 characters with 30 runs, each run followed by many single-character steps.
    std::string wide;
    for (int r = 0; r < 30; ++r) wide += "*" + repeat("[!b]", 83);
    wide += "b";
    ASSERT_GE(wide.size(), 9900u);
    EXPECT_FALSE(both(Mask(wide), asb));

    std::string fits;
    for (int r = 0; r < 29; ++r) fits += "*" + repeat("a?", 4);
    fits += "*b";
    EXPECT_TRUE(both(Mask(fits), asb));
    EXPECT_FALSE(both(Mask(fits), as));
}

TEST(Mask, ShapesOfPlainPatterns)
{
    struct ShapeCase {
        const char *pattern;
        Mask::Shape shape;
        const char *literal;
    };
    const ShapeCase cases[] = {
        {"ampli", Mask::Shape::Exact, "AMPLI"},
        {"", Mask::Shape::Exact, ""},
        {"ampli*", Mask::Shape::Prefix, "AMPLI"},
        {"*ampli", Mask::Shape::Suffix, "AMPLI"},
        {"*ampli*", Mask::Shape::Contains, "AMPLI"},
        {"*?ampli**", Mask::Shape::Contains, "AMPLI"},
        {"*" E_ACUTE "t" E_ACUTE "*", Mask::Shape::Contains, E_ACUTE "T" E_ACUTE},
        {"*[a]*", Mask::Shape::Contains, "A"},
        {"*", Mask::Shape::Anything, ""},
        {"**?", Mask::Shape::Anything, ""},
        {"*a?*", Mask::Shape::General, ""},
        {"a*b", Mask::Shape::General, ""},
        {"*a*b*", Mask::Shape::General, ""},
        {"[ab]*", Mask::Shape::General, ""},
        {"?*", Mask::Shape::General, ""},
    };
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(c.pattern);
        const Mask mask(c.pattern);
        EXPECT_EQ(mask.shape(), c.shape);
        if (c.shape != Mask::Shape::General) {
            EXPECT_EQ(mask.literal(), c.literal);
        }
    }
}

// The text a general pattern's titles must hold, which the filter looks for before it runs the
// matcher: only steps that take one character in its two cases (a to z) or alone count.
TEST(Mask, RequiredTextOfGeneralPatterns)
{
    const std::pair<const char *, const char *> cases[] = {
        {"*ampli[!f]*", "AMPLI"},
        {"*a?bcd*ef*", "BCD"},
        {"ab*cde?fg", "CDE"},
        {"*[a]mp[l]i*", "AMPLI"},
        {"*x" E_ACUTE "yz[0-9]*", "X" E_ACUTE "YZ"},
        {"*[!a]*", ""},
        {"?*[ab]", ""},
        {"*a?*", "A"},
        {"*[abc*", ""},  // invalid
    };
    for (const auto &[pattern, required] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(Mask(pattern).requiredText(), required);
    }
}
