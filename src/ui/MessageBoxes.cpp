/*
 * Shows modal message, error and confirmation boxes through one replaceable object. Callers reach
 * it by messageBoxes(), which gives the Qt boxes until setMessageBoxes puts others in their place.
 */
#include "ui/MessageBoxes.h"

#include "ui/ShownText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QtMessageBoxes g_realBoxes;
MessageBoxes *g_boxes = &g_realBoxes;

QWidget *boxParent()
{
    // An open modal window comes first as parent, so that the box stacks above it; with no active
    // window either, the parent is null.
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void showOkBox(QMessageBox::Icon icon, const QString &text, const char *objectName)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), shownText(text), QMessageBox::Ok, boxParent());
    box.setObjectName(QString::fromLatin1(objectName));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace

void QtMessageBoxes::ShowMessage(const QString &text)
{
    showOkBox(QMessageBox::NoIcon, text, "MessageBox");
}

void QtMessageBoxes::ShowError(const QString &text)
{
    showOkBox(QMessageBox::Critical, text, "ErrorBox");
}

bool QtMessageBoxes::Confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), shownText(text), QMessageBox::Yes | QMessageBox::No,
                    boxParent());
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setDefaultButton(QMessageBox::Yes);
    // Enter answers Yes at first, but Escape or closing the box counts as No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

MessageBoxes &messageBoxes()
{
    return *g_boxes;
}

void setMessageBoxes(MessageBoxes *boxes)
{
    // The pointer is kept, not owned: the object must outlive its use here, or null must be set
    // first.
    g_boxes = boxes ? boxes : &g_realBoxes;
}
