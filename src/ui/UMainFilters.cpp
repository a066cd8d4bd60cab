// The filter panel of the main window.
#include "ui/UMain.h"

void TFMain::ApplyFilters()
{
    if (!FiltersReady) return;
}

void TFMain::EditSearchDescriptionExit()
{
    ApplyFilters();
}

void TFMain::EditSearchDescriptionKeyPress(int /*key*/)
{
    ApplyFilters();
}

void TFMain::ActRAZFiltersExecute()
{
}
