#pragma once

namespace kavrion {

// The name of the desktop entry and the program's icon, for the desktop to tie the windows to the
// entry and to show the icon in its task list.
namespace DesktopIdentity {

inline constexpr const char *kDesktopFileName = "kavriontdm";
inline constexpr const char *kIconResource = ":/desktop/kavriontdm.svg";

// Sets them only where nobody has; called when the main window is made.
void install();

}  // namespace DesktopIdentity

}  // namespace kavrion
