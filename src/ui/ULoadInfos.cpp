#include "ui/ULoadInfos.h"

#include "ui/Gauge.h"

#include <QPlainTextEdit>

TFLoadInfo *FLoadInfo = nullptr;

TFLoadInfo::TFLoadInfo(QWidget *parent) : QWidget(parent, Qt::Window)
{
    Memo1 = new QPlainTextEdit(this);
    Gauge1 = new Gauge(this);
}
void TFLoadInfo::clear() {}
void TFLoadInfo::show() { QWidget::show(); }
void TFLoadInfo::appendLine(std::string_view) {}
void TFLoadInfo::setProgress(std::int32_t value) { Gauge1->setProgress(value); }
void TFLoadInfo::setMaxValue(std::int32_t value) { Gauge1->setMaxValue(value); }
void TFLoadInfo::advance() { Gauge1->addProgress(1); }
void TFLoadInfo::hide() { QWidget::hide(); }
void TFLoadInfo::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
void TFLoadInfo::paintMemoIfDue() {}
