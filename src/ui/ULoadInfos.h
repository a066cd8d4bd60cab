#pragma once

#include "catalogue/LoadReport.h"

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>
#include <string_view>

class Gauge;
class QPlainTextEdit;

// The load report window: the lines that the loader writes while it reads, and its gauge. Shown
// without waiting; it never blocks the main window. The loader drives it through LoadReport while
// the event loop is not running, so every change that must be seen is painted at once.
class TFLoadInfo : public QWidget, public LoadReport {
    Q_OBJECT
public:
    explicit TFLoadInfo(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    Gauge *Gauge1 = nullptr;

    // LoadReport. show() also brings the window to the front when it is already on screen; the
    // texts are Windows-1252 bytes.
    void clear() override;
    void show() override;
    void appendLine(std::string_view line) override;
    void setProgress(std::int32_t value) override;
    void setMaxValue(std::int32_t value) override;
    void advance() override;
    void hide() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paintMemoIfDue();

    bool m_placed = false;
    QElapsedTimer m_sinceMemoPaint;
};

// The single instance, created hidden by the main block.
extern TFLoadInfo *FLoadInfo;
