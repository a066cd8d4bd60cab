#include "ui/Dialogs.h"

#include "ui/ErrorHandler.h"
#include "ui/ReportPrinting.h"
#include "ui/SaveDialog.h"

#include "ui/ShownText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

namespace kavrion {

namespace {

QWidget *boxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// A box without an icon keeps an indent in the column where the icon would stand; its text starts
// at the box's margin instead, as its buttons do. The buttons' row spans that column, so the space
// between the columns goes too.
void dropIconIndent(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) return;
    for (int i = grid->count() - 1; i >= 0; --i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (column == 0 && grid->itemAt(i)->spacerItem()) delete grid->takeAt(i);
    }
    grid->setHorizontalSpacing(0);
}

void showOkBox(QMessageBox::Icon icon, const QString &text, const char *objectName)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), shownText(text), QMessageBox::Ok, boxParent());
    box.setObjectName(QString::fromLatin1(objectName));
    if (icon == QMessageBox::NoIcon) dropIconIndent(box);
    // Messages quote the input, where "<b>" is text, not a tag that would hide itself.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace

void QtDialogs::ShowMessage(const QString &text)
{
    showOkBox(QMessageBox::NoIcon, text, "MessageBox");
}

void QtDialogs::ShowError(const QString &text)
{
    showOkBox(QMessageBox::Critical, text, "ErrorBox");
}

bool QtDialogs::Confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, boxParent());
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

std::optional<QString> QtDialogs::saveFileName(const SaveDialog &dialog)
{
    return dialog.askUser();
}

void QtDialogs::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

Dialogs::PrinterChoice QtDialogs::choosePrinter(QPrinter &printer, int pageCount)
{
    // Without a printer the dialog would list none and still offer its print button.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) return PrinterChoice::NoPrinter;
    QPrintDialog dialog(&printer, boxParent());
    setUpPrintDialog(dialog, pageCount);
    return dialog.exec() == QDialog::Accepted ? PrinterChoice::Print : PrinterChoice::Cancel;
}

Dialogs &dialogs()
{
    if (auto *app = dynamic_cast<KavrionApplication *>(QCoreApplication::instance())) return app->dialogs();
    // Without the program's application object (a tool, a benchmark) the real dialogs serve.
    static QtDialogs real;
    return real;
}

}  // namespace kavrion
