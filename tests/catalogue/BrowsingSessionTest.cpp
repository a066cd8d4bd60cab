/*
 * Checks how a browsing session turns the user's choices into a filter on an article table, and
 * how it words that filter in the status texts. The tests act on the session and then read both
 * sides: the expression and record count in the table, and the description and panels in the
 * session. Table and session are shared, so some tests filter the table directly and see the
 * effect through the session. The status panels are compared after showStatus, which has to follow
 * a change of filter. Expected texts hold accented letters as single bytes.
 */
#include "catalogue/BrowsingSession.h"

#include "catalogue/Mask.h"
#include "FilterFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavrion;

namespace {

// A table of `count` articles of 1998 numbered from 1, the first `filtered` of them in May.
struct SizedTable {
    explicit SizedTable(std::size_t count, std::size_t inMay = 0)
    {
        // With the room reserved, push_back does not reallocate, so the earlier titles stay at
        // their addresses while the later ones are added.
        titles.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            titles.push_back("Article " + std::to_string(i + 1));
            ArticleRecord record;
            record.Id = static_cast<std::int32_t>(i + 1);
            record.Description = titles.back();
            record.Year = 1998;
            // Rows 0 to inMay - 1 get month 5 and the others month 6, so the filter "Month=5"
            // selects exactly inMay articles.
            record.Month = i < inMay ? 5 : 6;
            table.append(record);
        }
    }
    // Declared before table, so the titles are destroyed after it.
    std::vector<std::string> titles;
    ArticleTable table;
};

class SessionTest : public ::testing::Test {
protected:
    SessionTest() { fillFixture(table); }
    ArticleTable table;
    // Must stay below table, which it is built over. It is constructed while the table is still
    // empty; the constructor body fills the table afterwards.
    BrowsingSession session{table};
};

TEST_F(SessionTest, StatusBeforeAnyFilterShowsEveryArticle)
{
    session.showStatus();
    EXPECT_EQ(session.statusText(0), "22 articles");
    EXPECT_EQ(session.statusText(1), "Tous les \xE9l\xE9ments");
    EXPECT_FALSE(session.filtersReady());
    EXPECT_EQ(session.filterText(), "");
}

struct StatusCase {
    const char *filter;  // empty: the filter is off
    const char *description;
    const char *panel0;
    const char *panel1;
};

class StatusTextTest : public SessionTest, public ::testing::WithParamInterface<StatusCase> {};

// The count and the description are shown as they are: a description that does not match the
// filter is not corrected, and the word stays "articles" for 0 and 1.
TEST_P(StatusTextTest, CountAndDescription)
{
    const StatusCase &c = GetParam();
    // Sets the description alone. The expression goes to the table separately, which lets a case
    // pair a filter with a description that does not belong to it.
    session.setFilterText(c.description);
    // With an empty filter the table stays unfiltered, and panel 1 then ignores the description
    // set above.
    if (*c.filter) {
        table.setFilter(c.filter);
        table.setFiltered(true);
    }
    session.showStatus();
    EXPECT_EQ(session.statusText(0), c.panel0);
    EXPECT_EQ(session.statusText(1), c.panel1);
}

// Some literals are cut in two after \xE9 because a hexadecimal escape takes in every hex digit
// that follows: "\xE9e" would read as one escape. "\xE9l" needs no cut, since l is not a hex
// digit. The last case pairs Serie=5 with a text about 2050 and still counts 3 articles.
INSTANTIATE_TEST_SUITE_P(Session, StatusTextTest,
                         ::testing::Values(StatusCase{"", "ignored", "22 articles", "Tous les \xE9l\xE9ments"},
                                           StatusCase{"Year=1997",
                                                      "l'ann\xE9"
                                                      "e 1997",
                                                      "1 articles",
                                                      "Filtre : l'ann\xE9"
                                                      "e 1997"},
                                           StatusCase{"Year=2050",
                                                      "l'ann\xE9"
                                                      "e 2050",
                                                      "0 articles",
                                                      "Filtre : l'ann\xE9"
                                                      "e 2050"},
                                           StatusCase{"Serie=5",
                                                      "l'ann\xE9"
                                                      "e 2050",
                                                      "3 articles",
                                                      "Filtre : l'ann\xE9"
                                                      "e 2050"}));

