#pragma once

#include <functional>

class QWidget;

namespace kavrion {

// Runs `fit` now, and again whenever the widget's font or style changes, so that a size the
// design fixes in pixels grows with a font that needs more room.
void followFont(QWidget *widget, std::function<void()> fit);

}  // namespace kavrion
