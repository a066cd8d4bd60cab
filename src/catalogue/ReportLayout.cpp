/*
 * Lays out a report page by page from the article count and a fixed template. page() works out
 * which rows fall on a page, place() turns them into boxes measured from the paper's corner, and
 * text() fetches the words of one placed box from the table or the given texts. Placed elements
 * point back into the template, so it has to outlive both the layout and what place() returns.
 * fittingLength and shrinkFactor carry out the two ways of handling a text too wide for its room.
 */
#include "catalogue/ReportLayout.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/TextFormat.h"

#include <algorithm>
#include <array>

namespace kavrion {

namespace {

constexpr Micrometres mm(double millimetres)
{
    // The template's lengths are positive, and std::lround cannot run when compiling.
    return static_cast<Micrometres>(millimetres * 1000.0 + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

using Kind = ReportElementKind;
using Source = ReportSource;

constexpr std::array kHeaderElements = {
    ReportElement{
        "ppLabelReportTitel", Kind::Label, Source::Caption, {}, mm(2.646), mm(1.588), mm(189.442), mm(5.821), 14},
    ReportElement{
        "ppLabelSelection", Kind::Label, Source::SelectionLine, {}, mm(2.910), mm(9.525), mm(183.357), mm(3.969), 10},
};

constexpr std::array kDetailElements = {
    ReportElement{"ppDBText1", Kind::FieldText, Source::Description, {}, mm(0), mm(0), mm(125.942), mm(3.969), 10},
    ReportElement{
        "ppDBText2", Kind::FieldText, Source::RubriqueAsText, {}, mm(127.000), mm(0), mm(39.688), mm(3.969), 10},
    ReportElement{"ppDBText3", Kind::FieldText, Source::Year, {}, mm(167.746), mm(0), mm(9.260), mm(3.969), 10},
    ReportElement{"ppDBText4", Kind::FieldText, Source::Month, {}, mm(178.330), mm(0), mm(8.731), mm(3.969), 10},
    ReportElement{"ppDBText5", Kind::FieldText, Source::Page, {}, mm(188.384), mm(0), mm(9.260), mm(3.969), 10},
};

constexpr std::array kFooterElements = {
    ReportElement{"ppSystemVariable1",
                  Kind::SystemVariable,
                  Source::PrintDateTime,
                  {},
                  mm(1.323),
                  mm(2.910),
                  mm(32.544),
                  mm(3.969),
                  10},
    ReportElement{"ppLabel1", Kind::Label, Source::FixedText, "Page ", mm(176.213), mm(2.910), mm(9.260), mm(3.969),
                  10},
    ReportElement{"ppSystemVariable2",
                  Kind::SystemVariable,
                  Source::PageNumber,
                  {},
                  mm(186.532),
                  mm(2.910),
                  mm(1.852),
                  mm(3.969),
                  10},
};

// The bands hold spans over the arrays above, not copies, so those arrays must last as long as the
// template does.
const ReportTemplate kStandard{
    .paperWidth = mm(210),
    .paperHeight = mm(297),
    .marginTop = mm(6.35),
    .marginBottom = mm(6.35),
    .marginLeft = mm(6.35),
    .marginRight = mm(6.35),
    .fontFamily = "Arial",
    .header = {"ppHeaderBand1", mm(17.463), kHeaderElements},
    .detail = {"ppDetailBand1", mm(3.969), kDetailElements},
    .footer = {"ppFooterBand1", mm(6.879), kFooterElements},
};

}  // namespace

const ReportTemplate &ReportTemplate::standard()
{
    return kStandard;
}

std::size_t ReportTemplate::detailsPerPage() const
{
    // A page always takes at least one article, so that a template too tall for its paper still
    // ends.
    if (detail.height <= 0 || detailSpace() < detail.height) return 1;
    // The division drops the part of a band that would not fit. For the standard template the
    // space is 297000 - 12700 - 17463 - 6879 = 259958, and 259958 / 3969 gives 65 articles.
    return static_cast<std::size_t>(detailSpace() / detail.height);
}

ReportLayout::ReportLayout(std::size_t articles, const ReportTemplate &tmpl) : m_articles(articles), m_template(&tmpl)
{
}

std::size_t ReportLayout::pageCount() const
{
    if (m_articles == 0) return 1;
    const std::size_t perPage = m_template->detailsPerPage();
    // Rounds up so that a partly filled last page counts: at 65 a page, 130 articles give 194 / 65
    // = 2 pages and 131 give 195 / 65 = 3.
    return (m_articles + perPage - 1) / perPage;
}

ReportPage ReportLayout::page(std::size_t index) const
{
    if (m_articles == 0) return {1, 0, 0, true};
    const std::size_t perPage = m_template->detailsPerPage();
    const std::size_t first = index * perPage;
    // An index past the last page gives no rows; without the test the unsigned subtraction would
    // wrap to a huge count. With 131 articles at 65 a page, index 2 starts at row 130 and holds
    // one.
    const std::size_t count = first >= m_articles ? 0 : std::min(perPage, m_articles - first);
    return {index + 1, first, count, false};
}

std::vector<PlacedElement> ReportLayout::place(const ReportPage &page) const
{
    std::vector<PlacedElement> placed;
    if (page.blank) return placed;
    const ReportTemplate &t = *m_template;
    placed.reserve(t.header.elements.size() + page.rowCount * t.detail.elements.size() + t.footer.elements.size());

    auto placeBand = [&](const ReportBand &band, Micrometres bandTop, std::size_t row) {
        for (const ReportElement &e : band.elements) {
            // In the standard template the band is 197300 wide, so the page number at 186532 has
            // 10768 of room although its box is only 1852 wide.
            const Micrometres room = e.kind == Kind::FieldText ? e.width : std::max(0, t.bandWidth() - e.left);
            placed.push_back({&e, t.marginLeft + e.left, bandTop + e.top, e.width, e.height, row, room});
        }
    };
    placeBand(t.header, t.marginTop, 0);
    Micrometres top = t.marginTop + t.header.height;
    // Each row moves down by one detail height: in the standard template the third starts at 6350
    // + 17463 + 2 * 3969 = 31751.
    for (std::size_t i = 0; i < page.rowCount; ++i, top += t.detail.height) {
        placeBand(t.detail, top, page.firstRow + i);
    }
    // Measured up from the bottom of the paper, so the footer stays in place on a page with few
    // rows.
    placeBand(t.footer, t.paperHeight - t.marginBottom - t.footer.height, 0);
    return placed;
}

ReportOverflow overflowOf(const ReportElement &element)
{
    return element.source == Source::PageNumber ? ReportOverflow::Shrink : ReportOverflow::Cut;
}

std::size_t fittingLength(std::size_t length, double room, const std::function<double(std::size_t)> &prefixWidth)
{
    // The widths grow with the length: the longest beginning that fits is found by halving.
    std::size_t low = 0;
    std::size_t high = length;
    while (low < high) {
        // Rounded up, so middle is at least 1 and low = middle makes progress. The answer lies
        // between low and high throughout; when not even one character fits, high comes down to 0.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (prefixWidth(middle) <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

double shrinkFactor(double width, double room)
{
    // The second test keeps a zero width from reaching the division when the room is negative.
    // Otherwise a width of 4000 in a room of 3000 gives 0.75, and a negative room gives 0.
    if (width <= room || width <= 0) return 1.0;
    return std::max(0.0, room) / width;
}

std::string ReportLayout::text(const PlacedElement &placed, const ArticleTable &table, const ReportTexts &texts,
                               std::size_t pageNumber)
{
    const ReportElement &e = *placed.element;
    // Looked up only in the cases that read an article: header and footer elements carry row 0 as
    // a filler, and that row need not exist in the table's selection.
    auto record = [&] { return table.recordAt(placed.row); };
    switch (e.source) {
        case Source::Caption: return std::string(texts.caption);
        case Source::SelectionLine: return std::string(texts.selectionLine);
        case Source::FixedText: return std::string(e.fixedText);
        case Source::Description: return std::string(table.description(record()));
        case Source::RubriqueAsText: return std::string(table.rubriqueAsText(record()));
        case Source::Year: return decimal(table.year(record()));
        case Source::Month: return decimal(table.month(record()));
        case Source::Page: return decimal(table.page(record()));
        case Source::PrintDateTime: return {};
        case Source::PageNumber: return std::to_string(pageNumber);
    }
    return {};
}

}  // namespace kavrion
