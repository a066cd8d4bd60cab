#pragma once

#include <vector>

namespace kavrion {

// A view bound to a table through a data source: the grid, the first and last actions.
class DataListener {
public:
    virtual ~DataListener() = default;
    // The contents, the selection or the data source's Enabled switch changed: read everything.
    virtual void recordsChanged() = 0;
    // The current record moved.
    virtual void currentChanged() = 0;
};

class DataSource;

// What every table shares: its data sources and the suspension of view updates.
class Dataset {
public:
    Dataset() = default;
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;
    virtual ~Dataset();

    // Suspensions nest. The last resume tells the views once that everything may have changed;
    // resuming a table that is not suspended does nothing.
    void suspendViewUpdates() { ++m_suspended; }
    void resumeViewUpdates();
    bool viewUpdatesSuspended() const { return m_suspended > 0; }

protected:
    void notifyDataChanged();
    void notifyCurrentChanged();

private:
    friend class DataSource;
    std::vector<DataSource *> m_sources;
    int m_suspended = 0;
};

// Scoped suspension, released even when the work in between throws.
class ViewUpdateFreeze {
public:
    explicit ViewUpdateFreeze(Dataset &dataset) : m_dataset(dataset) { m_dataset.suspendViewUpdates(); }
    ~ViewUpdateFreeze() { m_dataset.resumeViewUpdates(); }
    ViewUpdateFreeze(const ViewUpdateFreeze &) = delete;
    ViewUpdateFreeze &operator=(const ViewUpdateFreeze &) = delete;

private:
    Dataset &m_dataset;
};

// The link between a table and its views. While disabled, its views show no data and hear nothing;
// enabling it makes them read the table's current contents.
class DataSource {
public:
    explicit DataSource(Dataset &dataset);
    ~DataSource();
    DataSource(const DataSource &) = delete;
    DataSource &operator=(const DataSource &) = delete;

    Dataset &dataset() const { return *m_dataset; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void addListener(DataListener *listener);
    void removeListener(DataListener *listener);

private:
    friend class Dataset;
    void recordsChanged();
    void currentChanged();

    Dataset *m_dataset;
    bool m_enabled = false;
    std::vector<DataListener *> m_listeners;
};

}  // namespace kavrion
