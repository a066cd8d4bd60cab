#include "ui/UMain.h"
#include "ui/UMainDesktop.h"

void MainDesktop::installAccessibility(TFMain &window)
{
    (void)window;
}

void MainDesktop::installGridConveniences(TFMain &window)
{
    (void)window;
}
