/*
 * A progress bar whose figures live in m_state: the setters pass values on, and text() shows its
 * percentage, as "42%".
 */
#include "ui/Gauge.h"

Gauge::Gauge(QWidget *parent) : QProgressBar(parent) {}
void Gauge::setProgress(std::int32_t value) { m_state.setProgress(value); }
void Gauge::setMaxValue(std::int32_t value) { m_state.setMaxValue(value); }
void Gauge::addProgress(std::int32_t delta) { m_state.addProgress(delta); }
QString Gauge::text() const { return QString::number(m_state.percent()) + QLatin1Char('%'); }
void Gauge::syncBar(bool) {}
