#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>

namespace kavrion {

// A 16-pixel picture from an SVG, rendered at the size and density it is shown at, so that it stays
// sharp on a high-density screen, and for the background the windows paint behind it (the
// application palette's window colour): on a dark background its colours are lightened where they
// would not stand out. An empty icon when the SVG cannot be read.
QIcon svgIcon(const QString &path);

// The SVG with its colours made to stand out from the background: as drawn on a light one; on a
// dark one each colour below the graphics' contrast (Contrast::kGraphic) is lightened just enough
// to reach it.
QByteArray svgForBackground(const QByteArray &svg, const QColor &background);

}  // namespace kavrion