TEST_F(SessionTest, SelectionLinePadsPanelZeroAndKeepsARunningOperation)
{
    session.showStatus();
    EXPECT_EQ(session.selectionLine(), "22 articles             Tous les \xE9l\xE9ments");
    // Panel 1 starts at column 24: "22 articles" has 11 characters, and 13 spaces fill the rest.
    EXPECT_EQ(session.selectionLine().find("Tous"), 24u);
    // A running operation stays in panel 1 until the status is shown again.
    session.setRunningOperation(BrowsingSession::kSearching);
    EXPECT_EQ(session.selectionLine(), "22 articles             Recherche en cours ...");
    session.showStatus();
    EXPECT_EQ(session.statusText(1), "Tous les \xE9l\xE9ments");
}

TEST_F(SessionTest, PanelFilterReplacesTheActiveOneAndDescribesIt)
{
    // Puts a series filter in place first, so that the check for "Month=3" proves the panel
    // replaces it and does not add to it.
    ASSERT_TRUE(session.choose(BrowsingSession::Numbers::Series, 5, "Ampli"));
    PanelCriteria criteria;
    criteria.month = {3, "Mars", 0};
    session.applyPanel(criteria);
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(table.filter(), "Month=3");
    EXPECT_EQ(session.filterText(), "les mois de Mars");

    // Criteria left at their defaults switch the filter off and empty the description, unlike
    // clearFilter, which leaves the description as it was.
    session.applyPanel(PanelCriteria{});
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(session.filterText(), "");
}

TEST_F(SessionTest, InvalidPatternThrowsWithTheDescriptionOfTheFailedFilter)
{
    // The bracket is opened and not closed, which makes the pattern invalid.
    PanelCriteria criteria;
    criteria.searchText = "[ab";
    criteria.modeText = "contenant la prase";
    EXPECT_THROW(session.applyPanel(criteria), InvalidMaskError);
    // The description names the pattern that failed although applyPanel threw, so a caller that
    // catches the error can still show it.
    EXPECT_EQ(session.filterText(), "Sur les libell\xE9s contenant la prase \"[ab\"");
    // The switch stays on over an empty selection until the next filter or reset.
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(table.RecordCount(), 0u);
}

// A search text with a character that the code page cannot hold: the description holds a '?' for
// it, and the session says where the text as typed goes in each text that shows it.
TEST_F(SessionTest, SearchTextAsTypedStandsWhereTheDescriptionHoldsIt)
{
    PanelCriteria criteria;
    criteria.searchText = "a?b";
    criteria.searchTextOutsideCodePage = true;
    criteria.modeText = "contenant la prase";
    criteria.year = {2, "1998", 0};
    session.applyPanel(criteria, "a\u2192b");
    session.showStatus();
    EXPECT_EQ(session.filterText(),
              "Sur les libell\xE9s contenant la prase \"a?b\" ET l'ann\xE9"
              "e 1998");
    EXPECT_EQ(table.RecordCount(), 0u);

    using Text = BrowsingSession::Text;
    // Each place is an offset into its own text. Here the search text starts at 37 in the
    // description, at 46 in panel 1 after the 9 characters of "Filtre : ", and at 70 in the
    // selection line, where panel 1 starts at 24.
    const auto description = session.typedSearch(Text::Description);
    EXPECT_EQ(session.filterText().substr(description.at, description.length), "a?b");
    // The replacement may be longer than the place it goes to: the arrow takes three bytes in
    // UTF-8, so five bytes stand for the three of "a?b".
    EXPECT_EQ(description.utf8, "a\u2192b");
    const auto panel1 = session.typedSearch(Text::Panel1);
    EXPECT_EQ(session.statusText(1).substr(panel1.at, panel1.length), "a?b");
    const auto line = session.typedSearch(Text::SelectionLine);
    EXPECT_EQ(session.selectionLine().substr(line.at, line.length), "a?b");

    // A running operation in panel 1, or a description set afresh, holds no search text.
    session.setRunningOperation(BrowsingSession::kSaving);
    // An offset of npos means that the text holds no search text, so it must be tested before the
    // offset is used with substr.
    EXPECT_EQ(session.typedSearch(Text::Panel1).at, std::string::npos);
    session.showStatus();
    EXPECT_NE(session.typedSearch(Text::Panel1).at, std::string::npos);
    ASSERT_TRUE(session.choose(BrowsingSession::Numbers::Series, 5, "Ampli"));
    EXPECT_EQ(session.typedSearch(Text::Description).at, std::string::npos);
}

