#pragma once

#include <QColor>

namespace kavrion {

// Contrast between the colours of a text and of what lies behind it, as WCAG 2 measures it: from
// 1 (the same luminance) to 21 (black on white). A text is readable from 4.5 up.
namespace Contrast {

inline constexpr double kReadable = 4.5;
// A picture that carries meaning (an icon) stands out from what is behind it from 3 up.
inline constexpr double kGraphic = 3.0;

double relativeLuminance(const QColor &colour);
double ratio(const QColor &a, const QColor &b);

// The preferred text colour where it is readable on the background (or transparent), else black
// or white, whichever stands out more.
QColor readableOn(const QColor &background, const QColor &preferred);

}  // namespace Contrast

}  // namespace kavrion
