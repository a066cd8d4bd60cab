#include "ui/SelectionReport.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/Dataset.h"
#include "ui/ReportPainter.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <exception>

namespace kavrion {

namespace {

QAction *previewAction(QPrintPreviewDialog &dialog, const char *text)
{
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction *action : dialog.findChildren<QAction *>()) {
        if (action->text() == wanted) return action;
    }
    return nullptr;
}

// The preview's portrait and landscape actions. Qt names some of its preview actions but not
// these, and their texts follow the language: they are known by their object names where they
// have them, else as the one group of checkable actions that carry no object name (the zoom fit
// and page view groups carry theirs).
QList<QAction *> orientationActions(QPrintPreviewDialog &dialog)
{
    QList<QAction *> found;
    for (QAction *action : dialog.findChildren<QAction *>()) {
        if (action->objectName() == QLatin1String("portraitAction") ||
            action->objectName() == QLatin1String("landscapeAction"))
            found.push_back(action);
    }
    if (!found.isEmpty()) return found;
    for (QActionGroup *group : dialog.findChildren<QActionGroup *>()) {
        const QList<QAction *> actions = group->actions();
        const bool orientation = actions.size() == 2 && std::all_of(actions.begin(), actions.end(), [](QAction *a) {
                                     return a->isCheckable() && a->objectName().isEmpty();
                                 });
        if (orientation) found += actions;
    }
    return found;
}

}  // namespace

SelectionReport::SelectionReport(ArticleTable &table, DataSource &source, QWidget *parent)
    : QObject(parent), m_table(table), m_source(source), m_parent(parent)
{
    setObjectName(QStringLiteral("ppReport1"));
}

void SelectionReport::setUpPrinter(QPrinter &printer) const
{
    setUpReportPrinter(printer, DocumentName);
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
    // The paper is part of the template: neither the page set-up nor the orientation is offered.
    if (QAction *pageSetup = previewAction(dialog, "Page setup")) pageSetup->setVisible(false);
    for (QAction *orientation : orientationActions(dialog)) {
        orientation->setVisible(false);
        orientation->setEnabled(false);
    }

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
            // The print dialog's own settings may have turned the paper.
            printer.setPageLayout(reportPageLayout());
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

}  // namespace kavrion
