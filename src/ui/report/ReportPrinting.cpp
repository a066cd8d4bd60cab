#include "ui/report/ReportPrinting.h"

#include "ui/dialogs/ErrorHandler.h"
#include "ui/report/ReportPainter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <vector>

namespace kavrion {

namespace {

// The label and the bar follow the sheets at most this often; the event loop runs at least this
// often (after the sheet that passes the time), so that the window answers and a cancel is seen.
constexpr qint64 kProgressEveryMs = 100;
constexpr qint64 kEventsEveryMs = 20;

QString sheetText(std::size_t sheet, std::size_t sheets)
{
    return QStringLiteral("Page %1 sur %2").arg(sheet).arg(sheets);
}

// The modal progress of a print job; every part has its French name.
class PrintProgress {
public:
    // Made without Qt's own cancel button: the dialog adds an Escape shortcut with each button it
    // is given, and two would make Escape ambiguous.
    PrintProgress(std::size_t sheets, QWidget *parent) : m_sheets(sheets), m_dialog(QString(), QString(), 0, 0, parent)
    {
        m_dialog.setObjectName(QStringLiteral("PrintProgress"));
        m_dialog.setWindowTitle(QStringLiteral("Impression"));
        m_dialog.setAccessibleName(QStringLiteral("Impression en cours"));
        auto *label = new QLabel(&m_dialog);
        label->setObjectName(QStringLiteral("PrintProgressText"));
        label->setAccessibleName(QStringLiteral("Page en cours d'impression"));
        label->setToolTip(QStringLiteral("La page envoyée à l'imprimante et le nombre de pages à imprimer"));
        m_dialog.setLabel(label);
        auto *bar = new QProgressBar(&m_dialog);
        bar->setObjectName(QStringLiteral("PrintProgressBar"));
        bar->setAccessibleName(QStringLiteral("Pages imprimées"));
        bar->setToolTip(QStringLiteral("La part des pages déjà envoyées à l'imprimante"));
        m_dialog.setBar(bar);
        auto *cancel = new QPushButton(QStringLiteral("Annuler"), &m_dialog);
        cancel->setObjectName(QStringLiteral("CancelPrint"));
        cancel->setAccessibleName(QStringLiteral("Annuler l'impression"));
        cancel->setToolTip(QStringLiteral("Arrête l'impression ; les pages déjà envoyées sont imprimées (Échap)"));
        m_dialog.setCancelButton(cancel);
        // Escape rejects the dialog, which only hides it unless it cancels too.
        QObject::connect(&m_dialog, &QDialog::rejected, &m_dialog, &QProgressDialog::cancel);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setMinimumDuration(0);
        // The bar counts in int; a longer job moves it in steps.
        m_step = std::max<std::size_t>(1, (sheets + INT_MAX - 1) / INT_MAX);
        m_dialog.setRange(0, int(sheets / m_step));
        m_dialog.setLabelText(sheetText(1, sheets));
        m_dialog.show();
        m_sinceShown.start();
    }

