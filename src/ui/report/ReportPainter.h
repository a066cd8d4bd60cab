#pragma once

#include "catalogue/ReportLayout.h"

#include <QPageLayout>
#include <QPointF>
#include <QString>

#include <cstddef>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace kavrion {

class ArticleTable;

// The texts a printout takes besides the articles' fields.
struct ReportPaintTexts {
    QString caption;        // ppLabelReportTitel
    QString selectionLine;  // ppLabelSelection
    QString printedAt;      // the date and time of printing
};

// Where a page lies on a painter's device.
struct PageSurface {
    // The painter's units in a millimetre of paper.
    double dotsPerMm;
    // Where the paper's top left corner lies, in the painter's units: the printer's painter starts
    // at the corner of its printable area, a picture of the whole page at the paper's.
    QPointF paperOrigin;
    // The device whose font metrics decide where a text is cut: the printer, or one of its
    // resolution for a picture of the page, so that the screen shows the texts cut where the
    // paper has them.
    const QPaintDevice *measure;
};

// The report of a selection drawn a page at a time: the preview and the printer both draw through
// it, so that what the screen shows is what prints. Any page is drawn from the article count alone,
// without the pages before it. Holds the table by reference.
//
// Labels and system variables run past their box when their text is wider, up to the band's right
// edge; field texts are cut at the edge of theirs. A cut text is cut in the page's text too, after
// the last character that fits whole; a page number too wide for its room is drawn smaller instead.
class ReportPainter {
public:
    ReportPainter(const ArticleTable &table, std::size_t articles, ReportPaintTexts texts);

    const ReportLayout &layout() const { return m_layout; }
    // At least one: an empty selection gives one blank page.
    std::size_t pageCount() const { return m_layout.pageCount(); }
    const ReportPaintTexts &texts() const { return m_texts; }

    // Draws page `number` (from 1) with the painter as it stands: on a blank page, nothing.
    void paintPage(QPainter &painter, std::size_t number, const PageSurface &surface) const;

private:
    const ArticleTable &m_table;
    ReportLayout m_layout;
    ReportPaintTexts m_texts;
};

// The report's paper: A4 portrait with its margins.
QPageLayout reportPageLayout();

// The settings of the report on a printer: its paper, one copy, the document name.
void setUpReportPrinter(QPrinter &printer, const QString &documentName);

// The surface of a printer whose painter has begun: its resolution, its painter's origin at the
// corner of the printable area, its own metrics.
PageSurface printerSurface(const QPrinter &printer);

}  // namespace kavrion
