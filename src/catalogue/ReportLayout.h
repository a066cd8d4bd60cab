#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

class ArticleTable;

// Lengths of the report, in thousandths of a millimetre: the template's own unit, so that every
// position is exact.
using Micrometres = std::int32_t;

enum class ReportElementKind { Label, FieldText, SystemVariable };

// Where an element's text comes from.
enum class ReportSource {
    Caption,        // the main window caption, set before each printing
    SelectionLine,  // the selection line, set before each printing
    FixedText,      // the element's own text
    Description,
    RubriqueAsText,
    Year,
    Month,  // the month number, not its name
    Page,
    PrintDateTime,  // worded by the painter in the user's date and time forms
    PageNumber,
};

struct ReportElement {
    std::string_view name;
    ReportElementKind kind;
    ReportSource source;
    std::string_view fixedText;            // Windows-1252
    Micrometres left, top, width, height;  // from the top left corner of the band
    int pointSize;
};

struct ReportBand {
    std::string_view name;
    Micrometres height;
    std::span<const ReportElement> elements;
};

// The report template: A4 portrait, equal margins, a page header, one detail band per article
// stacked below it, and a page footer ending at the bottom margin. Every element is Arial, black,
// regular, transparent, left-aligned, on one line.
struct ReportTemplate {
    Micrometres paperWidth;
    Micrometres paperHeight;
    Micrometres marginTop, marginBottom, marginLeft, marginRight;
    std::string_view fontFamily;
    ReportBand header, detail, footer;

    Micrometres bandWidth() const { return paperWidth - marginLeft - marginRight; }
    // The room between the page header and the page footer.
    Micrometres detailSpace() const { return paperHeight - marginTop - marginBottom - header.height - footer.height; }
    std::size_t detailsPerPage() const;

    static const ReportTemplate &standard();
};

// An element placed on a page, its box measured from the paper's top left corner.
struct PlacedElement {
    const ReportElement *element;
    Micrometres left, top, width, height;
    std::size_t row;  // the selection row of a detail element; 0 elsewhere
    // How wide its text may be from its left edge: a field text keeps the width of its box; a
    // label or a system variable takes the width of its text, up to the band's right edge.
    Micrometres room;
};

// How a text wider than its room is shown: cut after the last character that fits whole, or, for
// a page number, which would read as another number once cut, in a font small enough to fit.
enum class ReportOverflow { Cut, Shrink };
ReportOverflow overflowOf(const ReportElement &element);

// The number of characters of a text that its room shows whole: the longest beginning whose width
// stays within `room`. `prefixWidth(n)` is the width of the first n of the `length` characters,
// in thousandths of a millimetre, and grows with n.
std::size_t fittingLength(std::size_t length, double room, const std::function<double(std::size_t)> &prefixWidth);

// The factor, at most 1, by which a font is scaled so that a text `width` wide fits in `room`.
double shrinkFactor(double width, double room);

// One page of the report: its number from 1 and its rows of the selection. A blank page (the one
// page of an empty selection) carries no header, no detail and no footer.
struct ReportPage {
    std::size_t number;
    std::size_t firstRow;
    std::size_t rowCount;
    bool blank;

    // A defaulted comparison takes its operands by reference.
    // clazy:excludeall=function-args-by-value
    friend bool operator==(const ReportPage &, const ReportPage &) = default;
};

// The texts the template takes before each printing.
struct ReportTexts {
    std::string_view caption;
    std::string_view selectionLine;
};

// Pagination of a selection over the template, worked out from the article count alone, so that
// a page is laid out without producing the pages before it.
class ReportLayout {
public:
    explicit ReportLayout(std::size_t articles, const ReportTemplate &tmpl = ReportTemplate::standard());

    const ReportTemplate &reportTemplate() const { return *m_template; }
    std::size_t articleCount() const { return m_articles; }
    // At least one: an empty selection gives one blank page.
    std::size_t pageCount() const;
    ReportPage page(std::size_t index) const;

    // Header elements, then the detail elements of each row in order, then footer elements.
    std::vector<PlacedElement> place(const ReportPage &page) const;

    // The element's text for its row and page, as Windows-1252 bytes; empty for the date and time
    // of printing, which the painter words itself.
    static std::string text(const PlacedElement &placed, const ArticleTable &table, const ReportTexts &texts,
                            std::size_t pageNumber);

private:
    std::size_t m_articles;
    const ReportTemplate *m_template;
};

}  // namespace kavrion
