#pragma once

#include "catalogue/PrintRun.h"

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
        Printed,     // every sheet
        NotStarted,  // the printer's painter could not begin: nothing went out
        Cancelled,   // by the user; the sheets drawn so far went out
        Failed,      // an error of the printer, or an exception (`error`), ended it
    };
    End end = End::Printed;
    std::size_t sheetsOut = 0;
    std::size_t sheetsAsked = 0;
    std::exception_ptr error;
};

// The sheets that the printer, as the print dialog left it, asks of a report of `pageCount`
// pages shown at `currentPage`: its page range (the current page, the ranges typed, else every
// page), its order, and its copies when the printer cannot make them itself.
PrintRun printRunFor(const QPrinter &printer, std::size_t pageCount, std::size_t currentPage);

// Draws the run's sheets one at a time straight to the printer, which must be set to the report's
// paper, under a modal progress dialog ("Page k sur N") over `parent`: the event loop runs after
// every sheet, so the window answers and the dialog can cancel. Nothing is kept per sheet. The
// sheets drawn before a cancel or an error still go to the printer. Throws nothing: an exception
// ends the job as failed.
PrintOutcome printSheets(const ReportPainter &report, QPrinter &printer, const PrintRun &run, QWidget *parent);

// What the box says of a job that did not print whole, naming the printer when it has a name;
// empty for a job printed whole.
QString printOutcomeText(const PrintOutcome &outcome, const QString &printerName);

}  // namespace kavrion
