// The printout of the selection through the report preview.
#include "ui/UMain.h"

#include "ui/SelectionReport.h"

void TFMain::Act_PrintExecute()
{
    if (!m_datas) return;
    createOutputComponents();
    if (!ConfirmLongAction()) return;

    ppReport1->ppLabelSelection = selectionLine();
    setStatusText(1, QStringLiteral("Impression de la sélection en cours ..."), true);
    ppReport1->ppLabelReportTitel = windowTitle();
    ppReport1->DocumentName = windowTitle();
    try {
        ppReport1->PrintToScreen();
    } catch (...) {
        // ShowStatus runs on both ways out: after a normal return, and here before the same
        // exception goes on, so that the caller still learns of the failure.
        ShowStatus();
        throw;
    }
    ShowStatus();
}
