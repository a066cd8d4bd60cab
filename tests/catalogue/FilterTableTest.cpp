/*
 * Exercises filtering on the article table: an expression given to setFilter selects records only
 * while setFiltered is on, and either may be set first. The fixture loads the shared records, puts
 * the cursor on the first one and hooks a counting listener to a data source, so a test can check
 * selection, cursor and notifications together. Counts add up from step to step, so a test that
 * measures a later step calls resetCounts just before it. The last two tests build their own
 * table, one without records and one with frozen views.
 */
#include "FilterFixture.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/Dataset.h"

#include <gtest/gtest.h>

using namespace kavrion;

namespace {

using Ids = std::vector<std::int32_t>;

struct CountingListener : DataListener {
    int data = 0;
    int current = 0;
    void recordsChanged() override { ++data; }
    void currentChanged() override { ++current; }
};

class FilterTable : public ::testing::Test {
protected:
    FilterTable()
    {
        fillFixture(table);
        table.First();
        source.setEnabled(true);
        // Attached last, so filling the table and moving to the first record leave both counts at
        // zero.
        source.addListener(&listener);
    }

    // Assigns over the same object, so the address registered with the source still points to the
    // live listener.
    void resetCounts() { listener = CountingListener{}; }

    ArticleTable table;
    // Must stay declared below table: members are built in declaration order, and source binds to
    // table.
    DataSource source{table};
    CountingListener listener;
};

}  // namespace

TEST_F(FilterTable, StartsOffWithEveryRecord)
{
    EXPECT_FALSE(table.filtered());
    EXPECT_EQ(table.filter(), "");
    EXPECT_EQ(table.RecordCount(), 22u);
    EXPECT_EQ(table.currentId(), 1);
}

TEST_F(FilterTable, SwitchingOnSelectsAndMakesTheFirstSelectedRecordCurrent)
{
    table.setFilter("Year=1998 and Month=3");
    EXPECT_EQ(table.RecordCount(), 22u) << "assigning while off selects nothing yet";
    EXPECT_EQ(listener.data, 0);

    table.setFiltered(true);
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(listener.data, 1);
    EXPECT_EQ(table.RecordCount(), 5u);
    EXPECT_EQ(table.currentId(), 1);
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(walkIds(table), (Ids{1, 4, 7, 8, 10}));

    table.Last();
    EXPECT_EQ(table.currentId(), 10);
    EXPECT_TRUE(table.Eof());
    table.Prior();
    EXPECT_EQ(table.currentId(), 8);
    EXPECT_FALSE(table.Bof());
    EXPECT_FALSE(table.Eof());
    table.First();
    EXPECT_EQ(table.currentId(), 1);
    EXPECT_TRUE(table.Bof());
}

TEST_F(FilterTable, SettingTheCurrentValueChangesNothing)
{
    table.Next();
    table.Next();
    resetCounts();
    table.setFiltered(false);
    EXPECT_EQ(table.currentId(), 3);
    EXPECT_EQ(listener.data + listener.current, 0);

    table.setFilter("Description like '*ampli*'");
    table.setFiltered(true);
    table.Next();
    table.Next();
    // Two steps from the first selected record land on id 3, so a needless reselection would show
    // itself as a jump back to id 1.
    ASSERT_EQ(table.currentId(), 3);
    resetCounts();
    table.setFiltered(true);
    EXPECT_EQ(table.currentId(), 3);
    EXPECT_FALSE(table.Bof());
    EXPECT_EQ(listener.data + listener.current, 0);
}

TEST_F(FilterTable, SwitchingOffShowsEveryRecordFromTheFirst)
{
    table.setFilter("Serie=12");
    table.setFiltered(true);
    table.Last();
    ASSERT_EQ(table.currentId(), 17);
    resetCounts();
    // Record 17 exists in the full table too, yet switching off goes to record 1 instead of
    // staying there.
    table.setFiltered(false);
    EXPECT_EQ(listener.data, 1);
    EXPECT_EQ(table.RecordCount(), 22u);
    EXPECT_EQ(table.currentId(), 1);
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.filter(), "Serie=12") << "switching off keeps the expression";

    table.setFiltered(true);
    EXPECT_EQ(walkIds(table), (Ids{9, 17}));
}