TEST_F(SessionTest, ResetSwitchesTheFilterOffAndKeepsItsText)
{
    PanelCriteria criteria;
    // The filter becomes Year=1998, so the year comes from the text and not from the leading 2.
    // For a month, the leading number is the one in the expression.
    criteria.year = {2, "1998", 0};
    session.applyPanel(criteria);
    // Only the switch goes off: the table keeps its expression and the session its description.
    session.clearFilter();
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(table.filter(), "Year=1998");
    EXPECT_EQ(session.filterText(),
              "l'ann\xE9"
              "e 1998");
}

struct ChoiceCase {
    const char *name;
    BrowsingSession::Numbers kind;
    std::int32_t number;
    // When false, filter and description are left empty and not compared; the test expects the
    // panel's month filter instead.
    bool changes;
    std::string filter;
    std::string description;
};

// GoogleTest finds this by the argument's namespace and prints the case name in its messages;
// without it, it would dump the bytes of the struct.
void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChoiceTest : public SessionTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Only a number above 0 replaces the filter; the panel's filter stays otherwise.
TEST_P(ChoiceTest, NumberAboveZeroBecomesTheFilter)
{
    const ChoiceCase &c = GetParam();
    PanelCriteria criteria;
    criteria.month = {3, "Mars", 0};
    session.applyPanel(criteria);
    EXPECT_EQ(session.choose(c.kind, c.number, "Le titre"), c.changes);
    EXPECT_EQ(table.filter(), c.changes ? c.filter : "Month=3");
    EXPECT_EQ(session.filterText(), c.changes ? c.description : "les mois de Mars");
    // Holds for both outcomes: a refused number leaves the month filter switched on.
    EXPECT_TRUE(table.filtered());
}

