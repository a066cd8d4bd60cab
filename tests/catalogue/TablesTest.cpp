// The two tables, the number lists and the data sources, outside the loader.

#include "catalogue/ArticleTable.h"
#include "catalogue/Dataset.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/NumberList.h"
#include "catalogue/RubriqueTable.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace kavrion;

namespace {

// Fills in plausible values so that a test states only what it varies; Serie and Tort are left
// unset. Description is a view of the title, so the caller's text must live at least until the
// record is appended.
ArticleRecord article(std::int32_t id, std::string_view title = "t")
{
    ArticleRecord r;
    r.Id = id;
    r.Description = title;
    r.Rubrique = 1;
    r.Year = 1990;
    r.Month = 1;
    r.Page = 1;
    return r;
}

// ---- Number lists

TEST(NumberList, AddUniqueKeepsTheFirstTextOfEachNumberInOrderOfArrival)
{
    struct Step {
        std::string text;
        std::int32_t number;
    };
    // The number alone decides what is a repeat: "Autre titre" is dropped because 5 is taken,
    // while "Premier" is stored again under 6. Ten steps leave seven items.
    const std::vector<Step> steps = {
        {"Premier", 5}, {"Autre titre", 5}, {"Premier", 6},   {"Moins", -1},        {"Z\xE9ro", 0}, {"Encore", 0},
        {"", 7},        {"Max", INT_MAX},   {"Min", INT_MIN}, {"Max bis", INT_MAX},
    };
    NumberList list;
    for (const auto &s : steps) list.addUnique(s.text, s.number);
    const std::vector<std::pair<std::int32_t, std::string>> expected = {
        {5, "Premier"}, {6, "Premier"}, {-1, "Moins"}, {0, "Z\xE9ro"}, {7, ""}, {INT_MAX, "Max"}, {INT_MIN, "Min"},
    };
    // Stops the test on a wrong size, since the loop below indexes the list by the expected
    // positions.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].number, expected[i].first);
        EXPECT_EQ(list[i].text, expected[i].second);
        EXPECT_EQ(list.indexOfNumber(expected[i].first), std::optional<std::size_t>(i));
    }
    EXPECT_EQ(list.findNumber(5)->text, "Premier");
    EXPECT_FALSE(list.findNumber(8));
    EXPECT_FALSE(list.indexOfNumber(8));
}

TEST(NumberList, AppendItemKeepsRepeatsAndLookupFindsTheFirst)
{
    NumberList list;
    list.appendItem("Un", 1);
    list.appendItem("Deux", 2);
    // Unlike addUnique, this keeps the second 1 as an item of its own at position 2; a lookup of 1
    // must still give position 0.
    list.appendItem("Un bis", 1);
    list.appendItem("Deux", 3);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2].text, "Un bis");
    EXPECT_EQ(list.indexOfNumber(1), std::optional<std::size_t>(0));
    EXPECT_EQ(list.findNumber(3)->text, "Deux");
    // Clearing must also forget the positions of the numbers: 1 is no longer found, and when
    // appended again it is found at 0.
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.indexOfNumber(1));
    list.appendItem("Neuf", 1);
    EXPECT_EQ(list.indexOfNumber(1), std::optional<std::size_t>(0));
}

TEST(NumberList, AWholeTitleIsKept)
{
    // Longer than the 100 characters a rubrique keeps and the 250 an article title keeps, so a cut
    // borrowed from either table would show.
    const std::string title(300, 'x');
    NumberList list;
    list.addUnique(title, 1);
    EXPECT_EQ(list[0].text.size(), 300u);
}

// ---- Rubrique table

