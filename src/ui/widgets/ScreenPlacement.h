#pragma once

#include "ui/widgets/FormMetrics.h"

#include <QPoint>
#include <QSize>

#include <optional>

class QApplication;
class QWidget;

namespace kavrion {

// Where a window opens: the outer size and place it is designed with, and its border.
struct WindowDesign {
    // The outer size, frame included; empty: the size the window has when it is shown.
    QSize outer;
    // The outer frame's top left corner on the desktop; none: centred on the screen.
    std::optional<QPoint> topLeft;
    FormMetrics::Border border = FormMetrics::Border::Sizeable;
};

// The one place where windows are put on their screen. A window opens inside the available area
// of its screen (the screen less the desktop's panels): with its designed size and place where they
// fit, else reduced to the area and moved into it, but never below its minimum size, the size that
// keeps its buttons and texts within reach (a list or a memo scrolls instead). A window larger than
// the area even so keeps its top left corner, and its title bar, on the screen.
//
// The client area goes where it sits inside the frame: the platform's own frame once it is known,
// the designed one (FormMetrics) before the window is first mapped.
void placeOnScreen(QWidget &window, const WindowDesign &design);

// Gives the window its designed size now, so that its controls lay out for it, and places it when
// it is first shown; afterwards it stays where the user puts it.
void placeOnFirstShow(QWidget &window, const WindowDesign &design);

// Every other window of the application (the message boxes, Qt's file and print dialogs) is kept
// inside its screen on its first show, with the size and place it chose for itself where they fit.
void keepWindowsOnScreen(QApplication &application);

}  // namespace kavrion
