/*
 * Checks how a list of articles becomes printed pages: how many articles a page takes, where each
 * element lands on the paper, which text it shows and how a text too wide for its room is handled.
 * The layout is built from an article count alone; one of its pages is then placed, giving boxes
 * tied to a template element and an article row. The article data enters only when the text of a
 * placed element is asked for, so the position tests need no records. The last tests feed the
 * cutting and shrinking rules plain numbers, so no font is needed.
 */
#include "catalogue/ReportLayout.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace kavrion;

namespace {

// The row is the article's index in the whole list, not on the page; the tests look up header and
// footer elements under row 0. The result points into the vector passed in, so that vector must
// outlive it, and it is null when nothing matches, which callers check before reading it.
const PlacedElement *find(const std::vector<PlacedElement> &placed, std::string_view name, std::size_t row = 0)
{
    for (const auto &p : placed) {
        if (p.element->name == name && p.row == row) return &p;
    }
    return nullptr;
}

}  // namespace

TEST(ReportTemplate, BandsFillTheA4PageBetweenItsMargins)
{
    const ReportTemplate &t = ReportTemplate::standard();
    EXPECT_EQ(t.paperWidth, 210000);
    EXPECT_EQ(t.paperHeight, 297000);
    EXPECT_EQ(t.bandWidth(), 197300);
    EXPECT_EQ(t.detailSpace(), 259958);
    // A detail row is 3969 high, so 259958 / 3969 = 65.5 leaves room for 65 whole rows; the part
    // row left over is not used.
    EXPECT_EQ(t.detailsPerPage(), 65u);
    EXPECT_EQ(t.fontFamily, "Arial");
}

TEST(ReportLayoutPages, PaginationTable)
{
    struct Case {
        std::size_t articles;
        // Each page lists its number counted from 1, the index of its first article, how many
        // articles it holds and whether it is blank. With 66 articles the second page is {2, 65,
        // 1, false}. No articles still give one page, marked blank.
        std::vector<ReportPage> pages;
    };
    const std::vector<Case> cases = {
        {0, {{1, 0, 0, true}}},
        {1, {{1, 0, 1, false}}},
        {65, {{1, 0, 65, false}}},
        {66, {{1, 0, 65, false}, {2, 65, 1, false}}},
        {130, {{1, 0, 65, false}, {2, 65, 65, false}}},
        {131, {{1, 0, 65, false}, {2, 65, 65, false}, {3, 130, 1, false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.articles);
        const ReportLayout layout(c.articles);
        // Stops the test on a wrong count, so the loop below never asks the layout for a page it
        // does not have.
        ASSERT_EQ(layout.pageCount(), c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(layout.page(i), c.pages[i]);
    }
    // Ten million articles are paginated without producing the pages before the last one.
    const ReportLayout big(10'000'000);
    EXPECT_EQ(big.pageCount(), 153847u);
    // The index counts from 0 and the page number from 1. The pages before this one hold 153846 *
    // 65 = 9,999,990 articles, which leaves 10 for it.
    EXPECT_EQ(big.page(153846), (ReportPage{153847, 153846u * 65, 10'000'000 - 153846u * 65, false}));
}

TEST(ReportLayoutPages, BlankPageHasNoElements)
{
    const ReportLayout layout(0);
    EXPECT_TRUE(layout.place(layout.page(0)).empty());
}

// Element boxes on the paper, in thousandths of a millimetre from its top left corner.
TEST(ReportLayoutElements, PositionsTable)
{
    struct Case {
        const char *name;
        std::size_t row;
        Micrometres left, top, width, height;
        int points;
    };
    const std::vector<Case> cases = {
        {"ppLabelReportTitel", 0, 8996, 7938, 189442, 5821, 14},
        {"ppLabelSelection", 0, 9260, 15875, 183357, 3969, 10},
        {"ppDBText1", 0, 6350, 23813, 125942, 3969, 10},
        {"ppDBText2", 0, 133350, 23813, 39688, 3969, 10},
        {"ppDBText3", 0, 174096, 23813, 9260, 3969, 10},
        {"ppDBText4", 0, 184680, 23813, 8731, 3969, 10},
        {"ppDBText5", 0, 194734, 23813, 9260, 3969, 10},
        {"ppDBText1", 1, 6350, 27782, 125942, 3969, 10},
        {"ppDBText5", 64, 194734, 277829, 9260, 3969, 10},
        {"ppSystemVariable1", 0, 7673, 286681, 32544, 3969, 10},
        {"ppLabel1", 0, 182563, 286681, 9260, 3969, 10},
        {"ppSystemVariable2", 0, 192882, 286681, 1852, 3969, 10},
    };
    const ReportLayout layout(65);
    const auto placed = layout.place(layout.page(0));
    // Two header elements, five fields for each of the 65 articles and three footer elements.
    EXPECT_EQ(placed.size(), 2u + 65u * 5u + 3u);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(c.row));
        const PlacedElement *p = find(placed, c.name, c.row);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->left, c.left);
        EXPECT_EQ(p->top, c.top);
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        EXPECT_EQ(p->element->pointSize, c.points);
    }
    // The last detail band ends above the footer; the footer ends on the bottom margin.
    const PlacedElement *last = find(placed, "ppDBText1", 64);
    const PlacedElement *footer = find(placed, "ppSystemVariable1");
    // The footer's elements sit 2910 below the top of its band, so the band starts at 286681 -
    // 2910 = 283771. Row 64 ends at 277829 + 3969 = 281798, just above it. The next line adds the
    // band's height of 6879 and reaches 290650, the bottom margin.
    EXPECT_LE(last->top + last->height, footer->top - 2910);
    EXPECT_EQ(footer->top - 2910 + 6879, 297000 - 6350);
}

