/*
 * Checks the sequence of pages a print job sends out, given a page count, page ranges, a number of
 * copies and the collate and last-page-first choices. A table of small jobs compares the whole
 * sequence, read index by index, with a written-out list. A second test takes a job too long to
 * write out and probes its size, a few indices and the ranges it holds.
 */
#include "catalogue/PrintRun.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kavrion;

namespace {

std::vector<std::size_t> pagesOf(const PrintRun &run)
{
    std::vector<std::size_t> pages;
    for (std::size_t i = 0; i < run.size(); ++i) pages.push_back(run.pageAt(i));
    return pages;
}

}  // namespace

TEST(PrintRun, PagesInTheOrderTheyGoOut)
{
    struct Case {
        const char *name;
        std::size_t pageCount;
        // An empty list stands for the whole report, while ranges that all miss the report leave
        // nothing to print: {} over 3 pages gives 1, 2, 3, but {6, 9} over 5 pages gives no page.
        std::vector<PageRange> ranges;
        std::size_t copies;
        bool collate;
        bool lastFirst;
        std::vector<std::size_t> pages;
    };
    const std::vector<Case> cases = {
        {"every page", 3, {}, 1, true, false, {1, 2, 3}},
        {"blank report", 1, {}, 1, true, false, {1}},
        {"a range", 10, {{4, 6}}, 1, true, false, {4, 5, 6}},
        {"ranges in the order given", 10, {{8, 9}, {2, 2}, {5, 6}}, 1, true, false, {8, 9, 2, 5, 6}},
        {"cut to the report", 5, {{4, 9}}, 1, true, false, {4, 5}},
        {"page 0 is no page", 5, {{0, 2}}, 1, true, false, {1, 2}},
        {"outside the report", 5, {{6, 9}}, 1, true, false, {}},
        {"reversed range", 5, {{4, 2}}, 1, true, false, {}},
        {"copies collated", 3, {{2, 3}}, 2, true, false, {2, 3, 2, 3}},
        {"copies not collated", 3, {{2, 3}}, 2, false, false, {2, 2, 3, 3}},
        {"last page first", 4, {}, 1, true, true, {4, 3, 2, 1}},
        {"last page first, ranges", 10, {{2, 3}, {7, 8}}, 1, true, true, {8, 7, 3, 2}},
        {"last first, copies collated", 2, {}, 2, true, true, {2, 1, 2, 1}},
        {"last first, copies not collated", 2, {}, 2, false, true, {2, 2, 1, 1}},
        {"no copy counts as one", 2, {}, 0, true, false, {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PrintRun run(c.pageCount, c.ranges, c.copies, c.collate, c.lastFirst);
        EXPECT_EQ(run.size(), c.pages.size());
        EXPECT_EQ(run.empty(), c.pages.empty());
        EXPECT_EQ(pagesOf(run), c.pages);
    }
}

// A job of ten million articles keeps its two numbers, not a list of pages.
TEST(PrintRun, AnyLengthFromItsRanges)
{
    const PrintRun run(153847, {}, 3, false, true);
    EXPECT_EQ(run.size(), 153847u * 3);
    EXPECT_EQ(run.pageAt(0), 153847u);
    // Uncollated copies of a page lie side by side, so indices 0 to 2 are page 153847 and index 3
    // starts the page before it.
    EXPECT_EQ(run.pageAt(3), 153846u);
    EXPECT_EQ(run.pageAt(run.size() - 1), 1u);
    // The empty list reads back as one range over the whole report, still ascending although the
    // pages go out last first.
    EXPECT_EQ(run.ranges(), (std::vector<PageRange>{{1, 153847}}));
}
