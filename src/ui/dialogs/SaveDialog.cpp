/*
 * Asks for a file name through Dialogs and keeps the answer in the request itself, so the next
 * Execute() offers it again; a cancel or an empty answer changes nothing.
 */
#include "ui/dialogs/SaveDialog.h"

#include "ui/dialogs/Dialogs.h"

#include <optional>

namespace kavrion {

SaveDialog::SaveDialog(Dialogs &dialogs, const SaveRequest &settings, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_request(settings)
{
    setObjectName(QStringLiteral("SaveDialog1"));
    m_request.lastName.clear();
}

bool SaveDialog::Execute()
{
    const std::optional<QString> chosen = m_dialogs.saveFileName(m_request);
    if (!chosen || chosen->isEmpty()) return false;
    m_request.lastName = m_request.withDefaultExt(*chosen);
    return true;
}

}  // namespace kavrion
