#include "catalogue/HugePages.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace kavrion {

namespace {

constexpr std::size_t kHuge = std::size_t{2} << 20;

}  // namespace

void adviseHugePages(const void *data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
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

void *allocateLargeBlock(std::size_t bytes)
{
    // Below two huge pages, the alignment would cost more than the pages save.
    if (bytes < 2 * kHuge) return std::malloc(bytes);
    return std::aligned_alloc(kHuge, (bytes + kHuge - 1) / kHuge * kHuge);
}

}  // namespace kavrion
