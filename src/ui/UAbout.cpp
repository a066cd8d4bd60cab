#include "ui/UAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TAboutBox *AboutBox = nullptr;
std::function<void(const QUrl &)> TAboutBox::urlOpener;

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent) { Timer1 = new QTimer(this); }
QUrl TAboutBox::mailUrl() const { return {}; }
QUrl TAboutBox::webUrl() { return {}; }
void TAboutBox::Timer1Timer() {}
void TAboutBox::LabelEmailClick() {}
void TAboutBox::LabelCopyrightClick() {}
void TAboutBox::LabelRegClick() {}
bool TAboutBox::eventFilter(QObject *watched, QEvent *event) { return QDialog::eventFilter(watched, event); }
void TAboutBox::showEvent(QShowEvent *event) { QDialog::showEvent(event); }
void ShowSplash(const QString &, const QString &, const QString &) { AboutBox = new TAboutBox; }
void EndSplash() {}
