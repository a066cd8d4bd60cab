/*
 * Builds the information window with its two text boxes and runs it modally; ShowLicence does so
 * for the window in FInfo, which must point to one by then.
 */
#include "ui/UInfos.h"

#include <QPlainTextEdit>

TFInfo *FInfo = nullptr;
std::function<void(TFInfo &)> TFInfo::execOverride;

TFInfo::TFInfo(QWidget *parent) : QDialog(parent)
{
    MemoInfo = new QPlainTextEdit(this);
    MemoLicence = new QPlainTextEdit(this);
}
void TFInfo::fillWithMemoInfo() { m_memoFills = true; }
void TFInfo::resizeEvent(QResizeEvent *event) { QDialog::resizeEvent(event); }
void TFInfo::keyPressEvent(QKeyEvent *event) { QDialog::keyPressEvent(event); }
void ShowInfo(TFInfo *form) { form->exec(); }
void ShowLicence() { ShowInfo(FInfo); }
QString licenceText() { return {}; }
