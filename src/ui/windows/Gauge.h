#pragma once

#include "catalogue/LoadReport.h"

#include <QProgressBar>
#include <QString>

#include <cstdint>

namespace kavrion {

// A progress gauge with a lower bound MinValue (always 0), an upper bound MaxValue and a position
// Progress that stays within them. It shows the whole part of the fraction done, followed by "%",
// in the middle of the bar, and paints itself at once (without the event loop) whenever that
// number changes and whenever its maximum changes; an addition that leaves both alone paints
// nothing, since it would paint the same pixels. It draws itself flat (a frame, the part done in
// the highlight colour, the rest in the base colour), which costs far less than the style's bar.
class Gauge final : public QProgressBar {
    Q_OBJECT
public:
    explicit Gauge(QWidget *parent = nullptr);

    std::int32_t MinValue() const { return m_state.minValue(); }
    std::int32_t MaxValue() const { return m_state.maxValue(); }
    std::int32_t Progress() const { return m_state.progress(); }
    int percent() const { return m_state.percent(); }

    void setProgress(std::int32_t value);
    void setMaxValue(std::int32_t value);
    void addProgress(std::int32_t delta);

    QString text() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void syncBar(bool forcePaint);

    GaugeState m_state;
    int m_shownPercent = 0;
};

}  // namespace kavrion
