#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <cstddef>
#include <exception>
#include <list>

class QPaintDevice;

namespace kavrion {

class ReportPainter;

// The page of the report preview: one page at a time on a grey ground, drawn by the report's
// painter when it comes on screen. A few pictures of pages are kept for going back and forth; a
// page too large for that at a high zoom is drawn a visible part at a time. Arrows and the wheel
// scroll the page; the wheel past its top or bottom turns it; Ctrl and the wheel zoom.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // How the zoom follows the window.
    enum class Fit { Page, Width, None };

    // `measure` decides where the texts are cut, as the printer does (ReportPainter).
    ReportPageView(const ReportPainter &report, const QPaintDevice &measure, QWidget *parent);

    std::size_t pageCount() const;
    // From 1.
    std::size_t currentPage() const { return m_page; }
    // The page's size on screen against its size on paper, in per cent.
    int zoomPercent() const;
    Fit fit() const { return m_fit; }

    // Shows the page (within 1 and pageCount()) from its top.
    void showPage(std::size_t number);
    void fitPage();
    void fitWidth();
    void zoomIn();
    void zoomOut();

    // The pictures kept now, and their bytes.
    std::size_t cachedPages() const { return m_cache.size(); }
    qsizetype cachedBytes() const;

signals:
    void pageShown(std::size_t number);
    void zoomChanged();
    // Drawing a page failed (out of memory); the view draws nothing more.
    void failed(std::exception_ptr error);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Picture {
        std::size_t page;
        int dpi;
        QImage image;
    };

    // The page's size in the device's pixels, at the picture's resolution.
    QSize pagePixels() const;
    QSizeF pageSize() const;  // in the widget's units
    QRectF pageRect() const;  // in the viewport
    double logicalDpi() const;
    void setZoom(double zoom, Fit fit);
    void updateZoom();
    void updateScrollBars();
    void showText();
    const QImage *cached(std::size_t page);
    QImage render(std::size_t page, QSize pixels, QPointF paperOrigin) const;
    void paintPage(QPainter &painter, const QRectF &exposed);

    const ReportPainter &m_report;
    const QPaintDevice &m_measure;
    std::size_t m_page = 1;
    Fit m_fit = Fit::Page;
    double m_zoom = 1.0;
    // The resolution the page is drawn at, in the device's pixels per inch.
    int m_dpi = 96;
    double m_devicePixelRatio = 1.0;
    int m_wheelAtEdge = 0;
    int m_wheelZoom = 0;
    bool m_failed = false;
    std::list<Picture> m_cache;  // the most recent first
};

}  // namespace kavrion
