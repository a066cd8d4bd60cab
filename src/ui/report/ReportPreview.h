#pragma once

#include "ui/report/ReportPainter.h"

#include <QBuffer>
#include <QDialog>
#include <QPdfWriter>
#include <QString>

#include <cstddef>
#include <exception>

namespace kavrion {

class ArticleTable;
class Dialogs;
class ReportPageView;
class ReportPreviewBar;

// The preview of the report (`ppPreview`): a modal window that shows one page at a time, drawn
// when it comes on screen by the painter that prints, from the article count alone; nothing is
// kept per page. It opens as a normal window showing one whole page. Its print button asks for
// the printer through the dialogs seam and prints the chosen pages one at a time; a printout that
// cannot start, fails or is cancelled is told in a box with the pages that went out, and no
// printer at all in a box too. A successful printout closes the preview.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // The report of the first `articles` rows of the table's selection, the texts set for it, and
    // the print job's name. The table outlives the window.
    ReportPreview(const ArticleTable &table, std::size_t articles, ReportPaintTexts texts, QString documentName,
                  Dialogs &dialogs, QWidget *parent);
    ~ReportPreview() override;

    // What the window shows.
    std::size_t pageCount() const;
    std::size_t currentPage() const;
    int zoomPercent() const;

    // What ended the preview when a page could not be drawn (out of memory), for the caller to
    // show once the window has closed; none otherwise.
    std::exception_ptr failure() const { return m_failure; }

    // The resolution at which the preview measures its texts: that of a printer in high resolution.
    static constexpr int kMeasureResolution = 1200;

private:
    void print();
    void showZoom();

    ReportPainter m_report;
    QString m_documentName;
    Dialogs &m_dialogs;
    // The texts are measured as a printer measures them, so that they are cut where the paper has
    // them; the writer only measures and never writes.
    QBuffer m_nowhere;
    QPdfWriter m_measure;
    ReportPageView *m_view = nullptr;
    ReportPreviewBar *m_bar = nullptr;
    std::exception_ptr m_failure;
};

}  // namespace kavrion
