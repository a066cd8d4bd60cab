// The memory figures are Linux's (/proc/self/status): on other systems they are not measured.
#include "bench/BenchSupport.h"

namespace kavrion {

MemoryUse MemoryUse::now()
{
    return {};
}

long peakRssKb()
{
    return -1;
}

}  // namespace kavrion
