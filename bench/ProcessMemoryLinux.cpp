// The process's memory as Linux tells it: /proc/self/status and getrusage.
#include "bench/BenchSupport.h"

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace kavrion {

MemoryUse MemoryUse::now()
{
    MemoryUse use;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        std::uint64_t kb = 0;
        if (key == "RssAnon:") {
            status >> kb;
            // The kernel's kB are 1024 bytes: 2048 becomes 2097152. A field that is absent stays
            // 0.
            use.anonBytes = kb * 1024;
        } else if (key == "RssFile:") {
            status >> kb;
            use.fileBytes = kb * 1024;
        }
        // Drops the rest of the line, so the next word read is a field name, not a value or unit.
        status.ignore(1 << 20, '\n');
    }
    return use;
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB already.
    return usage.ru_maxrss;
}

}  // namespace kavrion
