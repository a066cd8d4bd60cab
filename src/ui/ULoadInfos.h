#pragma once

#include "catalogue/LoadReport.h"

#include <QElapsedTimer>
#include <QStringList>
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

    // Lines arrive by thousands during a load; they reach Memo1 in batches: with a line or a gauge
    // change when a tenth of a second has passed since the last batch, when the window is shown or
    // hidden, and when the event loop runs again. This writes the lines still waiting.
    void flushLines();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void flushLinesIfDue();

    QStringList m_pendingLines;
    bool m_flushQueued = false;
    bool m_memoHasLine = false;  // a report line is in Memo1, maybe an empty one
    bool m_placed = false;
    QElapsedTimer m_sinceFlush;
};