// The last argument names the tests after the cases, so a case name must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Session, ChoiceTest,
                         ::testing::Values(ChoiceCase{"Serie", BrowsingSession::Numbers::Series, 12, true, "Serie=12",
                                                      "Serie sur \"Le titre\""},
                                           ChoiceCase{"Tort", BrowsingSession::Numbers::Torts, 7, true, "Tort=7",
                                                      "Torts sur \"Le titre\""},
                                           ChoiceCase{"Nothing", BrowsingSession::Numbers::Series, -1, false, "", ""},
                                           ChoiceCase{"Zero", BrowsingSession::Numbers::Torts, 0, false, "", ""},
                                           ChoiceCase{"Negative", BrowsingSession::Numbers::Series, -5, false, "", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SessionTest, SearchLooksUpTheCurrentArticlesOwnNumber)
{
    // The lists must exist before titles are added: as the end of this test shows, additions
    // without them are dropped.
    session.createLists();
    session.AddSerie("Ampli", 5);
    session.AddSerie("Autre titre", 5);  // the first title of a number stays
    session.AddSerie(
        "Pr\xE9"
        "ampli",
        12);
    session.AddTort("ampli", 7);
    // Three additions give two entries, 5 and 12, because the second title for 5 is not added.
    ASSERT_EQ(session.list(BrowsingSession::Numbers::Series)->size(), 2u);

    // Article 1 is in series 5, but its own number 1 is no series.
    table.First();
    EXPECT_FALSE(session.searchFromCurrent(BrowsingSession::Numbers::Series));
    EXPECT_FALSE(table.filtered());

    // Rows count from 0, so row 11 is the twelfth article. The assertion below stops the test if
    // the fixture no longer has number 12 there.
    table.moveToRow(11);  // article 12, "x"
    ASSERT_EQ(table.currentId(), 12);
    EXPECT_TRUE(session.searchFromCurrent(BrowsingSession::Numbers::Series));
    EXPECT_EQ(table.filter(), "Serie=12");
    // The title comes from the current article, "x", and not from the list, which holds another
    // title for 12.
    EXPECT_EQ(session.filterText(), "Serie sur \"x\"");
    // Articles 9 and 17 belong to series 12; article 12 itself is not in the selection that its
    // number produced.
    EXPECT_EQ(walkIds(table), (std::vector<std::int32_t>{9, 17}));

    // No article 7 in the selection now: the current record reads as 0, which is no tort.
    EXPECT_FALSE(session.searchFromCurrent(BrowsingSession::Numbers::Torts));

    session.releaseLists();
    EXPECT_EQ(session.list(BrowsingSession::Numbers::Series), nullptr);
    session.AddSerie("Ampli", 5);  // after the lists are gone, nothing is kept
    EXPECT_EQ(session.list(BrowsingSession::Numbers::Series), nullptr);
}

TEST(SessionRules, NumbersRulesDifferOnlyByTheirTexts)
{
    const auto &series = BrowsingSession::rule(BrowsingSession::Numbers::Series);
    const auto &torts = BrowsingSession::rule(BrowsingSession::Numbers::Torts);
    EXPECT_EQ(series.caption, "S\xE9lectionner la s\xE9rie");
    EXPECT_EQ(torts.caption, "S\xE9lectionner le tort");
    EXPECT_EQ(series.notice, "Il n'y a de s\xE9rie sur ce sujet");
    EXPECT_EQ(series.compose(3, "t").expression, "Serie=3");
    EXPECT_EQ(torts.compose(3, "t").expression, "Tort=3");
}

TEST(SessionRules, PanelListsItems)
{
    const auto months = BrowsingSession::monthItems();
    // "Tous" takes index 0, so the index of a month is its number: 2 for February, 12 for
    // December.
    EXPECT_EQ(months[0], "Tous");
    EXPECT_EQ(months[2], "F\xE9vrier");
    EXPECT_EQ(months[8], "Aout");
    EXPECT_EQ(months[12],
              "D\xE9"
              "cembre");
    const auto &modes = BrowsingSession::matchModeTexts();
    // The texts are indexed by the value of MatchMode, so their order has to follow the
    // enumeration.
    EXPECT_EQ(modes[static_cast<int>(MatchMode::Equals)], "\xE9gale \xE0 la phrase");
    EXPECT_EQ(modes[static_cast<int>(MatchMode::StartsWith)],
              "commen\xE7"
              "ant par la prase");
    EXPECT_EQ(modes[static_cast<int>(MatchMode::Contains)], "contenant la prase");
}

struct LongActionCase {
    const char *name;
    bool filtered;
    std::size_t count;
    // Replies given in turn, true for Yes; asked lists the questions expected, in order.
    std::vector<bool> answers;
    std::vector<std::string_view> asked;
    bool goesOn;
};

void PrintTo(const LongActionCase &c, std::ostream *os)
{
    *os << c.name;
}

class LongActionTest : public ::testing::TestWithParam<LongActionCase> {};

// An unfiltered selection asks first; more than 1000 articles asks the second question, only after
// a Yes to the first.
TEST_P(LongActionTest, QuestionsAskedAndAnswer)
{
    const LongActionCase &c = GetParam();
    // A filtered case gets three more articles, in June, outside its selection. Filter1000 thus
    // has 1003 articles in the table but 1000 selected, and expects no question: the limit applies
    // to the selection.
    SizedTable sized(c.filtered ? c.count + 3 : c.count, c.filtered ? c.count : 0);
    BrowsingSession session(sized.table);
    if (c.filtered) {
        sized.table.setFilter("Month=5");
        sized.table.setFiltered(true);
        ASSERT_EQ(sized.table.RecordCount(), c.count);
    }
    std::vector<std::string_view> asked;
    std::size_t next = 0;
    const bool goesOn = session.confirmLongAction([&](std::string_view question) {
        asked.push_back(question);
        // Once the replies run out the answer is No, so an unexpected question cannot read past
        // the end; it is still recorded in asked and fails the comparison.
        return next < c.answers.size() && c.answers[next++];
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(goesOn, c.goesOn);
}

const std::string_view kFirst = BrowsingSession::kNoFilterQuestion;
const std::string_view kSecond = BrowsingSession::kLargeQuestion;

// The counts sit on both sides of the limit: 1000 does not bring the second question, 1001 does.
// An empty filtered selection goes on without a question.
INSTANTIATE_TEST_SUITE_P(
    Session, LongActionTest,
    ::testing::Values(LongActionCase{"NoFilter1000Yes", false, 1000, {true}, {kFirst}, true},
                      LongActionCase{"NoFilter1000No", false, 1000, {false}, {kFirst}, false},
                      LongActionCase{"NoFilter1001BothYes", false, 1001, {true, true}, {kFirst, kSecond}, true},
                      LongActionCase{"NoFilter1001SecondNo", false, 1001, {true, false}, {kFirst, kSecond}, false},
                      LongActionCase{"NoFilter1001FirstNo", false, 1001, {false}, {kFirst}, false},
                      LongActionCase{"Filter1000", true, 1000, {}, {}, true},
                      LongActionCase{"FilterEmpty", true, 0, {}, {}, true},
                      LongActionCase{"Filter1001Yes", true, 1001, {true}, {kSecond}, true},
                      LongActionCase{"Filter1001No", true, 1001, {false}, {kSecond}, false}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