TEST(ReportLayoutElements, SecondPageStartsItsDetailsBelowTheHeader)
{
    const ReportLayout layout(66);
    const auto placed = layout.place(layout.page(1));
    ASSERT_EQ(placed.size(), 2u + 5u + 3u);
    // Article 66 has row 65, yet its top is the one row 0 has on the first page: the height on the
    // paper depends on the place within the page, the row on the place in the list.
    const PlacedElement *only = find(placed, "ppDBText1", 65);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->top, 23813);
}

TEST(ReportLayoutText, ElementTextsTable)
{
    TDatas datas;
    // Accented letters are single bytes, as in Latin-1, not UTF-8. A hex escape takes in every hex
    // digit after it, so a letter from a to f right behind one would change the byte.
    datas.Rub.append(4, "Cin\xE9ma");
    ArticleRecord record;
    record.Description = "\xC9t\xE9 \xE0 Paris";
    record.Rubrique = 4;
    record.Year = 1998;
    record.Month = 3;
    record.Page = 12;
    datas.tdm.append(record);
    record.Description = "";
    // No rubric 99 was added, so its text comes out empty. Year -1, month 13 and page 0 are
    // printed as they stand: the layout does not check or blank odd numbers.
    record.Rubrique = 99;
    record.Year = -1;
    record.Month = 13;
    record.Page = 0;
    datas.tdm.append(record);

    const ReportTexts texts{"Caption [v2.01]", "2 articles              Tous"};
    const ReportLayout layout(2);
    const auto placed = layout.place(layout.page(0));
    struct Case {
        const char *name;
        std::size_t row;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"ppLabelReportTitel", 0, "Caption [v2.01]"},
        {"ppLabelSelection", 0, "2 articles              Tous"},
        {"ppDBText1", 0, "\xC9t\xE9 \xE0 Paris"},
        {"ppDBText2", 0, "Cin\xE9ma"},
        {"ppDBText3", 0, "1998"},
        {"ppDBText4", 0, "3"},
        {"ppDBText5", 0, "12"},
        {"ppDBText1", 1, ""},
        {"ppDBText2", 1, ""},
        {"ppDBText3", 1, "-1"},
        {"ppDBText4", 1, "13"},
        {"ppDBText5", 1, "0"},
        {"ppSystemVariable1", 0, ""},
        {"ppLabel1", 0, "Page "},
        {"ppSystemVariable2", 0, "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(c.row));
        const PlacedElement *p = find(placed, c.name, c.row);
        ASSERT_NE(p, nullptr);
        // The page number shown is the 7 passed in, not the number of the placed page, which is 1.
        EXPECT_EQ(ReportLayout::text(*p, datas.tdm, texts, 7), c.text);
    }
}

