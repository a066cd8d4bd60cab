#include "ui/widgets/SvgIcon.h"

#include "ui/widgets/Contrast.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <cmath>
#include <utility>

namespace kavrion {

namespace {

// A colour moved towards white (t = 0: as it is, 1: white).
QColor lightened(const QColor &colour, double t)
{
    auto channel = [t](int value) { return int(std::lround(value + (255 - value) * t)); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

// The nearest lighter colour that stands out from the background by the graphics' ratio, with a
// little to spare for the pixels that the edges blend.
QColor standingOut(const QColor &colour, const QColor &background)
{
    constexpr double target = Contrast::kGraphic + 0.1;
    if (Contrast::ratio(colour, background) >= target) return colour;
    double low = 0, high = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (low + high) / 2;
        (Contrast::ratio(lightened(colour, middle), background) >= target ? high : low) = middle;
    }
    return lightened(colour, high);
}

// Renders the picture for the background that the application's windows paint behind it.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QByteArray svg) : m_svg(std::move(svg)), m_svgHash(qHash(m_svg)) {}

    QIconEngine *clone() const override { return new SvgIconEngine(m_svg); }
    QString key() const override { return QStringLiteral("KavrionSvgIcon"); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap((QSizeF(rect.size()) * scale).toSize(), mode, state, scale));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks for the size in the screen's pixels, with the screen's density.
    QPixmap scaledPixmap(const QSize &pixels, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const QPalette palette = QGuiApplication::palette();
        const QColor background = palette.color(QPalette::Window);
        // Named by the picture's content, not by the engine's address: an engine that goes (a closed
        // preview's bar) leaves its address to another picture, which would find the old one.
        const QString cacheKey = QStringLiteral("kavrion-svg-%1-%2-%3x%4-%5-%6")
                                     .arg(m_svgHash)
                                     .arg(m_svg.size())
                                     .arg(pixels.width())
                                     .arg(pixels.height())
                                     .arg(int(mode))
                                     .arg(background.rgba());
        QPixmap pixmap;
        if (!QPixmapCache::find(cacheKey, &pixmap)) {
            pixmap = QPixmap(pixels);
            pixmap.fill(Qt::transparent);
            QSvgRenderer renderer(svgForBackground(m_svg, background));
            QPainter painter(&pixmap);
            renderer.render(&painter);
            painter.end();
            if (mode == QIcon::Disabled) {
                if (const QStyle *style = QApplication::style()) {
                    QStyleOption option;
                    option.palette = palette;
                    pixmap = style->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
                }
            }
            QPixmapCache::insert(cacheKey, pixmap);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

private:
    QByteArray m_svg;
    std::size_t m_svgHash;
};

}  // namespace

QByteArray svgForBackground(const QByteArray &svg, const QColor &background)
{
    // The pictures are drawn for a light background, where their outlines or their colours stand
    // out; a dark background needs them lighter.
    const bool dark = Contrast::ratio(background, Qt::white) > Contrast::ratio(background, Qt::black);
    if (!dark) return svg;
    static const QRegularExpression hex(QStringLiteral("#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\\b"));
    QString text = QString::fromUtf8(svg);
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = hex.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        result += standingOut(QColor(match.captured()), background).name();
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result.toUtf8();
}

QIcon svgIcon(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    if (!QSvgRenderer(svg).isValid()) return {};
    return QIcon(new SvgIconEngine(std::move(svg)));
}

}  // namespace kavrion
