// The export of the selection to a text file.
#include "ui/UMain.h"

void TFMain::Act_SaveExecute()
{
}
