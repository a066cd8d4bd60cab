#include "ui/Dialogs.h"

#include "ui/ErrorHandler.h"
#include "ui/SaveDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QWidget *boxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void showOkBox(QMessageBox::Icon icon, const QString &text, const char *objectName)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, boxParent());
    box.setObjectName(QString::fromLatin1(objectName));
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
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                    boxParent());
    box.setObjectName(QStringLiteral("ConfirmBox"));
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

Dialogs &dialogs()
{
    if (auto *app = dynamic_cast<KavrionApplication *>(QCoreApplication::instance())) return app->dialogs();
    // Without the program's application object (a tool, a benchmark) the real dialogs serve.
    static QtDialogs real;
    return real;
}
