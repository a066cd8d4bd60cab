#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace kavrion {

// Where the filter panel's controls go for a given width and font. With the designed font and at
// least the designed width, every control sits where it was designed: the label "Filtre sur les
// libellés" and the match mode above the search box, and the rubrique, year and month lists with
// their labels above them, side by side. A larger font makes the controls as large as their texts
// need and moves those on their right or below them as far; a window narrower than the controls
// puts the lists that no longer fit on a further line, so that every control stays within reach.
namespace FilterPanelLayout {

inline constexpr int kLists = 3;  // rubrique, year, month

// What the controls need in the font they have.
struct Needs {
    QSize searchLabel;                     // "Filtre sur les libellés"
    std::array<QSize, kLists> listLabels;  // "Rubrique", "Années", "Mois"
    int boxHeight = 21;                    // of a drop-down list
    int optionWidth = 0;                   // the match mode list, for its longest item
    std::array<int, kLists> listWidths{};  // each list, for its longest fixed item
};

struct Geometry {
    QRect searchLabel;
    QRect option;
    QRect search;
    std::array<QRect, kLists> listLabels;
    std::array<QRect, kLists> lists;
    int height = 0;  // of the panel
};

// The designed places: what the designed font needs.
Needs designedNeeds();

Geometry place(const Needs &needs, int width);

// The narrowest panel in which no control is cut: the search block, or the widest list block.
int minimumWidth(const Needs &needs);

}  // namespace FilterPanelLayout

}  // namespace kavrion
