#include "ui/UMain.h"
#include "ui/UMainDesktop.h"

void MainDesktop::installKeyboard(TFMain &window)
{
    (void)window;
}
