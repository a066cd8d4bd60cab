/*
 * Builds the preview window and runs a printout started from it. Clicks and typed page numbers
 * leave the bar as signals that drive the page view; the view answers with pageShown and
 * zoomChanged, and those answers set what the bar displays, so the bar follows the view and not
 * the click. Printing goes in steps that can each end it: a printer is chosen, the asked pages
 * become a run, the sheets are drawn and the outcome is told. A page that cannot be drawn closes
 * the window and leaves its exception for the caller.
 */
#include "ui/report/ReportPreview.h"

#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ErrorHandler.h"
#include "ui/report/ReportPageView.h"
#include "ui/report/ReportPreviewBar.h"
#include "ui/report/ReportPrinting.h"
#include "ui/widgets/ScreenPlacement.h"
#include "ui/widgets/WindowKeys.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>

namespace kavrion {

// The buffer is declared before the writer that points at it, so it is built first and destroyed
// last; keep that order in the class.
ReportPreview::ReportPreview(const ArticleTable &table, std::size_t articles, ReportPaintTexts texts,
                             QString documentName, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent),
      m_report(table, articles, std::move(texts)),
      m_documentName(std::move(documentName)),
      m_dialogs(dialogs),
      m_measure(&m_nowhere)
{
    setObjectName(QStringLiteral("ppPreview"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    setAccessibleName(QStringLiteral("Aperçu avant impression"));
    setAccessibleDescription(QStringLiteral("Le rapport de la sélection, une page à la fois"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Set before the view is made, since the view is handed this device to measure texts with.
    m_measure.setResolution(kMeasureResolution);

    m_bar = new ReportPreviewBar(m_report.pageCount(), this);
    m_view = new ReportPageView(m_report, m_measure, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_view, 1);
    // The bar was created first, so without this Tab would start there instead of on the page.
    QWidget::setTabOrder(m_view, m_bar);
    // Ctrl+P and the zoom keys reach the window from the page field too.
    new WindowKeys(this);

    ReportPageView *view = m_view;
    connect(m_bar, &ReportPreviewBar::firstPage, view, [view] { view->showPage(1); });
    connect(m_bar, &ReportPreviewBar::previousPage, view, [view] {
        // Page numbers are unsigned and start at 1: from page 1 the subtraction would ask for page
        // 0.
        if (view->currentPage() > 1) view->showPage(view->currentPage() - 1);
    });
    connect(m_bar, &ReportPreviewBar::nextPage, view, [view] { view->showPage(view->currentPage() + 1); });
    connect(m_bar, &ReportPreviewBar::lastPage, view, [view] { view->showPage(view->pageCount()); });
    connect(m_bar, &ReportPreviewBar::pageTyped, view, &ReportPageView::showPage);
    connect(m_bar, &ReportPreviewBar::fitPage, view, &ReportPageView::fitPage);
    connect(m_bar, &ReportPreviewBar::fitWidth, view, &ReportPageView::fitWidth);
    connect(m_bar, &ReportPreviewBar::zoomIn, view, &ReportPageView::zoomIn);
    connect(m_bar, &ReportPreviewBar::zoomOut, view, &ReportPageView::zoomOut);
    connect(m_bar, &ReportPreviewBar::print, this, [this] { runGuarded(m_dialogs, [this] { print(); }); });
    connect(m_bar, &ReportPreviewBar::closeRequested, this, &QDialog::reject);
    connect(view, &ReportPageView::pageShown, m_bar, &ReportPreviewBar::showPage);
    connect(view, &ReportPageView::zoomChanged, this, &ReportPreview::showZoom);
    // A page that cannot be drawn ends the preview; the caller shows why.
    connect(view, &ReportPageView::failed, this, [this](const std::exception_ptr &error) {
        // Only the first failure is kept, so a page that fails again before the window closes
        // neither replaces it nor queues a second close.
        if (m_failure) return;
        m_failure = error;
        // Queued, so that the view gets out of the call that reported the failure before the
        // window closes.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    });

    // A normal window, as tall as most of the screen, that shows one whole page.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // 85 % of the free height, but never under 300: a free height of 1080 gives 918.
    const int height = std::max(300, room.height() * 17 / 20);
    const int pageHeight = height - m_bar->sizeHint().height() - 24;
    // The width follows from A4's 210 by 297. With a bar 30 high, 918 leaves 864 for the page,
    // hence 610 + 24 = 634, unless the bar needs more. Multiplying before dividing keeps the
    // integer ratio from becoming zero.
    const int width = std::max(m_bar->sizeHint().width(), pageHeight * 210 / 297 + 24);
    resize(std::min(width, room.width()), height);
    placeOnFirstShow(*this, WindowDesign{{}, std::nullopt, FormMetrics::Border::Dialog});
    m_view->setFocus(Qt::OtherFocusReason);
    // The zoom label has no text until it is told one, so it is filled here without waiting for a
    // change of zoom.
    showZoom();
}

ReportPreview::~ReportPreview() = default;

std::size_t ReportPreview::pageCount() const
{
    return m_report.pageCount();
}

std::size_t ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

int ReportPreview::zoomPercent() const
{
    return m_view->zoomPercent();
}

// When the view fits neither the page nor its width, both flags are false and both fit buttons
// come up unchecked.
void ReportPreview::showZoom()
{
    m_bar->showZoom(m_view->zoomPercent(), m_view->fit() == ReportPageView::Fit::Page,
                    m_view->fit() == ReportPageView::Fit::Width);
}

// Each way out before the sheets are drawn leaves the preview open, so the user can try again.
void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpReportPrinter(printer, m_documentName);
    // The dialog takes its page count as an int, so a larger count is capped instead of wrapping
    // round.
    const int pages = int(std::min<std::size_t>(pageCount(), INT_MAX));
    QString listError;
    switch (m_dialogs.choosePrinter(printer, pages, listError)) {
        case Dialogs::PrinterChoice::NoPrinter:
            m_dialogs.ShowMessage(
                QStringLiteral("Aucune imprimante n'est installée : le rapport ne peut pas être imprimé."));
            return;
        case Dialogs::PrinterChoice::ListFailed:
            m_dialogs.ShowError(errorBoxText(
                QStringLiteral("La liste des imprimantes n'a pas pu être lue : %1. Le rapport n'a pas été imprimé.")
                    .arg(listError)));
            return;
        case Dialogs::PrinterChoice::Cancel: return;
        case Dialogs::PrinterChoice::Print: break;
    }

    // Read after the dialog, because the range, copies and page order are taken from the printer
    // as the user left it.
    const PrintRun run = printRunFor(printer, pageCount(), currentPage());
    if (run.empty()) {
        m_dialogs.ShowMessage(
            QStringLiteral("Les pages demandées ne sont pas dans le rapport, qui en compte %1 : aucune page "
                           "n'a été imprimée.")
                .arg(pageCount()));
        return;
    }
    const PrintOutcome outcome = printSheets(m_report, printer, run, this);
    const QString text = printOutcomeText(outcome, printer.printerName());
    // Not started and failed both count as errors, and the window stays open after them.
    if (printOutcomeIsError(outcome)) {
        m_dialogs.ShowError(errorBoxText(text));
        return;
    }
    // A job the server took is told with its number; a file written whole is not.
    if (!text.isEmpty()) m_dialogs.ShowMessage(text);
    // A cancelled run also gets this far, after its message, but only a complete one closes the
    // preview.
    if (outcome.end == PrintOutcome::End::Printed) accept();
}

}  // namespace kavrion
