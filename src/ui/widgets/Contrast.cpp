/*
 * Computes contrast from the luminance of linearised sRGB channels, and replaces a text colour
 * that is too faint with black or white.
 */
#include "ui/widgets/Contrast.h"

#include <algorithm>
#include <cmath>

namespace kavrion {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double Contrast::relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Contrast::ratio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Contrast::readableOn(const QColor &background, const QColor &preferred)
{
    // A text made transparent is meant not to show.
    if (preferred.alpha() == 0 || ratio(preferred, background) >= kReadable) return preferred;
    const QColor black(Qt::black), white(Qt::white);
    // One of the two is readable on any background: in the worst case, a luminance near 0.18, both
    // reach about 4.58.
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

}  // namespace kavrion
