#pragma once

class QWidget;

namespace kavrion {

// The window that a box or dialog opened now belongs over: the active modal window, else the
// active window; null when the program has neither.
QWidget *activeDialogParent();

}  // namespace kavrion