TEST(RubriqueTable, NamesAreCutToOneHundredCharacters)
{
    // The limit is tested on both sides: 100 characters stay whole, 101 lose one. Blanks at either
    // end are not trimmed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"  blancs  ", "  blancs  "},
        {std::string(100, 'a'), std::string(100, 'a')},
        {std::string(101, 'b'), std::string(100, 'b')},
        {std::string(120, '\xE9'), std::string(100, '\xE9')},
    };
    RubriqueTable rub;
    // Each record gets its own row as its number (0, 1, 2...), so description(i) and lookup(i)
    // below must reach the same name.
    for (const auto &[name, stored] : cases) rub.append(static_cast<std::int32_t>(rub.size()), name);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rub.description(i), cases[i].second) << i;
        EXPECT_EQ(rub.lookup(static_cast<std::int32_t>(i)), std::optional<std::string_view>(cases[i].second));
    }
}

TEST(RubriqueTable, LookupFindsTheFirstRecordOfTheNumber)
{
    // Close numbers, scattered numbers and the 32-bit limits, each after every append.
    struct Row {
        std::int32_t id;
        std::string name;
    };
    const std::vector<std::vector<Row>> tables = {
        {{1, "Un"}, {2, "Deux"}, {1, "Un bis"}, {-3, "Moins trois"}},
        {{1, "Un"}, {1000000, "Million"}, {1, "Un bis"}, {INT_MIN, "Min"}, {INT_MAX, "Max"}, {INT_MAX, "Max bis"}},
        {{0, "Z"}, {65535, "Loin"}, {65536, "Plus loin"}},
    };
    for (const auto &rows : tables) {
        RubriqueTable rub;
        for (const auto &row : rows) {
            // Checking after every append also probes numbers that are still to come: with only
            // {1, "Un"} in the table, 2 must give nothing. Once "Un bis" is in, 1 must still give
            // "Un".
            rub.append(row.id, row.name);
            // The answer: a plain walk in table order.
            for (const auto &probe : rows) {
                // Stays empty when no row carries the number, which is also what lookup must then
                // return.
                std::optional<std::string_view> expected;
                for (std::size_t r = 0; r < rub.size(); ++r) {
                    if (rub.id(r) == probe.id) {
                        expected = rub.description(r);
                        break;
                    }
                }
                EXPECT_EQ(rub.lookup(probe.id), expected) << probe.id;
            }
        }
        EXPECT_FALSE(rub.lookup(42));
        EXPECT_FALSE(rub.lookup(-42));
    }
    EXPECT_FALSE(RubriqueTable().lookup(0));

    // Many close numbers, more than a small table of numbers holds: every other number, backwards,
    // and one number again.
    RubriqueTable many;
    // Gives 100,000 records with the even numbers from 200000 down to 2. The second 4 comes last,
    // so the lookup of 4 must still give "4" and not "quatre bis".
    for (std::int32_t id = 200000; id > 0; id -= 2) many.append(id, std::to_string(id));
    many.append(4, "quatre bis");
    for (const std::int32_t id : {2, 4, 70000, 131072, 200000}) EXPECT_EQ(many.lookup(id), std::to_string(id)) << id;
    // Odd numbers are gaps between stored ones; 0 and 200002 lie just outside the two ends.
    for (const std::int32_t id : {0, 3, 131073, 199999, 200002, -2}) EXPECT_FALSE(many.lookup(id)) << id;
}

// ---- Article table

TEST(ArticleTable, TitlesAreCutTo250AndKeptWhole)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {" blanc ", " blanc "},
        {std::string(250, 'a'), std::string(250, 'a')},
        {std::string(251, 'b'), std::string(250, 'b')},
        {std::string(300, '\xE9'), std::string(250, '\xE9')},
    };
    ArticleTable tdm;
    // The titles are views into cases, which outlives the table's use of them. Every record has
    // the number 1, which does no harm as the titles are read by row.
    for (const auto &[title, stored] : cases) tdm.append(article(1, title));
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(tdm.description(i), cases[i].second) << i;
}

