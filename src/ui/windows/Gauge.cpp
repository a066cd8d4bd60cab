#include "ui/windows/Gauge.h"

#include "ui/widgets/Contrast.h"

#include <QPainter>

#include <algorithm>

namespace kavrion {

Gauge::Gauge(QWidget *parent) : QProgressBar(parent)
{
    setObjectName(QStringLiteral("Gauge1"));
    setAccessibleName(QStringLiteral("Progression du chargement"));
    setOrientation(Qt::Horizontal);
    setAlignment(Qt::AlignCenter);
    setTextVisible(true);
    syncBar(true);
}

void Gauge::setProgress(std::int32_t value)
{
    m_state.setProgress(value);
    syncBar(false);
}

void Gauge::setMaxValue(std::int32_t value)
{
    const std::int32_t before = m_state.maxValue();
    m_state.setMaxValue(value);
    syncBar(m_state.maxValue() != before);
}

void Gauge::addProgress(std::int32_t delta)
{
    // Painted only when the percentage moves: the same percentage paints the same pixels.
    m_state.addProgress(delta);
    syncBar(false);
}

QString Gauge::text() const
{
    return QString::number(m_state.percent()) + QLatin1Char('%');
}

void Gauge::syncBar(bool forcePaint)
{
    // The bar draws in whole per cent: a bar with no width between its bounds would turn into a
    // busy indicator, and large bounds need no more precision than the text shows.
    const int percentDone = m_state.percent();
    const bool changed = percentDone != m_shownPercent;
    if (!changed && !forcePaint) return;
    // The bar's own painting is held back so that each change paints once.
    setUpdatesEnabled(false);
    setRange(0, 100);
    setValue(std::clamp(percentDone, 0, 100));
    setUpdatesEnabled(true);
    m_shownPercent = percentDone;
    if (changed) setAccessibleDescription(Gauge::text());
    // Painted at once: during a load the event loop does not run.
    if (changed || forcePaint) repaint();
}

void Gauge::paintEvent(QPaintEvent *)
{
    // A flat bar: a frame, the part done, the rest, and the percentage in the centre, drawn in
    // the highlighted text colour over the part done and in the text colour over the rest, each
    // replaced by black or white where a theme pairs colours too close to be read. The
    // style's rounded and shaded bar took about a millisecond to draw, at every change of the
    // percentage during a load.
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int doneWidth = inside.width() * std::clamp(value(), 0, 100) / 100;
    const QRect done(inside.left(), inside.top(), doneWidth, inside.height());
    const QRect rest(inside.left() + doneWidth, inside.top(), inside.width() - doneWidth, inside.height());
    painter.fillRect(done, colours.color(QPalette::Highlight));
    painter.fillRect(rest, colours.color(QPalette::Base));
    const QString label = text();
    painter.setClipRect(done);
    painter.setPen(Contrast::readableOn(colours.color(QPalette::Highlight), colours.color(QPalette::HighlightedText)));
    painter.drawText(inside, Qt::AlignCenter, label);
    painter.setClipRect(rest);
    painter.setPen(Contrast::readableOn(colours.color(QPalette::Base), colours.color(QPalette::Text)));
    painter.drawText(inside, Qt::AlignCenter, label);
}

}  // namespace kavrion
