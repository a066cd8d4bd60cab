#pragma once

#include <functional>

class QEvent;
class QWidget;

namespace kavrion {

// Runs `fit` now, and again whenever the widget's font or style changes, so that a size the
// design fixes in pixels grows with a font that needs more room.
void followFont(QWidget *widget, std::function<void()> fit);

// Whether the event may change the room a text needs: a new font, or a new style (a style sheet
// gives fonts of its own).
bool changesFont(const QEvent &event);

}  // namespace kavrion