TEST(ArticleTable, TitlesInTheBufferAreViewsAndSurviveASecondBuffer)
{
    const std::string firstText = "header\nPremier titre\n";
    auto first = FileBuffer::fromBytes(firstText);
    ArticleTable tdm;
    tdm.adoptBuffer(first);
    // "header" and its line feed take 7 bytes, so the title starts at 7 and runs for 13.
    const std::string_view inFirst = first->bytes().substr(7, 13);
    tdm.append(article(1, inFirst));
    // The same address, not merely the same text, proves that a title inside the adopted buffer is
    // stored without a copy.
    EXPECT_EQ(tdm.description(0).data(), inFirst.data());

    // Adopting another buffer lets the first go; the title already stored must stay readable.
    auto second = FileBuffer::fromBytes("Second titre");
    tdm.adoptBuffer(second);
    // Drops the test's own hold on the first buffer too, so row 0 is readable only if the table
    // itself has seen to its bytes.
    first.reset();
    tdm.append(article(2, second->bytes()));
    EXPECT_EQ(tdm.description(0), "Premier titre");
    EXPECT_EQ(tdm.description(1), "Second titre");
}

TEST(ArticleTable, SerieAndTortAreNullUnlessGiven)
{
    ArticleTable tdm;
    tdm.append(article(1));
    ArticleRecord withSerie = article(2);
    // -1 and 0 are values like any other: a table that used either to mark a missing serie would
    // fail the checks on rows 1 and 2.
    withSerie.Serie = -1;
    tdm.append(withSerie);
    ArticleRecord withBoth = article(3);
    withBoth.Serie = 0;
    withBoth.Tort = 9;
    tdm.append(withBoth);
    EXPECT_EQ(tdm.serie(0), std::nullopt);
    EXPECT_EQ(tdm.tort(0), std::nullopt);
    EXPECT_EQ(tdm.serie(1), std::optional<std::int32_t>(-1));
    EXPECT_EQ(tdm.tort(1), std::nullopt);
    EXPECT_EQ(tdm.serie(2), std::optional<std::int32_t>(0));
    EXPECT_EQ(tdm.tort(2), std::optional<std::int32_t>(9));
    EXPECT_FALSE(tdm.hasSerie(0));
    EXPECT_TRUE(tdm.hasSerie(2));
}

TEST(ArticleTable, DerivedFields)
{
    TDatas datas;  // wires the lookup and the calculated field as the application does
    datas.Rub.append(1, "Un");
    datas.Rub.append(2, "Deux");
    // A second record numbered 1: the articles of rubrique 1 must still show "Un", the first.
    datas.Rub.append(1, "Un bis");
    struct Case {
        std::int32_t rubrique, month;
        std::string rubriqueAsText, monthAsText;
    };
    // A rubrique without a record (3, 0, -1) gives an empty text, and a month outside 1 to 12
    // gives "?". The 32-bit limits show that the month is checked before it can serve as an index.
    const std::vector<Case> cases = {
        {1, 1, "Un", "Janvier"},
        {2, 2, "Deux", "F\xE9vrier"},
        {3, 3, "", "Mars"},
        {0, 4, "", "Avril"},
        {1, 5, "Un", "Mai"},
        {1, 6, "Un", "Juin"},
        {1, 7, "Un", "Juillet"},
        {1, 8, "Un", "Aout"},
        {1, 9, "Un", "Septembre"},
        {1, 10, "Un", "Octobre"},
        {1, 11, "Un", "Novembre"},
        {1, 12, "Un",
         "D\xE9"
         "cembre"},
        {1, 0, "Un", "?"},
        {1, 13, "Un", "?"},
        {1, -1, "Un", "?"},
        {1, INT_MIN, "Un", "?"},
        {-1, INT_MAX, "", "?"},
    };
    for (const auto &c : cases) {
        ArticleRecord r = article(1);
        r.Rubrique = c.rubrique;
        r.Month = c.month;
        datas.tdm.append(r);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(datas.tdm.rubriqueAsText(i), cases[i].rubriqueAsText);
        EXPECT_EQ(datas.tdm.monthAsText(i), cases[i].monthAsText);
    }
    // No result is cached: a rubrique appended later names the articles that carry its number.
    datas.Rub.append(3, "Trois");
    // Row 2 is the case {3, 3}, whose rubrique text was empty in the loop above.
    EXPECT_EQ(datas.tdm.rubriqueAsText(2), "Trois");
}

