#pragma once

#include <cstddef>
#include <vector>

namespace kavrion {

// Pages from `first` to `last`, numbered from 1, both included.
struct PageRange {
    std::size_t first;
    std::size_t last;

    // A defaulted comparison takes its operands by reference.
    // clazy:excludeall=function-args-by-value
    friend bool operator==(const PageRange &, const PageRange &) = default;
};

// The pages of a print job in the order they go out, worked out from a few numbers, so that a job
// of any length keeps nothing per page: the chosen ranges, each copy, the order of the pages.
class PrintRun {
public:
    // The pages of `ranges` in turn, each cut to the pages the report has (a range outside them,
    // or one whose last page comes before its first, is dropped; no range at all stands for every
    // page). With several copies, the whole run is repeated for each copy when `collate`, else
    // each page is repeated. `lastFirst` runs each copy from its last page to its first.
    PrintRun(std::size_t pageCount, const std::vector<PageRange> &ranges, std::size_t copies = 1, bool collate = true,
             bool lastFirst = false);

    // The sheets of the job, copies included.
    std::size_t size() const { return m_perCopy * m_copies; }
    bool empty() const { return size() == 0; }
    // The page number of the sheet at `index` (below size()).
    std::size_t pageAt(std::size_t index) const;
    // The ranges kept, in the order given.
    const std::vector<PageRange> &ranges() const { return m_ranges; }

private:
    std::vector<PageRange> m_ranges;
    std::size_t m_perCopy = 0;
    std::size_t m_copies;
    bool m_collate;
    bool m_lastFirst;
};

}  // namespace kavrion