// How wide each element's text may be: a field text its box, a label or system variable up to the
// band's right edge; only the page number shrinks instead of being cut.
TEST(ReportLayoutElements, RoomsTable)
{
    struct Case {
        const char *name;
        Micrometres room;
        ReportOverflow overflow;
    };
    const std::vector<Case> cases = {
        {"ppLabelReportTitel", 197300 - 2646, ReportOverflow::Cut},
        {"ppLabelSelection", 197300 - 2910, ReportOverflow::Cut},
        {"ppDBText1", 125942, ReportOverflow::Cut},
        {"ppDBText2", 39688, ReportOverflow::Cut},
        {"ppDBText3", 9260, ReportOverflow::Cut},
        {"ppDBText4", 8731, ReportOverflow::Cut},
        {"ppDBText5", 9260, ReportOverflow::Cut},
        {"ppSystemVariable1", 197300 - 1323, ReportOverflow::Cut},
        {"ppLabel1", 197300 - 176213, ReportOverflow::Cut},
        {"ppSystemVariable2", 197300 - 186532, ReportOverflow::Shrink},
    };
    const ReportLayout layout(3);
    const auto placed = layout.place(layout.page(0));
    // Labels and system variables get the band width less their offset in the band: 197300 -
    // 186532 = 10768 for the page number. The last check in the loop gives field texts 400 more
    // because the box of ppDBText5 ends at 194734 + 9260 = 203994, 344 beyond the band's right
    // edge at 203650.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PlacedElement *p = find(placed, c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->room, c.room);
        EXPECT_EQ(overflowOf(*p->element), c.overflow);
        // A label never reaches past the band, nor a field text past its box.
        EXPECT_LE(p->left + p->room, layout.reportTemplate().paperWidth - layout.reportTemplate().marginRight +
                                         (p->element->kind == ReportElementKind::FieldText ? 400 : 0));
    }
}

TEST(ReportLayoutText, FittingLengthTable)
{
    // Widths of the characters of a text, in thousandths of a millimetre.
    struct Case {
        std::vector<double> widths;
        double room;
        std::size_t kept;
    };
    const std::vector<Case> cases = {
        {{}, 1000, 0},
        {{500, 500, 500}, 1500, 3},  // exactly as wide as the room
        {{500, 500, 500}, 1499.9, 2},
        {{500, 500, 500}, 10000, 3},
        {{2000, 10, 10}, 1999, 0},  // not even the first character
        {{100, 3000, 100, 100}, 3000, 1},
        {{100, 3000, 100, 100}, 3200, 3},
        {std::vector<double>(250, 1900), 125942, 66},
        {{500, 500}, 0, 0},
        {{500, 500}, -5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.widths) + " in " + std::to_string(c.room));
        int asked = 0;
        // The callback returns the width of the first n characters together, not of the nth one.
        // That sum never falls as n grows, which is what lets a halving search find the longest
        // start that fits. With 250 characters of 1900 in 125942, 66 take 125400 and 67 would take
        // 127300, so 66 are kept.
        const std::size_t kept = fittingLength(c.widths.size(), c.room, [&](std::size_t n) {
            ++asked;
            double sum = 0;
            for (std::size_t i = 0; i < n; ++i) sum += c.widths[i];
            return sum;
        });
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(asked, 9);  // halving: a 250-character title is measured a few times only
    }
}

TEST(ReportLayoutText, ShrinkFactorTable)
{
    // Width, room and expected factor. The factor never enlarges a text: a width within its room,
    // or exactly equal to it, gives 1.0, and so does a width of zero. Six digits at 11772 shrink
    // to about 0.915 of their size, and no room at all gives 0.
    const std::vector<std::tuple<double, double, double>> cases = {
        {9810, 10768, 1.0},  // five digits fit the page number's room
        {11772, 10768, 10768.0 / 11772.0},
        {10768, 10768, 1.0},
        {0, 10768, 1.0},
        {500, 0, 0.0},
    };
    for (const auto &[width, room, factor] : cases) {
        SCOPED_TRACE(std::to_string(width) + " in " + std::to_string(room));
        EXPECT_DOUBLE_EQ(shrinkFactor(width, room), factor);
    }
}