TEST(ArticleTable, CursorMovesAndEndTests)
{
    ArticleTable tdm;
    // An empty table has no current record: the id reads as 0 and the description as empty, and
    // both end tests hold whatever move is tried.
    EXPECT_FALSE(tdm.currentRecord());
    EXPECT_EQ(tdm.currentId(), 0);
    EXPECT_EQ(tdm.currentDescription(), "");
    tdm.First();
    EXPECT_TRUE(tdm.Eof());
    EXPECT_TRUE(tdm.Bof());
    tdm.Next();
    EXPECT_TRUE(tdm.Eof());
    tdm.Last();
    EXPECT_TRUE(tdm.Eof());

    for (std::int32_t id = 10; id <= 12; ++id) {
        tdm.append(article(id, "T" + std::to_string(id)));
        // The appended record becomes the current one.
        EXPECT_EQ(tdm.currentId(), id);
    }

    // Walking from the first record to the end test visits every record once, in order.
    std::vector<std::int32_t> walked;
    // Eof must still be false when Next arrives on 12, or the walk would miss that record; the
    // Next after it sets Eof. Last, further down, sets Eof at once.
    for (tdm.First(); !tdm.Eof(); tdm.Next()) walked.push_back(tdm.currentId());
    EXPECT_EQ(walked, (std::vector<std::int32_t>{10, 11, 12}));
    EXPECT_EQ(tdm.currentId(), 12);  // Next at the end stays on the last record

    tdm.First();
    EXPECT_TRUE(tdm.Bof());
    EXPECT_FALSE(tdm.Eof());
    EXPECT_EQ(tdm.currentDescription(), "T10");
    // Before the first record there is nowhere to go: Prior stays on 10 and Bof still holds.
    tdm.Prior();
    EXPECT_TRUE(tdm.Bof());
    EXPECT_EQ(tdm.currentId(), 10);
    tdm.Last();
    EXPECT_TRUE(tdm.Eof());
    EXPECT_EQ(tdm.currentId(), 12);
    // Moving back from the end clears Eof as well as changing the record.
    tdm.Prior();
    EXPECT_FALSE(tdm.Eof());
    EXPECT_EQ(tdm.currentId(), 11);
    tdm.moveToRow(0);
    EXPECT_EQ(tdm.currentId(), 10);
    tdm.moveToRow(99);  // outside: nothing moves
    EXPECT_EQ(tdm.currentId(), 10);
    EXPECT_EQ(tdm.RecordCount(), 3u);
}

// ---- Suspended view updates and data sources

class CountingView : public DataListener {
public:
    // Counts the calls, so that a test can tell a refresh of the records from a move of the
    // current one.
    void recordsChanged() override { ++data; }
    void currentChanged() override { ++current; }
    int data = 0;
    int current = 0;
};

