#pragma once

#include <QString>

#include <optional>

class QDialog;
class QPrintDialog;
class QPrinter;
class QUrl;

namespace kavrion {

struct SaveRequest;

// Every modal dialog of the program and every address handed to the desktop goes through this
// seam, which the windows are given when they are made, so that a test can answer it: the message
// boxes, the confirmation, the windows shown modally (the list choice dialog, the information
// window, the report preview), the save dialog's file name, the print dialog's printer and the
// links of the about box.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain notice: the text, an OK button, no icon, the application's title.
    virtual void ShowMessage(const QString &text) = 0;
    // An error that ended a handler: error icon, OK button, the application's title. The text is
    // shown as given (the caller has applied the full-stop rule).
    virtual void ShowError(const QString &text) = 0;
    // The standard confirmation: title "Confirm", question icon, Yes (default) and No (Escape).
    // True only for Yes.
    virtual bool Confirm(const QString &text) = 0;
    // Shows the window modally and returns once it is closed.
    virtual void runModal(QDialog &dialog) = 0;
    // The name that the user chose in the save dialog that `request` describes, or none for a
    // cancel.
    virtual std::optional<QString> saveFileName(const SaveRequest &request) = 0;
    // Hands a web or mail address to the desktop; a failure is not reported.
    virtual void openUrl(const QUrl &url) = 0;

    // The print dialog of a report of `pageCount` pages: the user sets the printer, the page range
    // and the copies on `printer`. Without a dialog: NoPrinter when no printer is installed,
    // ListFailed with the reason in `listError` when the printers could not be listed. Tests
    // answer it with a printer of their own (a PDF file, a queue of a print server of their own).
    enum class PrinterChoice { Print, Cancel, NoPrinter, ListFailed };
    virtual PrinterChoice choosePrinter(QPrinter &printer, int pageCount, QString &listError) = 0;
};

// The real dialogs, modal over the active window.
class QtDialogs : public Dialogs {
public:
    void ShowMessage(const QString &text) override;
    void ShowError(const QString &text) override;
    bool Confirm(const QString &text) override;
    void runModal(QDialog &dialog) override;
    std::optional<QString> saveFileName(const SaveRequest &request) override;
    void openUrl(const QUrl &url) override;
    PrinterChoice choosePrinter(QPrinter &printer, int pageCount, QString &listError) override;
};

// The print dialog of a report of `pageCount` pages as the real dialogs open it: the printer, the
// page range (the current page among its choices) and the copies; printing to a file is not offered.
void setUpPrintDialog(QPrintDialog &dialog, int pageCount);

// Whether the print dialog has printers to offer, as the real dialogs ask before they open it:
// Print when it has; else NoPrinter, or ListFailed with the reason in `listError` (the print
// server's answer to the listing, or a list that the server gives and Qt could not read).
Dialogs::PrinterChoice printersToOffer(QString &listError);

}  // namespace kavrion
