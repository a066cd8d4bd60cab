/*
 * Looks for a modal window first, because it blocks input to the windows beneath it.
 */
#include "ui/widgets/ActiveWindow.h"

#include <QApplication>

namespace kavrion {

QWidget *activeDialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace kavrion
