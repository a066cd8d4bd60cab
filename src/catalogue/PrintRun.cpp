/*
 * Finds a sheet's page by arithmetic: the constructor cuts the ranges and sums their pages, and
 * pageAt reduces the index to a place in one copy, then walks the ranges to it.
 */
#include "catalogue/PrintRun.h"

#include <algorithm>

namespace kavrion {

PrintRun::PrintRun(std::size_t pageCount, const std::vector<PageRange> &ranges, std::size_t copies, bool collate,
                   bool lastFirst)
    : m_copies(std::max<std::size_t>(copies, 1)), m_collate(collate), m_lastFirst(lastFirst)
{
    if (ranges.empty() && pageCount > 0) m_ranges.push_back({1, pageCount});
    for (const PageRange &range : ranges) {
        const std::size_t first = std::max<std::size_t>(range.first, 1);
        const std::size_t last = std::min(range.last, pageCount);
        if (first <= last) m_ranges.push_back({first, last});
    }
    for (const PageRange &range : m_ranges) m_perCopy += range.last - range.first + 1;
}

std::size_t PrintRun::pageAt(std::size_t index) const
{
    // The index must be below size(), which also keeps m_perCopy above zero. With 3 pages in 2
    // copies, index 4 gives 4 % 3 = 1 when collated and 4 / 2 = 2 otherwise.
    std::size_t within = m_collate ? index % m_perCopy : index / m_copies;
    if (m_lastFirst) within = m_perCopy - 1 - within;
    for (const PageRange &range : m_ranges) {
        const std::size_t length = range.last - range.first + 1;
        if (within < length) return range.first + within;
        within -= length;
    }
    return 0;
}

}  // namespace kavrion
