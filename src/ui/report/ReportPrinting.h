#pragma once

#include "catalogue/PrintRun.h"
#include "ui/printing/PrintServerAnswer.h"

#include <QString>

#include <cstddef>
#include <exception>

class QPrinter;
class QWidget;

namespace kavrion {

class ReportPainter;

// How a print job ended, and how many of its sheets reached the printer.
struct PrintOutcome {
    enum class End {
        Printed,     // every sheet; a print server accepted the job
        NotStarted,  // the printer, or its server, could not begin: nothing went out
        Cancelled,   // by the user
        Failed,      // an error of the printer or its server, or an exception (`error`), ended it
    };
    End end = End::Printed;
    std::size_t sheetsOut = 0;
    std::size_t sheetsAsked = 0;
    std::exception_ptr error;
    // A job handed to a print server: its number, and whether the accepted job waits in a paused
    // queue. None (0) for a printer that writes a file.
    int jobId = 0;
    bool held = false;
    // The copies the server makes of each sheet.
    int copies = 1;
    // What the server answered to a job it did not take.
    PrintServerAnswer server;
    // A job cancelled or failed of which nothing prints: the server dropped it, or the file that
    // was being written is gone. Otherwise the sheets counted in sheetsOut went out.
    bool nothingPrinted = false;
};

// The sheets that the printer, as the print dialog left it, asks of a report of `pageCount`
// pages shown at `currentPage`: its page range (the current page, the ranges typed, else every
// page), its order, and its copies when the printer cannot make them itself.
PrintRun printRunFor(const QPrinter &printer, std::size_t pageCount, std::size_t currentPage);

// Prints the run's sheets on the report's paper under a modal progress dialog ("Page k sur N") over
// `parent`: the event loop runs at least every 20 ms, so the window answers and the dialog can
// cancel. Nothing is kept per sheet.
//
// A printer of the system goes through its print server as a job of the program's own
// (CupsPrintJob): created first, its PDF streamed a block at a time, the print dialog's copies,
// collation, sides, paper and colour as the job's options; the server's answers decide the
// outcome, and a cancel or a failure cancels the job, so that nothing prints. A printer that
// writes a PDF file (or any printer where the system has no CUPS) is drawn through Qt: a cancel
// removes the file, or aborts the job where Qt can. Throws nothing: an exception ends the job as
// failed.
PrintOutcome printSheets(const ReportPainter &report, QPrinter &printer, const PrintRun &run, QWidget *parent);

// What the user is told of a job: the job a server accepted (held or not), or why the job did
// not print whole, naming the printer when it has a name; empty for a file written whole.
QString printOutcomeText(const PrintOutcome &outcome, const QString &printerName);

// Whether that text is an error (a box with the error icon) rather than a notice.
bool printOutcomeIsError(const PrintOutcome &outcome);

}  // namespace kavrion
