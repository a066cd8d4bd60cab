/*
 * Shows one page of a report in a scroll area, at a zoom that is either fixed or fitted to the
 * window. Zoom and fit changes go through setZoom to updateZoom, which derives the whole-number
 * resolution m_dpi; the page's size, the scroll ranges and the kept pictures follow from it.
 * Painting draws the current page from a kept picture, or renders the exposed part when a whole
 * picture is too large or cannot be allocated. The report and the measuring device are held by
 * reference and have to outlive the view.
 */
#include "ui/report/ReportPageView.h"

#include "catalogue/ReportLayout.h"
#include "ui/report/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

namespace kavrion {

namespace {

// Grey ground around the page, in the widget's units.
constexpr int kMargin = 12;
// In ascending order: zoomIn takes the first step above the zoom, zoomOut searches from the other
// end, and the last step also caps a fitted zoom.
constexpr std::array kZoomSteps = {0.25, 0.33, 0.5, 0.67, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
// A window too small for the page still shows it whole, however small.
constexpr double kSmallestFit = 0.05;
// A picture of a whole page is kept up to this size; past it (a high zoom on a dense screen) the
// visible part is drawn each time. A few pictures are kept, within a budget.
constexpr qsizetype kPictureBytes = 16 << 20;
// Two pictures of the largest size just fit, since a picture is dropped only once the total
// exceeds this.
constexpr qsizetype kCacheBytes = 32 << 20;
constexpr std::size_t kCachePages = 4;
// Qt counts the wheel in eighths of a degree: a usual notch of 15 degrees gives 120.
constexpr int kWheelNotch = 120;

double paperWidthMm()
{
    return ReportTemplate::standard().paperWidth / 1000.0;
}

double paperHeightMm()
{
    return ReportTemplate::standard().paperHeight / 1000.0;
}

}  // namespace

ReportPageView::ReportPageView(const ReportPainter &report, const QPaintDevice &measure, QWidget *parent)
    : QAbstractScrollArea(parent), m_report(report), m_measure(measure)
{
    setObjectName(QStringLiteral("PageView"));
    setAccessibleName(QStringLiteral("Page de l'aperçu"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Défilement horizontal de la page"));
    verticalScrollBar()->setAccessibleName(QStringLiteral("Défilement vertical de la page"));
    m_devicePixelRatio = devicePixelRatioF();
    updateZoom();
    showText();
}

std::size_t ReportPageView::pageCount() const
{
    return m_report.pageCount();
}

int ReportPageView::zoomPercent() const
{
    // Read from the resolution in use, not from m_zoom, so its rounding down shows: the 0.33 step
    // at 96 dots per inch gives 31, which reads as 32 %.
    return qRound(m_dpi / (logicalDpi() * m_devicePixelRatio) * 100.0);
}

qsizetype ReportPageView::cachedBytes() const
{
    qsizetype bytes = 0;
    for (const Picture &picture : m_cache) bytes += picture.image.sizeInBytes();
    return bytes;
}

void ReportPageView::showPage(std::size_t number)
{
    number = std::clamp<std::size_t>(number, 1, pageCount());
    if (number == m_page) return;
    m_page = number;
    m_wheelAtEdge = 0;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    showText();
    emit pageShown(m_page);
}

void ReportPageView::fitPage()
{
    // The zoom passed here is a placeholder: updateZoom replaces it with the fitted one.
    setZoom(m_zoom, Fit::Page);
}

void ReportPageView::fitWidth()
{
    setZoom(m_zoom, Fit::Width);
}

void ReportPageView::zoomIn()
{
    // The margin of a thousandth skips a step the zoom practically stands on: a fitted 0.9999 goes
    // to 1.1, not to 1.0.
    const auto next = std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [&](double z) { return z > m_zoom * 1.001; });
    setZoom(next == kZoomSteps.end() ? kZoomSteps.back() : *next, Fit::None);
}

void ReportPageView::zoomOut()
{
    const auto next =
        std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [&](double z) { return z < m_zoom * 0.999; });
    setZoom(next == kZoomSteps.rend() ? kZoomSteps.front() : *next, Fit::None);
}

double ReportPageView::logicalDpi() const
{
    return viewport()->logicalDpiX();
}

QSize ReportPageView::pagePixels() const
{
    return {qRound(paperWidthMm() * m_dpi / 25.4), qRound(paperHeightMm() * m_dpi / 25.4)};
}

QSizeF ReportPageView::pageSize() const
{
    return QSizeF(pagePixels()) / m_devicePixelRatio;
}

QRectF ReportPageView::pageRect() const
{
    const QSizeF page = pageSize();
    const QSize room = viewport()->size();
    auto start = [](double length, int roomLength, int scrolled) {
        // Centred when the page and its two margins fit, otherwise moved by the scroll bar: a
        // length of 794 in a room of 1000 starts at 103; one of 1123 in 800, scrolled by 50,
        // starts at -38.
        return length + 2 * kMargin <= roomLength ? std::round((roomLength - length) / 2) : double(kMargin - scrolled);
    };
    return {QPointF(start(page.width(), room.width(), horizontalScrollBar()->value()),
                    start(page.height(), room.height(), verticalScrollBar()->value())),
            page};
}

void ReportPageView::setZoom(double zoom, Fit fit)
{
    // Stored before the bar's policy changes: a bar that appears or goes may resize the viewport,
    // and resizeEvent reads the fit.
    m_fit = fit;
    m_zoom = zoom;
    // Fitting the width keeps the vertical bar, so that the width it fits does not change with it.
    setVerticalScrollBarPolicy(fit == Fit::Width ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    updateZoom();
}

void ReportPageView::updateZoom()
{
    m_devicePixelRatio = devicePixelRatioF();
    if (m_fit != Fit::None) {
        const double atFullSize = paperWidthMm() / 25.4 * logicalDpi();
        const QSize room = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
        // Paper 210 mm wide takes about 794 units at 96 dots per inch; a viewport 421 wide leaves
        // 397 between the margins, a zoom of about 0.5.
        double zoom = room.width() / atFullSize;
        if (m_fit == Fit::Page) zoom = std::min(zoom, room.height() / (paperHeightMm() / 25.4 * logicalDpi()));
        m_zoom = std::clamp(zoom, kSmallestFit, kZoomSteps.back());
    }
    // Rounded down, so that a fitted page does not outgrow its room and bring up scroll bars; at
    // least 1, so that the resolution is never zero.
    const int dpi = std::max(1, int(m_zoom * logicalDpi() * m_devicePixelRatio));
    // Where the view stood on the page, as a share of its height.
    const QScrollBar *bar = verticalScrollBar();
    // Taken before updateScrollBars changes the range: 300 out of 600 is 0.5, and becomes 450 if
    // the new maximum is 900.
    const double share = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    const bool changed = dpi != m_dpi;
    if (changed) {
        m_dpi = dpi;
        m_cache.clear();
    }
    updateScrollBars();
    verticalScrollBar()->setValue(qRound(share * verticalScrollBar()->maximum()));
    viewport()->update();
    // Tells of a new resolution, not of a new fit: a change of fit that gives the same m_dpi emits
    // nothing.
    if (changed) emit zoomChanged();
}

void ReportPageView::updateScrollBars()
{
    const QSizeF page = pageSize();
    const QSize room = viewport()->size();
    // The range ends where the far margin shows: a page of 794 in a room of 600 scrolls up to 218,
    // which puts its right edge at 588, 12 short of the border.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(page.width())) + 2 * kMargin - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(page.height())) + 2 * kMargin - room.height()));
    verticalScrollBar()->setPageStep(room.height());
}

void ReportPageView::showText()
{
    const QString text = QStringLiteral("Page %1 sur %2").arg(m_page).arg(pageCount());
    setAccessibleDescription(text);
    setToolTip(text + QStringLiteral(" ; la molette fait défiler la page, Ctrl et la molette changent le zoom"));
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_fit != Fit::None)
        updateZoom();
    else
        updateScrollBars();
}

void ReportPageView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // Fine wheels send parts of a notch, which add up here: four turns of 30 make one step,
        // and a turn of 300 makes two and leaves 60.
        m_wheelZoom += delta;
        for (; m_wheelZoom >= kWheelNotch; m_wheelZoom -= kWheelNotch) zoomIn();
        for (; m_wheelZoom <= -kWheelNotch; m_wheelZoom += kWheelNotch) zoomOut();
        event->accept();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // A page that fits whole has an empty scroll range, so it stands at both edges and the wheel
    // turns pages at once.
    const bool down = delta < 0 && bar->value() >= bar->maximum() && m_page < pageCount();
    const bool up = delta > 0 && bar->value() <= bar->minimum() && m_page > 1;
    if (!down && !up) {
        // Part of a notch gathered at an edge is dropped once the wheel scrolls again, so it
        // cannot turn a page later.
        m_wheelAtEdge = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Past the edge of the page, a whole notch turns it.
    m_wheelAtEdge += delta;
    if (m_wheelAtEdge <= -kWheelNotch) {
        showPage(m_page + 1);
    } else if (m_wheelAtEdge >= kWheelNotch) {
        showPage(m_page - 1);
        // Must follow showPage, which goes to the top: a page reached backwards is entered from
        // its bottom.
        bar->setValue(bar->maximum());
    }
    event->accept();
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    // Moved to a screen of another density: the pictures follow it.
    if (devicePixelRatioF() != m_devicePixelRatio) updateZoom();

    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const QRectF page = pageRect();
    painter.fillRect(page.translated(3, 3), QColor(0, 0, 0, 70));
    // Paper is white, whatever the palette.
    painter.fillRect(page, Qt::white);
    if (!m_failed) {
        try {
            paintPage(painter, QRectF(event->rect()).intersected(page));
        } catch (...) {
            // Exceptions must not leave an event handler of Qt, so the error travels by signal.
            // The flag is set first, as a directly connected slot runs inside this paint event;
            // later paints show blank paper.
            m_failed = true;
            m_cache.clear();
            emit failed(std::current_exception());
        }
    }
    painter.setPen(QColor(0, 0, 0, 120));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void ReportPageView::paintPage(QPainter &painter, const QRectF &exposed)
{
    if (exposed.isEmpty()) return;
    const QRectF page = pageRect();
    const QSize pixels = pagePixels();
    // Four bytes per pixel, multiplied as qsizetype because the product could overflow an int at a
    // high zoom.
    if (qsizetype(pixels.width()) * pixels.height() * 4 <= kPictureBytes) {
        if (const QImage *picture = cached(m_page)) {
            painter.drawImage(page.topLeft(), *picture);
            return;
        }
    }
    // The visible part alone, in the device's pixels from the paper's corner.
    const QRect part = exposed.toAlignedRect();
    // With the page's top at -38, a part starting at 200 and a ratio of 1.5, the offset is 357
    // pixels; its negative puts the paper's corner above the image.
    const QPointF offset = (QPointF(part.topLeft()) - page.topLeft()) * m_devicePixelRatio;
    QImage image = render(m_page, (QSizeF(part.size()) * m_devicePixelRatio).toSize(), -offset);
    if (image.isNull()) throw std::bad_alloc();
    image.setDevicePixelRatio(m_devicePixelRatio);
    painter.drawImage(part.topLeft(), image);
}

const QImage *ReportPageView::cached(std::size_t page)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->page == page && it->dpi == m_dpi) {
            // Moves the picture to the front without copying it, so that the least recently shown
            // one is dropped first. The pointer holds until the cache next changes.
            m_cache.splice(m_cache.begin(), m_cache, it);
            return &m_cache.front().image;
        }
    }
    QImage image = render(page, pagePixels(), {});
    // Nothing is kept on failure; paintPage then tries the visible part, which may need less
    // memory.
    if (image.isNull()) return nullptr;
    image.setDevicePixelRatio(m_devicePixelRatio);
    // The loop below leaves at least one picture, so the one added here outlives it, whatever its
    // size.
    m_cache.push_front({page, m_dpi, std::move(image)});
    while (m_cache.size() > 1 && (m_cache.size() > kCachePages || cachedBytes() > kCacheBytes)) m_cache.pop_back();
    return &m_cache.front().image;
}

QImage ReportPageView::render(std::size_t page, QSize pixels, QPointF paperOrigin) const
{
    // A picture that memory cannot hold comes back null.
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return image;
    // The picture's resolution sizes the fonts as it places the texts.
    const int dotsPerMetre = qRound(m_dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Positions use the resolution the image reports, the same that sizes its fonts. Callers set
    // the device pixel ratio only afterwards: set earlier, it would scale this drawing.
    m_report.paintPage(painter, page, {image.logicalDpiX() / 25.4, paperOrigin, &m_measure});
    return image;
}

}  // namespace kavrion
