#pragma once

#include <QObject>
#include <QString>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kavrion {

class ArticleTable;
class DataSource;

// The report of the selection (`ppReport1`): the template's texts and printer settings, and its
// printing through the modal preview. It reads the article table through its data source, so a
// disabled source gives an empty report.
class SelectionReport : public QObject {
    Q_OBJECT
public:
    SelectionReport(ArticleTable &table, DataSource &source, QWidget *parent);

    // Texts set before each printing; they keep their last values in between.
    QString ppLabelReportTitel;
    QString ppLabelSelection;
    // The print job's name.
    QString DocumentName;

    // The settings of the report on a printer: A4 portrait, margins of 6.35 mm, one copy, the
    // document name.
    void setUpPrinter(QPrinter &printer) const;

    // Lays out and draws the selection on the printer, the date and time of printing taken now.
    void render(QPrinter &printer) const;
    // The number of articles the report reads: the selection, none while the source is disabled.
    std::size_t articleCount() const;

    // Shows the report in the modal preview window on the system's default printer and returns
    // when the user has closed it. The user prints from there through the print dialog (printer,
    // page range, copies; no printing to a file). An error while drawing closes the preview and
    // is thrown from here.
    void PrintToScreen();

private:
    void setUpPreview(QPrintPreviewDialog &dialog, QPrinter &printer);

    ArticleTable &m_table;
    DataSource &m_source;
    QWidget *m_parent;
};

}  // namespace kavrion
