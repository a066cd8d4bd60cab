#pragma once

#include <cstddef>

namespace kavrion {

// Blocks of tens of megabytes that are filled once, front to back (the article file's bytes, the
// table's columns), ask for huge pages where the system offers them for the asking: their first
// touch then costs about half as much. Only the whole huge pages inside the block are advised;
// the advice changes no content. Where the system has no such advice it does nothing.
void adviseHugePages(const void *data, std::size_t bytes);

// A block of memory of at least that many bytes, placed so that all of a large one can take huge
// pages; released with std::free and grown with std::realloc like any other. Null when memory is
// short.
void *allocateLargeBlock(std::size_t bytes);

}  // namespace kavrion
