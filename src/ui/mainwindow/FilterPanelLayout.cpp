#include "ui/mainwindow/FilterPanelLayout.h"

#include <algorithm>

namespace kavrion {

namespace {

// The designed places, in pixels from the panel's top left corner.
constexpr int kMargin = 12;      // left of the search block, and of a list put on a further line
constexpr int kRightMargin = 4;  // the least room a list leaves at the panel's right edge
constexpr int kSearchLabelTop = 8;
constexpr QRect kOption(108, 4, 181, 21);
constexpr QRect kSearch(12, 28, 361, 21);
constexpr int kLabelTop = 12;  // of the lists' labels
constexpr int kLabelGap = 3;   // between a label and the control under it
constexpr int kLineGap = 4;    // between a line of lists and the next
constexpr int kBottomMargin = 4;
constexpr std::array<int, FilterPanelLayout::kLists> kListLeft{376, 596, 660};
constexpr std::array<int, FilterPanelLayout::kLists> kListWidth{209, 61, 85};
// From the right edge of the block before a list to the list.
constexpr std::array<int, FilterPanelLayout::kLists> kGapBefore{3, 11, 3};

int listWidth(const FilterPanelLayout::Needs &needs, int list)
{
    const auto i = static_cast<std::size_t>(list);
    return std::max({kListWidth[i], needs.listWidths[i], needs.listLabels[i].width()});
}

}  // namespace

FilterPanelLayout::Needs FilterPanelLayout::designedNeeds()
{
    Needs needs;
    needs.searchLabel = QSize(kOption.left() - kMargin - 2, 13);
    needs.listLabels = {QSize(45, 13), QSize(37, 13), QSize(24, 13)};
    needs.boxHeight = kOption.height();
    needs.optionWidth = kOption.width();
    needs.listWidths = kListWidth;
    return needs;
}

FilterPanelLayout::Geometry FilterPanelLayout::place(const Needs &needs, int width)
{
    Geometry g;
    const int boxHeight = std::max(kOption.height(), needs.boxHeight);

    // The search block: its label and the match mode on the first row, the search box under them.
    const int optionLeft = std::max(kOption.left(), kMargin + needs.searchLabel.width() + 2);
    g.option = QRect(optionLeft, kOption.top(), std::max(kOption.width(), needs.optionWidth), boxHeight);
    const int searchTop = std::max(kSearch.top(), g.option.bottom() + 1 + kLabelGap);
    const int labelHeight = needs.searchLabel.height();
    const int searchLabelTop = kSearchLabelTop + labelHeight + kLabelGap <= searchTop
                                   ? kSearchLabelTop
                                   : std::max(0, kOption.top() + (boxHeight - labelHeight) / 2);
    g.searchLabel = QRect(QPoint(kMargin, searchLabelTop), needs.searchLabel);
    g.search = QRect(kSearch.left(), searchTop, std::max(kSearch.width(), g.option.right() + 1 - kMargin), boxHeight);

    // The lists, each under its label, side by side; a list that would pass the right edge starts
    // a further line.
    int listLabelHeight = 0;
    for (const QSize &label : needs.listLabels) listLabelHeight = std::max(listLabelHeight, label.height());
    int labelTop =
        kLabelTop + listLabelHeight + kLabelGap <= searchTop ? kLabelTop : searchTop - kLabelGap - listLabelHeight;
    int boxTop = searchTop;
    int line = 0;
    int right = g.search.right() + 1;  // of the block before
    for (int i = 0; i < kLists; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int listWide = listWidth(needs, i);
        int left = line == 0 ? std::max(kListLeft[at], right + kGapBefore[at]) : right + kGapBefore[at];
        if (left + listWide > width - kRightMargin) {
            ++line;
            labelTop = boxTop + boxHeight + kLineGap;
            boxTop = labelTop + listLabelHeight + kLabelGap;
            left = kMargin;
        }
        g.listLabels[at] = QRect(QPoint(left, labelTop), needs.listLabels[at]);
        g.lists[at] = QRect(left, boxTop, listWide, boxHeight);
        right = left + listWide;
    }
    g.height = boxTop + boxHeight + kBottomMargin;
    return g;
}

int FilterPanelLayout::minimumWidth(const Needs &needs)
{
    const Geometry wide = place(needs, 1 << 20);
    int widest = wide.search.right() + 1 + kRightMargin;
    for (int i = 0; i < kLists; ++i) widest = std::max(widest, kMargin + listWidth(needs, i) + kRightMargin);
    return widest;
}

}  // namespace kavrion
