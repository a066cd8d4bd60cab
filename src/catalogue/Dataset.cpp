/*
 * Passes change notices from a table through its data sources to the listening views. Suspension
 * stops them at the table and a disabled source stops them at the link; notices stopped there are
 * dropped, not queued.
 */
#include "catalogue/Dataset.h"

#include <algorithm>

namespace kavrion {

// Sources may outlive the table; clearing their pointer keeps their destructors from reaching into
// it.
Dataset::~Dataset()
{
    for (DataSource *source : m_sources) source->m_dataset = nullptr;
}

void Dataset::resumeViewUpdates()
{
    if (m_suspended == 0) return;
    if (--m_suspended == 0) notifyDataChanged();
}

void Dataset::notifyDataChanged()
{
    if (m_suspended > 0) return;
    for (DataSource *source : m_sources) source->recordsChanged();
}

void Dataset::notifyCurrentChanged()
{
    if (m_suspended > 0) return;
    for (DataSource *source : m_sources) source->currentChanged();
}

DataSource::DataSource(Dataset &dataset) : m_dataset(&dataset)
{
    dataset.m_sources.push_back(this);
}

DataSource::~DataSource()
{
    if (m_dataset) std::erase(m_dataset->m_sources, this);
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A view that lost its data must clear itself as well as one that gains it.
    const auto listeners = m_listeners;
    // Called directly, since recordsChanged() returns early once the source is disabled.
    // Suspension of the table does not hold this notice back.
    for (DataListener *listener : listeners) listener->recordsChanged();
}

void DataSource::addListener(DataListener *listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void DataSource::removeListener(DataListener *listener)
{
    std::erase(m_listeners, listener);
}

void DataSource::recordsChanged()
{
    if (!m_enabled) return;
    // The copy lets a listener add or remove listeners during the round; one removed midway is
    // still called.
    const auto listeners = m_listeners;
    for (DataListener *listener : listeners) listener->recordsChanged();
}

void DataSource::currentChanged()
{
    if (!m_enabled) return;
    const auto listeners = m_listeners;
    for (DataListener *listener : listeners) listener->currentChanged();
}

}  // namespace kavrion
