#pragma once

#include <QString>

class QWidget;

namespace kavrion {

// French accessible names and descriptions for what a window leaves without.
namespace Accessibility {

void nameIfUnnamed(QWidget *widget, const QString &name);
void describeIfUndescribed(QWidget *widget, const QString &description);

// A window made of a plain QWidget (the load report window) is told to assistive tools as the
// window it is, not as a mere pane. Installed once for the application.
void installWindowFactory();

}  // namespace Accessibility

}  // namespace kavrion
