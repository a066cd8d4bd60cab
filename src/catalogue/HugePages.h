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
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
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
