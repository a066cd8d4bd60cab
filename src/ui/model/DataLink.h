#pragma once

#include "catalogue/Dataset.h"

#include <functional>

namespace kavrion {

// A view of a data source that runs one callback for every change, current record moves included.
class DataLink : private DataListener {
public:
    DataLink(DataSource &source, std::function<void()> onChange);
    ~DataLink() override;
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    DataSource &source() const { return m_source; }

private:
    void recordsChanged() override { m_onChange(); }
    void currentChanged() override { m_onChange(); }

    DataSource &m_source;
    std::function<void()> m_onChange;
};

}  // namespace kavrion
