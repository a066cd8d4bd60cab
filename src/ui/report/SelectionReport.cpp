/*
 * Gathers the stored texts, the article count and the current time into a preview, runs it modally
 * through the dialogs, then passes on the error that ended it, if there was one.
 */
#include "ui/report/SelectionReport.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/Dataset.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/model/SystemLocale.h"
#include "ui/report/PrintDate.h"
#include "ui/report/ReportPreview.h"

#include <QDateTime>
#include <QLocale>

#include <exception>

namespace kavrion {

SelectionReport::SelectionReport(ArticleTable &table, DataSource &source, Dialogs &dialogs, QWidget *parent)
    : QObject(parent), m_table(table), m_source(source), m_dialogs(dialogs), m_parent(parent)
{
    setObjectName(QStringLiteral("ppReport1"));
}

std::size_t SelectionReport::articleCount() const
{
    // While the source is disabled the table is not asked at all, whatever it still holds.
    return m_source.Enabled() ? m_table.RecordCount() : 0;
}

ReportPaintTexts SelectionReport::paintTexts() const
{
    // The date and time in the user's own forms: the system's locale, French where it has no
    // language.
    return {m_caption, m_selectionLine, printDateTimeText(QDateTime::currentDateTime(), systemOrFrench())};
}

void SelectionReport::PrintToScreen()
{
    ReportPreview preview(m_table, articleCount(), paintTexts(), m_documentName, m_dialogs, m_parent);
    m_dialogs.runModal(preview);
    // Rethrown only once the modal loop has returned, because an exception must not travel through
    // Qt's event loop.
    if (const std::exception_ptr failure = preview.failure()) std::rethrow_exception(failure);
}

}  // namespace kavrion