TEST(ViewUpdates, SuspensionsNestAndTheLastResumeRefreshesOnce)
{
    ArticleTable tdm;
    DataSource source(tdm);
    source.setEnabled(true);
    CountingView view;
    source.addListener(&view);

    tdm.suspendViewUpdates();
    {
        // With the suspension above and the inner freeze, three are open at once. Each freeze
        // gives up its own at the end of its block, so one remains after both blocks.
        ViewUpdateFreeze freeze(tdm);
        {
            ViewUpdateFreeze inner(tdm);
            tdm.append(article(1));
            tdm.append(article(2));
            tdm.First();
            tdm.Next();
        }
        EXPECT_TRUE(tdm.viewUpdatesSuspended());
    }
    EXPECT_TRUE(tdm.viewUpdatesSuspended());
    EXPECT_EQ(view.data, 0);
    EXPECT_EQ(view.current, 0);
    tdm.resumeViewUpdates();
    EXPECT_FALSE(tdm.viewUpdatesSuspended());
    // Two appends and two moves come down to a single recordsChanged; the moves are not reported
    // apart.
    EXPECT_EQ(view.data, 1);
    EXPECT_EQ(view.current, 0);

    // Resuming a table that is not suspended does nothing, and does not leave a debt behind.
    tdm.resumeViewUpdates();
    EXPECT_EQ(view.data, 1);
    EXPECT_FALSE(tdm.viewUpdatesSuspended());
    // The cursor already stands on the second and last record, so this Next only reaches the end,
    // yet the view hears of it. A suspension count gone below zero would have shown up here or in
    // the check above.
    tdm.Next();
    EXPECT_EQ(view.current, 1);
}

TEST(ViewUpdates, AFreezeIsReleasedWhenTheWorkThrows)
{
    ArticleTable tdm;
    try {
        // The freeze ends as the exception leaves the block, before the handler runs. Without
        // that, the table would stay silent for good.
        ViewUpdateFreeze freeze(tdm);
        throw std::runtime_error("disk full");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(tdm.viewUpdatesSuspended());
}

TEST(DataSource, DisabledSourcesTellNothingAndEnablingRefreshes)
{
    ArticleTable tdm;
    DataSource source(tdm);
    EXPECT_FALSE(source.Enabled());
    CountingView view;
    source.addListener(&view);
    // If the view were registered twice, enabling the source would count 2 instead of 1.
    source.addListener(&view);  // a view listens once

    tdm.append(article(1));
    tdm.First();
    EXPECT_EQ(view.data, 0);
    EXPECT_EQ(view.current, 0);

    source.setEnabled(true);
    EXPECT_EQ(view.data, 1);
    source.setEnabled(true);  // no change, no refresh
    EXPECT_EQ(view.data, 1);
    // The append makes the new record current but calls recordsChanged only: current is 1 after
    // the Next that follows, not 2.
    tdm.append(article(2));
    EXPECT_EQ(view.data, 2);
    tdm.Next();
    EXPECT_EQ(view.current, 1);

    // Disabling is itself reported through recordsChanged, the last call the view gets until the
    // source is enabled again.
    source.setEnabled(false);  // the view clears itself
    EXPECT_EQ(view.data, 3);
    tdm.Next();
    EXPECT_EQ(view.current, 1);

    source.setEnabled(true);
    source.removeListener(&view);
    tdm.append(article(3));
    // The four are enabling, the second append, disabling and enabling again; the append after
    // removeListener adds nothing.
    EXPECT_EQ(view.data, 4);
}

TEST(DataSource, OutlivingItsTableIsHarmless)
{
    auto table = std::make_unique<RubriqueTable>();
    DataSource source(*table);
    // The table goes first. Enabling the source, and destroying it when the test ends, must then
    // manage without the table.
    table.reset();
    source.setEnabled(true);
    EXPECT_TRUE(source.Enabled());
}

TEST(DataSource, TheModuleCreatesBothDisabled)
{
    TDatas datas;
    EXPECT_FALSE(datas.dstdm.Enabled());
    EXPECT_FALSE(datas.dsRub.Enabled());
    // Comparing addresses shows that each source is tied to the module's own table and not to a
    // copy or to the other one.
    EXPECT_EQ(&datas.dstdm.dataset(), &datas.tdm);
    EXPECT_EQ(&datas.dsRub.dataset(), &datas.Rub);
    EXPECT_EQ(datas.tdm.size(), 0u);
    EXPECT_FALSE(datas.tdm.filtered());
    EXPECT_EQ(datas.tdm.filter(), "");
}

}  // namespace
