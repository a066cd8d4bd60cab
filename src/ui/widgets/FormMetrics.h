#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

namespace kavrion {

// The windows' common look: "MS Sans Serif" at 8 points, with the platform's substitutes, and
// client sizes derived from the outer sizes that the windows are designed with.
namespace FormMetrics {

inline QFont formFont(int pointSize = 8)
{
    static const bool substitutesSet = [] {
        // Liberation Sans keeps Arial's metrics, the nearest of the usual fonts to the designed
        // layout; the others follow for systems without it.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        return true;
    }();
    (void)substitutesSet;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(pointSize);
    return font;
}

// Frame of a resizable window and of a dialog border at the designed metrics: borders of 4 and 3
// pixels and a caption of 19 pixels.
enum class Border { Sizeable, Dialog };

inline QSize clientSizeFor(QSize outer, Border border = Border::Sizeable)
{
    const int edge = border == Border::Sizeable ? 4 : 3;
    return {outer.width() - 2 * edge, outer.height() - 2 * edge - 19};
}

}  // namespace FormMetrics

}  // namespace kavrion
