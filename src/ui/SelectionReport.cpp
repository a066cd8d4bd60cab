#include "ui/SelectionReport.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/Dataset.h"
#include "ui/ReportPainter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <exception>

namespace {

constexpr double kMarginMm = 6.35;

QAction *previewAction(QPrintPreviewDialog &dialog, const char *text)
{
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction *action : dialog.findChildren<QAction *>()) {
        if (action->text() == wanted) return action;
    }
    return nullptr;
}

}  // namespace

SelectionReport::SelectionReport(ArticleTable &table, DataSource &source, QWidget *parent)
    : QObject(parent), m_table(table), m_source(source), m_parent(parent)
{
    setObjectName(QStringLiteral("ppReport1"));
}

void SelectionReport::setUpPrinter(QPrinter &printer) const
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    printer.setFullPage(false);
    printer.setCopyCount(1);
    printer.setDocName(DocumentName);
}

std::size_t SelectionReport::articleCount() const
{
    return m_source.Enabled() ? m_table.RecordCount() : 0;
}

void SelectionReport::render(QPrinter &printer) const
{
    const ReportPaintTexts texts{ppLabelReportTitel, ppLabelSelection,
                                 printDateTimeText(QDateTime::currentDateTime(), QLocale())};
    paintReport(printer, m_table, articleCount(), texts);
}

void SelectionReport::setUpPreview(QPrintPreviewDialog &dialog, QPrinter &printer)
{
    dialog.setObjectName(QStringLiteral("ppPreview"));
    dialog.setAccessibleName(QStringLiteral("Aperçu avant impression"));
    dialog.setWindowState(Qt::WindowNoState);
    if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
        preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        preview->setZoomMode(QPrintPreviewWidget::FitInView);
    }
    for (const char *text : {"Fit page", "Show single page"}) {
        if (QAction *action = previewAction(dialog, text)) action->setChecked(true);
    }
    // The paper is part of the template.
    if (QAction *pageSetup = previewAction(dialog, "Page setup")) pageSetup->setVisible(false);

    // The preview's own print action would offer printing to a file; this one asks for the
    // printer, the page range and the number of copies only.
    if (QAction *print = previewAction(dialog, "Print")) {
        QObject::disconnect(print, nullptr, &dialog, nullptr);
        connect(print, &QAction::triggered, &dialog, [&dialog, &printer] {
            QPrintDialog printDialog(&printer, &dialog);
            printDialog.setObjectName(QStringLiteral("ppPrintDialog"));
            printDialog.setAccessibleName(QStringLiteral("Impression"));
            printDialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
            auto *preview = dialog.findChild<QPrintPreviewWidget *>();
            if (preview) printDialog.setMinMax(1, preview->pageCount());
            if (printDialog.exec() != QDialog::Accepted) return;
            if (preview) preview->print();
            dialog.accept();
        });
    }
}

void SelectionReport::PrintToScreen()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);

    QPrintPreviewDialog dialog(&printer, m_parent);
    std::exception_ptr failure;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &dialog, &failure](QPrinter *target) {
        if (failure) return;
        try {
            render(*target);
        } catch (...) {
            failure = std::current_exception();
            QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    setUpPreview(dialog, printer);
    dialog.exec();
    if (failure) std::rethrow_exception(failure);
}
