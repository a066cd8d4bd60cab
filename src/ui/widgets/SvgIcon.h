#pragma once

#include <QIcon>
#include <QString>

namespace kavrion {

// A 16-pixel picture from an SVG, rendered at 1x and 2x so that it stays sharp on a high-density
// screen; an empty icon when the SVG cannot be read.
QIcon svgIcon(const QString &path);

}  // namespace kavrion
