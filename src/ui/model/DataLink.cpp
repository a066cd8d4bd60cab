/*
 * Registers with the source for the link's lifetime, so the source must outlive the link.
 */
#include "ui/model/DataLink.h"

namespace kavrion {

DataLink::DataLink(DataSource &source, std::function<void()> onChange)
    : m_source(source), m_onChange(std::move(onChange))
{
    m_source.addListener(this);
}

DataLink::~DataLink()
{
    m_source.removeListener(this);
}

}  // namespace kavrion