    // Sheet `sheet` (from 1) is about to be drawn.
    void drawing(std::size_t sheet)
    {
        if (sheet != 1 && sheet != m_sheets && m_sinceShown.elapsed() < kProgressEveryMs) return;
        m_sinceShown.restart();
        m_dialog.setLabelText(sheetText(sheet, m_sheets));
        m_dialog.setValue(int((sheet - 1) / m_step));
    }
    void sending() { m_dialog.setLabelText(QStringLiteral("Envoi des pages à l'imprimante ...")); }
    bool cancelled() const { return m_dialog.wasCanceled(); }

private:
    std::size_t m_sheets;
    std::size_t m_step = 1;
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceShown;
};

QString sheetsPhrase(std::size_t out, std::size_t asked)
{
    if (out == 0) return QStringLiteral("aucune page n'a été envoyée à l'imprimante");
    if (out == 1) return QStringLiteral("1 page sur %1 a été envoyée à l'imprimante").arg(asked);
    return QStringLiteral("%1 pages sur %2 ont été envoyées à l'imprimante").arg(out).arg(asked);
}

}  // namespace

PrintRun printRunFor(const QPrinter &printer, std::size_t pageCount, std::size_t currentPage)
{
    std::vector<PageRange> ranges;
    if (printer.printRange() == QPrinter::CurrentPage) {
        ranges.push_back({currentPage, currentPage});
    } else if (printer.printRange() == QPrinter::PageRange) {
        for (const QPageRanges::Range &range : printer.pageRanges().toRangeList()) {
            ranges.push_back(
                {static_cast<std::size_t>(std::max(range.from, 0)), static_cast<std::size_t>(std::max(range.to, 0))});
        }
    }
    // A printer that makes its copies itself gets the pages once.
    const std::size_t copies = printer.supportsMultipleCopies() ? 1 : std::size_t(std::max(printer.copyCount(), 1));
    return PrintRun(pageCount, ranges, copies, printer.collateCopies(), printer.pageOrder() == QPrinter::LastPageFirst);
}

PrintOutcome printSheets(const ReportPainter &report, QPrinter &printer, const PrintRun &run, QWidget *parent)
{
    PrintOutcome outcome;
    outcome.sheetsAsked = run.size();
    QPainter painter;
    if (!painter.begin(&printer)) {
        outcome.end = PrintOutcome::End::NotStarted;
        return outcome;
    }
    try {
        PrintProgress progress(run.size(), parent);
        const PageSurface surface = printerSurface(printer);
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        for (std::size_t i = 0; i < run.size(); ++i) {
            progress.drawing(i + 1);
            if (i > 0 && !printer.newPage()) {
                outcome.end = PrintOutcome::End::Failed;
                break;
            }
            report.paintPage(painter, run.pageAt(i), surface);
            outcome.sheetsOut = i + 1;
            if (i > 0 && sinceEvents.elapsed() < kEventsEveryMs) continue;
            QCoreApplication::processEvents();
            sinceEvents.restart();
            if (progress.cancelled() && outcome.sheetsOut < run.size()) {
                outcome.end = PrintOutcome::End::Cancelled;
                break;
            }
        }
        if (outcome.end != PrintOutcome::End::Cancelled) {
            progress.sending();
            QCoreApplication::processEvents();
        }
    } catch (...) {
        outcome.end = PrintOutcome::End::Failed;
        outcome.error = std::current_exception();
    }
    // What was drawn goes out, whatever ended the job.
    if (!painter.end() && outcome.end == PrintOutcome::End::Printed) outcome.end = PrintOutcome::End::Failed;
    if (printer.printerState() == QPrinter::Error && outcome.end == PrintOutcome::End::Printed)
        outcome.end = PrintOutcome::End::Failed;
    return outcome;
}

QString printOutcomeText(const PrintOutcome &outcome, const QString &printerName)
{
    const QString printer =
        printerName.isEmpty() ? QStringLiteral("L'imprimante") : QStringLiteral("L'imprimante « %1 »").arg(printerName);
    const QString sheets = sheetsPhrase(outcome.sheetsOut, outcome.sheetsAsked);
    switch (outcome.end) {
        case PrintOutcome::End::Printed: return {};
        case PrintOutcome::End::NotStarted:
            return printer + QStringLiteral(" n'a pas pu commencer l'impression : aucune page n'a été envoyée.");
        case PrintOutcome::End::Cancelled: return QStringLiteral("Impression annulée : ") + sheets + QLatin1Char('.');
        case PrintOutcome::End::Failed:
            if (outcome.error) {
                return QStringLiteral("L'impression s'est arrêtée sur une erreur (%1) : ")
                           .arg(exceptionMessage(outcome.error)) +
                       sheets + QLatin1Char('.');
            }
            return printer + QStringLiteral(" a signalé une erreur et l'impression s'est arrêtée : ") + sheets +
                   QLatin1Char('.');
    }
    return {};
}

}  // namespace kavrion
