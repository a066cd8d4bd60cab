/*
 * Puts the report on a printer: ReportLayout decides which elements stand on which page and where,
 * and the painting turns those places into device dots and draws the texts. Caption, selection
 * line and print time come ready-made in ReportPaintTexts; the other texts are asked of
 * ReportLayout. One painter serves the whole job, and it is not started when the page range leaves
 * nothing to draw.
 */
#include "ui/ReportPainter.h"

#include "catalogue/ReportLayout.h"
#include "ui/Cp1252Text.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

QString printDateTimeText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), QLocale::LongFormat);
}

void paintReport(QPrinter &printer, const ArticleTable &table, std::size_t articles, const ReportPaintTexts &texts)
{
    const ReportLayout layout(articles);
    const ReportTemplate &tmpl = layout.reportTemplate();

    std::size_t first = 1;
    std::size_t last = layout.pageCount();
    // Printer pages count from 1, and 0 means a bound is not set. Of 5 pages, a range of 2 to 9
    // draws 2 to 5, and a range from 7 draws nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = static_cast<std::size_t>(printer.fromPage());
        if (printer.toPage() > 0) last = std::min(last, static_cast<std::size_t>(printer.toPage()));
    }
    if (first > last) return;

    QPainter painter;
    // A printer that cannot start (no output, a closed device) prints nothing, as the engine does.
    if (!painter.begin(&printer)) return;

    const double dotsPerMm = printer.resolution() / 25.4;
    // The painter's origin is the corner of the printable area; the layout measures from the paper's.
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // Places are in thousandths of a millimetre. At 600 dots per inch a left of 25400 is 25.4 mm,
    // or 600 dots from the paper's edge; with the printable area starting at dot 150, the box
    // begins at 450.
    auto box = [&](const PlacedElement &placed) {
        return QRectF(placed.left / 1000.0 * dotsPerMm - printable.left(), placed.top / 1000.0 * dotsPerMm - printable.top(),
                      placed.width / 1000.0 * dotsPerMm, placed.height / 1000.0 * dotsPerMm);
    };

    const QString family = QString::fromLatin1(tmpl.fontFamily.data(), static_cast<qsizetype>(tmpl.fontFamily.size()));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Not a valid point size, so the first text drawn sets the font.
    int currentSize = -1;
    for (std::size_t number = first; number <= last; ++number) {
        // begin() has already opened the first page; another newPage() there would leave a blank
        // sheet.
        if (number != first) printer.newPage();
        const ReportPage page = layout.page(number - 1);
        for (const PlacedElement &placed : layout.place(page)) {
            const ReportElement &element = *placed.element;
            QString text;
            switch (element.source) {
            case ReportSource::Caption: text = texts.caption; break;
            case ReportSource::SelectionLine: text = texts.selectionLine; break;
            case ReportSource::PrintDateTime: text = texts.printedAt; break;
            default: text = fromCp1252(ReportLayout::text(placed, table, {}, page.number)); break;
            }
            if (text.isEmpty()) continue;
            if (element.pointSize != currentSize) {
                currentSize = element.pointSize;
                painter.setFont(QFont(family, currentSize));
            }
            int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
            if (element.kind != ReportElementKind::FieldText) flags |= Qt::TextDontClip;
            painter.drawText(box(placed), flags, text);
        }
    }
    painter.end();
}