TEST_F(FilterTable, AssigningWhileOnReselectsAtOnce)
{
    table.setFilter("Serie=5");
    table.setFiltered(true);
    table.Last();
    resetCounts();
    table.setFilter("Tort=7");
    EXPECT_EQ(listener.data, 1);
    EXPECT_EQ(table.currentId(), 3);
    EXPECT_EQ(walkIds(table), (Ids{3, 7}));

    // The calling order of the program: off, assign, on.
    table.setFiltered(false);
    table.setFilter("Description = 'ampli'");
    table.setFiltered(true);
    EXPECT_EQ(table.currentId(), 1);
    EXPECT_EQ(walkIds(table), (Ids{1, 2, 3}));

    // An empty expression while on shows every record.
    table.setFilter("   ");
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(table.RecordCount(), 22u);
    EXPECT_EQ(table.filter(), "   ");
}

TEST_F(FilterTable, EmptySelectionHasNoCurrentRecord)
{
    table.setFilter("Serie=99");
    table.setFiltered(true);
    EXPECT_EQ(table.RecordCount(), 0u);
    // Bof and Eof true together mark an empty selection; Last must not disturb that.
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.currentRecord().has_value());
    EXPECT_EQ(table.currentId(), 0);
    EXPECT_EQ(table.currentDescription(), "");
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(walkIds(table).empty());

    table.setFiltered(false);
    EXPECT_EQ(table.RecordCount(), 22u);
    EXPECT_EQ(table.currentId(), 1);
}

TEST_F(FilterTable, ASyntaxErrorLeavesTheFilterAsItWas)
{
    table.setFilter("Year=1999");
    table.setFiltered(true);
    table.Next();
    resetCounts();
    // The cursor is on the second of four records, id 11, so the unchanged count and id show that
    // the failed assignment neither reselected nor moved.
    EXPECT_THROW(table.setFilter("Year=1999 or Year=1998"), FilterSyntaxError);
    EXPECT_EQ(table.filter(), "Year=1999");
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(table.RecordCount(), 4u);
    EXPECT_EQ(table.currentId(), 11);
    EXPECT_EQ(listener.data, 0);
}

TEST_F(FilterTable, InvalidPatternFailsWhileSwitchingOnAndShowsNothing)
{
    table.setFilter("Description like '*[abc*'");  // accepted when assigned
    resetCounts();
    try {
        table.setFiltered(true);
        FAIL() << "no error";
    } catch (const InvalidMaskError &error) {
        // The mask has six characters and its bracket is still open at the end, so the position is
        // 7, one past the last, counting from 1.
        EXPECT_STREQ(error.what(), "'*[abc*' is an invalid mask at (7)");
    }
    EXPECT_TRUE(table.filtered());
    EXPECT_EQ(table.filter(), "Description like '*[abc*'");
    EXPECT_EQ(listener.data, 1) << "the views learn that they show nothing";
    EXPECT_EQ(table.RecordCount(), 0u);
    EXPECT_FALSE(table.currentRecord().has_value());
    EXPECT_TRUE(walkIds(table).empty());

    // Switching on again is no change; off ends the faulty selection.
    EXPECT_NO_THROW(table.setFiltered(true));
    EXPECT_EQ(table.RecordCount(), 0u);
    table.setFiltered(false);
    EXPECT_EQ(table.RecordCount(), 22u);
    EXPECT_EQ(table.currentId(), 1);

    // Assigning while on fails at once; a valid expression then replaces it.
    table.setFilter("Year=2003");
    table.setFiltered(true);
    // A syntax error keeps the old selection, but a bad mask shows up only when records are
    // matched. By then the Year=2003 selection is gone and nothing is shown.
    EXPECT_THROW(table.setFilter("Description like '[!]'"), InvalidMaskError);
    EXPECT_EQ(table.RecordCount(), 0u);
    table.setFilter("Year=2003");
    EXPECT_EQ(walkIds(table), (Ids{19, 20, 21, 22}));
}

TEST(FilterTableEmpty, InvalidPatternOverNoRecordIsNoFailure)
{
    ArticleTable table;
    table.setFilter("Description like '['");
    // The mask error comes from matching a record, and here there is none to match.
    EXPECT_NO_THROW(table.setFiltered(true));
    EXPECT_EQ(table.RecordCount(), 0u);
    EXPECT_TRUE(table.Eof());
}

TEST(FilterTableSuspended, SuspendedViewsHearNothingUntilResumed)
{
    ArticleTable table;
    fillFixture(table);
    DataSource source(table);
    source.setEnabled(true);
    CountingListener listener;
    source.addListener(&listener);
    {
        ViewUpdateFreeze freeze(table);
        table.setFilter("Year=1998");
        table.setFiltered(true);
        table.Next();
        EXPECT_EQ(listener.data + listener.current, 0);
    }
    // Leaving the block destroys the freeze, and the held-back changes reach the listener as one
    // recordsChanged.
    EXPECT_EQ(listener.data, 1);
    EXPECT_EQ(table.currentId(), 2);
}
