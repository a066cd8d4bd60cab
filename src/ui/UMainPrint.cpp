// The printout of the selection through the report preview.
#include "ui/UMain.h"

void TFMain::Act_PrintExecute()
{
}
