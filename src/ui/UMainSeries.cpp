// Series and torts: the searches from the current article and the choices from a list.
#include "ui/UMain.h"

void TFMain::Act_SearchSerieExecute()
{
}

void TFMain::Act_SearchTortsExecute()
{
}

void TFMain::Act_ChoiceInSerieExecute()
{
}

void TFMain::Act_ChoiceInTortExecute()
{
}
