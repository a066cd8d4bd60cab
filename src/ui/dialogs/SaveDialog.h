#pragma once

#include "ui/dialogs/SaveRequest.h"

#include <QObject>
#include <QString>

namespace kavrion {

class Dialogs;

// The main window's file save dialog, a component with fixed settings that keeps the name chosen
// last during the run and offers it again. It asks through the dialogs seam.
class SaveDialog : public QObject {
    Q_OBJECT
public:
    // `settings` gives the title, the file type and the default extension; its last name is
    // ignored.
    SaveDialog(Dialogs &dialogs, const SaveRequest &settings, QObject *parent);

    // Shows the dialog modally. True when the user chose a name, which is then fileName(); a
    // cancel leaves the name as it was.
    bool Execute();

    // Empty at first; afterwards the name chosen last (FileName).
    QString fileName() const { return m_request.lastName; }

private:
    Dialogs &m_dialogs;
    SaveRequest m_request;
};

}  // namespace kavrion
