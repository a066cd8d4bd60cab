#include "ui/report/ReportPainter.h"

#include "catalogue/ReportLayout.h"
#include "ui/model/Cp1252Text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace kavrion {

namespace {

constexpr double kMarginMm = 6.35;

// Where a text is cut to fit its room: after the last whole character (a grapheme, never half
// of one) that fits. The text is laid out once; the width of each beginning is read from there.
qsizetype cutAt(const QString &text, const QFont &font, const QPaintDevice *device, double room,
                double micrometresPerDot)
{
    // QTextLayout takes the device for its metrics only.
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) ends.push_back(at);
    const std::size_t kept = fittingLength(static_cast<std::size_t>(ends.size()), room, [&](std::size_t n) {
        return n == 0 ? 0.0 : line.cursorToX(int(ends[static_cast<qsizetype>(n) - 1])) * micrometresPerDot;
    });
    return kept == 0 ? 0 : ends[static_cast<qsizetype>(kept) - 1];
}

}  // namespace

ReportPainter::ReportPainter(const ArticleTable &table, std::size_t articles, ReportPaintTexts texts)
    : m_table(table), m_layout(articles), m_texts(std::move(texts))
{
}

void ReportPainter::paintPage(QPainter &painter, std::size_t number, const PageSurface &surface) const
{
    const ReportTemplate &tmpl = m_layout.reportTemplate();
    const double dotsPerMm = surface.dotsPerMm;
    const QPaintDevice *measure = surface.measure;
    const double measureDotsPerMm = measure->logicalDpiX() / 25.4;
    // Lengths measured on the measuring device, in the painter's units.
    const double measureToPainter = dotsPerMm / measureDotsPerMm;
    auto box = [&](const PlacedElement &placed) {
        return QRectF(placed.left / 1000.0 * dotsPerMm + surface.paperOrigin.x(),
                      placed.top / 1000.0 * dotsPerMm + surface.paperOrigin.y(), placed.width / 1000.0 * dotsPerMm,
                      placed.height / 1000.0 * dotsPerMm);
    };

    const QString family = QString::fromLatin1(tmpl.fontFamily.data(), static_cast<qsizetype>(tmpl.fontFamily.size()));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    int currentSize = -1;
    std::optional<QFontMetricsF> metrics;
    const ReportPage page = m_layout.page(number - 1);
    for (const PlacedElement &placed : m_layout.place(page)) {
        const ReportElement &element = *placed.element;
        QString text;
        switch (element.source) {
            case ReportSource::Caption: text = m_texts.caption; break;
            case ReportSource::SelectionLine: text = m_texts.selectionLine; break;
            case ReportSource::PrintDateTime: text = m_texts.printedAt; break;
            default: text = fromCp1252(ReportLayout::text(placed, m_table, {}, page.number)); break;
        }
        if (text.isEmpty()) continue;
        if (element.pointSize != currentSize) {
            currentSize = element.pointSize;
            painter.setFont(QFont(family, currentSize));
            metrics.emplace(painter.font(), measure);
        }
        // What lies past its room is not drawn at all, so that the page's text holds no more
        // than its picture shows.
        auto width = [&](const QString &part) { return metrics->horizontalAdvance(part) / measureDotsPerMm * 1000.0; };
        const double room = placed.room;
        QRectF target = box(placed);
        // The widest character of the font times the length bounds the width: most texts are
        // known to fit without being measured.
        const bool mayNotFit = metrics->maxWidth() / measureDotsPerMm * 1000.0 * double(text.size()) > room;
        if (mayNotFit && width(text) > room) {
            if (overflowOf(element) == ReportOverflow::Shrink) {
                QFont smaller = painter.font();
                smaller.setPointSizeF(element.pointSize * shrinkFactor(width(text), room));
                while (QFontMetricsF(smaller, measure).horizontalAdvance(text) / measureDotsPerMm * 1000.0 > room &&
                       smaller.pointSizeF() > 1.0)
                    smaller.setPointSizeF(smaller.pointSizeF() * 0.98);
                painter.setFont(smaller);
                currentSize = -1;
                // On the same baseline as the label before it.
                target.translate(0, (metrics->ascent() - QFontMetricsF(smaller, measure).ascent()) * measureToPainter);
            } else {
                text.truncate(cutAt(text, painter.font(), measure, room, 1000.0 / measureDotsPerMm));
            }
        }
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        if (element.kind != ReportElementKind::FieldText) flags |= Qt::TextDontClip;
        painter.drawText(target, flags, text);
    }
}

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

void setUpReportPrinter(QPrinter &printer, const QString &documentName)
{
    printer.setPageLayout(reportPageLayout());
    printer.setFullPage(false);
    printer.setCopyCount(1);
    printer.setDocName(documentName);
}

PageSurface printerSurface(const QPrinter &printer)
{
    // The painter's origin is the corner of the printable area; the layout measures from the paper's.
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    return {printer.resolution() / 25.4, -printable.topLeft(), &printer};
}

}  // namespace kavrion
