#include "ui/report/ReportPrinting.h"

#include "ui/dialogs/ErrorHandler.h"
#include "ui/printing/CupsPrintJob.h"
#include "ui/report/ReportPainter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <functional>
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
        cancel->setToolTip(QStringLiteral("Arrête l'impression : rien n'en est imprimé (Échap)"));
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

QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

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

namespace {

// Draws the run's sheets with the progress shown, letting the event loop run; `nextSheet` starts
// every sheet after the first and says whether the device still takes them. How the drawing
// ended: Printed (every sheet), Cancelled or Failed.
PrintOutcome::End drawSheets(const ReportPainter &report, QPainter &painter, const PageSurface &surface,
                             const PrintRun &run, PrintProgress &progress, const std::function<bool()> &nextSheet,
                             std::size_t &sheetsOut)
{
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (std::size_t i = 0; i < run.size(); ++i) {
        progress.drawing(i + 1);
        if (i > 0 && !nextSheet()) return PrintOutcome::End::Failed;
        report.paintPage(painter, run.pageAt(i), surface);
        sheetsOut = i + 1;
        if (i > 0 && sinceEvents.elapsed() < kEventsEveryMs) continue;
        QCoreApplication::processEvents();
        sinceEvents.restart();
        if (progress.cancelled() && sheetsOut < run.size()) return PrintOutcome::End::Cancelled;
    }
    return PrintOutcome::End::Printed;
}

// A printer of the system: the program's own job on its print server.
PrintOutcome printThroughServer(const ReportPainter &report, const QPrinter &printer, const PrintRun &run,
                                QWidget *parent)
{
    PrintOutcome outcome;
    outcome.sheetsAsked = run.size();
    CupsPrintJob job(printJobSettings(printer));
    outcome.copies = job.settings().copies;
    PrintProgress progress(run.size(), parent);
    // While the server is waited for, the window answers and a cancel gives the wait up.
    job.setKeepWaiting([&progress] {
        QCoreApplication::processEvents();
        return !progress.cancelled();
    });
    // Nothing of a job that does not end whole prints: the server drops it. A wait for the
    // server that the user gave up is a cancel.
    const auto dropJob = [&](PrintOutcome::End end) {
        outcome.end = progress.cancelled() ? PrintOutcome::End::Cancelled : end;
        if (outcome.end != PrintOutcome::End::Cancelled) outcome.server = job.answer();
        outcome.jobId = job.jobId();
        job.cancel();
        outcome.nothingPrinted = true;
        return outcome;
    };
    if (!job.begin()) return dropJob(PrintOutcome::End::NotStarted);
    outcome.jobId = job.jobId();
    CupsJobDevice device(job);
    PrintOutcome::End end = PrintOutcome::End::Printed;
    try {
        QPdfWriter writer(&device);
        writer.setPageLayout(reportPageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(QGuiApplication::applicationDisplayName());
        QPainter painter;
        if (!painter.begin(&writer)) return dropJob(PrintOutcome::End::Failed);
        const QRectF printable = writer.pageLayout().paintRectPixels(writer.resolution());
        const PageSurface surface{writer.resolution() / 25.4, -printable.topLeft(), &writer};
        end = drawSheets(
            report, painter, surface, run, progress, [&] { return writer.newPage() && !device.failed(); },
            outcome.sheetsOut);
        // A cancel after the last sheet is a cancel too. The document's end goes to the server
        // only for a job drawn whole.
        if (end == PrintOutcome::End::Printed && progress.cancelled()) end = PrintOutcome::End::Cancelled;
        if (end != PrintOutcome::End::Printed) device.discard();
        painter.end();
    } catch (...) {
        outcome.error = std::current_exception();
        device.discard();
        return dropJob(PrintOutcome::End::Failed);
    }
    if (end == PrintOutcome::End::Printed) {
        progress.sending();
        QCoreApplication::processEvents();
        if (device.flushToJob() && job.finish()) {
            outcome.held = job.held();
            return outcome;
        }
        end = PrintOutcome::End::Failed;
    }
    return dropJob(end);
}

// A printer that writes a file, or any printer where the system has no CUPS: drawn through Qt.
PrintOutcome printThroughQt(const ReportPainter &report, QPrinter &printer, const PrintRun &run, QWidget *parent)
{
    PrintOutcome outcome;
    outcome.sheetsAsked = run.size();
    // The print dialog's own settings may have turned the paper.
    printer.setPageLayout(reportPageLayout());
    QPainter painter;
    if (!painter.begin(&printer)) {
        outcome.end = PrintOutcome::End::NotStarted;
        return outcome;
    }
    try {
        PrintProgress progress(run.size(), parent);
        outcome.end = drawSheets(
            report, painter, printerSurface(printer), run, progress, [&] { return printer.newPage(); },
            outcome.sheetsOut);
        if (outcome.end == PrintOutcome::End::Printed) {
            progress.sending();
            QCoreApplication::processEvents();
        }
    } catch (...) {
        outcome.end = PrintOutcome::End::Failed;
        outcome.error = std::current_exception();
    }
    if (outcome.end == PrintOutcome::End::Cancelled) {
        // A cancel prints nothing: the file goes, or the job is aborted where Qt can.
        const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        if (file.isEmpty()) outcome.nothingPrinted = printer.abort();
        painter.end();
        if (!file.isEmpty()) outcome.nothingPrinted = QFile::remove(file);
        return outcome;
    }
    if (!painter.end() && outcome.end == PrintOutcome::End::Printed) outcome.end = PrintOutcome::End::Failed;
    if (printer.printerState() == QPrinter::Error && outcome.end == PrintOutcome::End::Printed)
        outcome.end = PrintOutcome::End::Failed;
    return outcome;
}

QString pagesText(std::size_t pages)
{
    return pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
}

}  // namespace

PrintOutcome printSheets(const ReportPainter &report, QPrinter &printer, const PrintRun &run, QWidget *parent)
{
    if (printsThroughCups(printer)) return printThroughServer(report, printer, run, parent);
    return printThroughQt(report, printer, run, parent);
}

QString printOutcomeText(const PrintOutcome &outcome, const QString &printerName)
{
    const QString named = QStringLiteral("« %1 »").arg(printerName);
    const QString printer =
        printerName.isEmpty() ? QStringLiteral("L'imprimante") : QStringLiteral("L'imprimante ") + named;
    const QString nothing = QStringLiteral("aucune page n'a été imprimée");
    const QString sheets = sheetsPhrase(outcome.sheetsOut, outcome.sheetsAsked);
    switch (outcome.end) {
        case PrintOutcome::End::Printed: {
            if (outcome.jobId <= 0) return {};
            QString pages = pagesText(outcome.sheetsOut);
            if (outcome.copies > 1) pages += QStringLiteral(" en %1 exemplaires").arg(outcome.copies);
            if (outcome.held) {
                return printer + QStringLiteral(
                                     " a reçu le travail n° %1 (%2), mais elle est en pause : le travail "
                                     "attend dans sa file et sera imprimé quand elle reprendra.")
                                     .arg(outcome.jobId)
                                     .arg(pages);
            }
            return printer + QStringLiteral(" a accepté le travail n° %1 : %2.").arg(outcome.jobId).arg(pages);
        }
        case PrintOutcome::End::NotStarted:
            if (outcome.server.failed()) {
                return printer + QStringLiteral(" n'a pas pu imprimer : %1. Aucune page n'a été imprimée.")
                                     .arg(serverAnswerText(outcome.server));
            }
            return printer + QStringLiteral(" n'a pas pu commencer l'impression : aucune page n'a été envoyée.");
        case PrintOutcome::End::Cancelled:
            if (outcome.nothingPrinted) return QStringLiteral("Impression annulée : ") + nothing + QLatin1Char('.');
            return QStringLiteral("Impression annulée : ") + sheets + QLatin1Char('.');
        case PrintOutcome::End::Failed: {
            const QString result = outcome.nothingPrinted ? nothing : sheets;
            if (outcome.server.failed()) {
                return printer + QStringLiteral(" a arrêté l'impression : %1. %2.")
                                     .arg(serverAnswerText(outcome.server), capitalised(result));
            }
            if (outcome.error) {
                return QStringLiteral("L'impression s'est arrêtée sur une erreur (%1) : ")
                           .arg(exceptionMessage(outcome.error)) +
                       result + QLatin1Char('.');
            }
            return printer + QStringLiteral(" a signalé une erreur et l'impression s'est arrêtée : ") + result +
                   QLatin1Char('.');
        }
    }
    return {};
}

bool printOutcomeIsError(const PrintOutcome &outcome)
{
    return outcome.end == PrintOutcome::End::NotStarted || outcome.end == PrintOutcome::End::Failed;
}

}  // namespace kavrion
