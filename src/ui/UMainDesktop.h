#pragma once

class TFMain;

// What the main window offers beyond its stated design, kept apart from its frame: keyboard
// shortcuts and tab order (UMainKeyboard.cpp), accessible names and descriptions
// (UMainAccessibility.cpp), and the grid's conveniences (GridClipboard, GridTitleToolTip).
// None of them changes a caption, a hint or a handler of the window.
namespace MainDesktop {

// Ctrl+S, Ctrl+P, Ctrl+F, Ctrl+Home, Ctrl+End, F1 and Ctrl+C in the grid; the tab order across
// the filter panel and the grid.
void installKeyboard(TFMain &window);

// French accessible names and descriptions wherever the frame left them out.
void installAccessibility(TFMain &window);

// The title tool tip and the copy of the selected rows in the grid.
void installGridConveniences(TFMain &window);

// The name of the desktop entry and the program's icon, for the desktop to tie the windows to
// the entry and to show the icon in its task list, and Qt's French texts for the standard
// dialogs. Sets them only where nobody has.
void installApplicationIdentity();
inline constexpr const char *kDesktopFileName = "kavriontdm";
inline constexpr const char *kIconResource = ":/desktop/kavriontdm.svg";

// All of the above; called once at the end of the window's constructor.
inline void install(TFMain &window)
{
    installApplicationIdentity();
    installKeyboard(window);
    installAccessibility(window);
    installGridConveniences(window);
}

}  // namespace MainDesktop
