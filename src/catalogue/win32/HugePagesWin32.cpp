#include "catalogue/HugePages.h"

#include <cstdlib>

namespace kavrion {

// Windows gives large pages only to a process holding the "lock pages in memory" right, through
// VirtualAlloc and never to memory already allocated: ordinary pages it is.
void adviseHugePages(const void *, std::size_t) {}

void *allocateLargeBlock(std::size_t bytes)
{
    return std::malloc(bytes);
}

}  // namespace kavrion
