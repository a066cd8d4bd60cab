#pragma once

#include "ui/report/ReportPainter.h"

#include <QObject>
#include <QString>

#include <cstddef>

class QWidget;

namespace kavrion {

class ArticleTable;
class DataSource;
class Dialogs;

// The report of the selection (`ppReport1`): the template's texts and printer settings, and its
// printing through the modal preview, shown through the dialogs seam. It reads the article table
// through its data source, so a disabled source gives an empty report.
class SelectionReport : public QObject {
    Q_OBJECT
public:
    SelectionReport(ArticleTable &table, DataSource &source, Dialogs &dialogs, QWidget *parent);

    // Texts set before each printing; they keep their last values in between: the caption
    // (ppLabelReportTitel), the selection line (ppLabelSelection) and the print job's name.
    void setCaption(const QString &caption) { m_caption = caption; }
    void setSelectionLine(const QString &line) { m_selectionLine = line; }
    void setDocumentName(const QString &name) { m_documentName = name; }
    const QString &caption() const { return m_caption; }
    const QString &selectionLine() const { return m_selectionLine; }
    const QString &documentName() const { return m_documentName; }

    // The number of articles the report reads: the selection, none while the source is disabled.
    std::size_t articleCount() const;

    // Shows the report in the modal preview window (ReportPreview), through the dialogs seam, and
    // returns when the user has closed it, whether or not the user printed from it. A page that
    // could not be drawn closes the preview, and its error is thrown from here.
    void PrintToScreen();

private:
    // The texts of a printout, the date and time of printing taken now.
    ReportPaintTexts paintTexts() const;

    ArticleTable &m_table;
    DataSource &m_source;
    Dialogs &m_dialogs;
    QWidget *m_parent;
    QString m_caption;
    QString m_selectionLine;
    QString m_documentName;
};

}  // namespace kavrion
