#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace kavrion {

// Blocks of tens of megabytes that are filled once, front to back (the article file's bytes, the
// table's columns), ask for huge pages: their first touch then costs about half as much. Only the
// whole huge pages inside the block are advised; the advice changes no content.
inline void adviseHugePages(const void *data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    // From the block's first huge-page boundary, a whole number of huge pages.
    const std::size_t lead = (kHuge - reinterpret_cast<std::uintptr_t>(data) % kHuge) % kHuge;
    if (bytes <= lead) return;
    const std::size_t whole = (bytes - lead) & ~(kHuge - 1);
    if (whole > 0) ::madvise(const_cast<char *>(static_cast<const char *>(data) + lead), whole, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Where a block of that size is best aligned so that all of it can take huge pages.
constexpr std::size_t hugePageAlignmentFor(std::size_t bytes)
{
    return bytes >= (std::size_t{4} << 20) ? (std::size_t{2} << 20) : alignof(std::max_align_t);
}

}  // namespace kavrion
