#pragma once

class QWidget;

namespace kavrion {

// Shows a top-level window and paints it before returning, while the event loop is not running
// (the splash and the load report during the start-up load). A window system such as X maps a
// new window only when its events are handled: until then a paint reaches nothing. Those events
// are handled here, at most half a second and only until the window is exposed, with timers and
// user input held back: no timer ticks and no click is answered during the load.
void showAndPaintNow(QWidget *window);

}  // namespace kavrion
