#include "ui/dialogs/Dialogs.h"

#include "ui/dialogs/FrenchFileList.h"
#include "ui/dialogs/NoticeBox.h"
#include "ui/dialogs/SaveRequest.h"
#include "ui/printing/CupsPrintJob.h"

#include "ui/model/ShownText.h"
#include "ui/widgets/ActiveWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace kavrion {

namespace {

// Room enough for the save dialog's French texts at first sight.
constexpr QSize kSaveDialogSize(780, 460);

}  // namespace

void QtDialogs::ShowMessage(const QString &text)
{
    NoticeBox box(QGuiApplication::applicationDisplayName(), shownText(text), activeDialogParent());
    box.exec();
}

void QtDialogs::ShowError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), shownText(text), QMessageBox::Ok,
                    activeDialogParent());
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Messages quote the input, where "<b>" is text, not a tag that would hide itself.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::Confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, activeDialogParent());
    box.setObjectName(QStringLiteral("ConfirmBox"));
    // The confirmation's texts are fixed: Qt's translations do not change them.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::runModal(QDialog &dialog)
{
    dialog.exec();
}

std::optional<QString> QtDialogs::saveFileName(const SaveRequest &request)
{
    QFileDialog dialog(activeDialogParent(), request.title);
    dialog.setObjectName(QStringLiteral("SaveDialog1Window"));
    dialog.setAccessibleName(request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(request.nameFilter());
    dialog.setDefaultSuffix(request.defaultExt);
    // Qt's own dialog, whose texts are French through the program's translations whatever the
    // user's locale, rather than the desktop's, which would speak the user's language; its file
    // list writes sizes, types and dates in French too.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FrenchFileList(&dialog));
    fitFileColumnsToTexts(dialog);
    dialog.resize(dialog.size().expandedTo(kSaveDialogSize));
    if (!request.lastName.isEmpty())
        dialog.selectFile(request.lastName);
    else
        dialog.setDirectory(SaveRequest::startFolder(QDir::currentPath()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return std::nullopt;
}

void QtDialogs::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void setUpPrintDialog(QPrintDialog &dialog, int pageCount)
{
    dialog.setObjectName(QStringLiteral("ppPrintDialog"));
    dialog.setAccessibleName(QStringLiteral("Impression"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, std::max(pageCount, 1));
    // The range fields start from the first to the last page; they count only once chosen.
    dialog.setFromTo(1, std::max(pageCount, 1));
}

Dialogs::PrinterChoice printersToOffer(QString &listError)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) return Dialogs::PrinterChoice::Print;
    // An empty list may also be a listing that failed, which is not the same news.
    const PrinterListing listing = listCupsPrinters();
    if (listing.answer.failed()) {
        listError = serverAnswerText(listing.answer);
    } else if (listing.count > 0) {
        listError = QStringLiteral(
                        "le serveur d'impression en compte %1, mais le système n'a pas pu les lire "
                        "(mémoire insuffisante ?)")
                        .arg(listing.count);
    }
    return listError.isEmpty() ? Dialogs::PrinterChoice::NoPrinter : Dialogs::PrinterChoice::ListFailed;
}

Dialogs::PrinterChoice QtDialogs::choosePrinter(QPrinter &printer, int pageCount, QString &listError)
{
    // Without a printer the dialog would list none and still offer its print button.
    if (const PrinterChoice offer = printersToOffer(listError); offer != PrinterChoice::Print) return offer;
    QPrintDialog dialog(&printer, activeDialogParent());
    setUpPrintDialog(dialog, pageCount);
    return dialog.exec() == QDialog::Accepted ? PrinterChoice::Print : PrinterChoice::Cancel;
}

}  // namespace kavrion
