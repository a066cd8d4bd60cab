#include "catalogue/FileBuffer.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/HugePages.h"
#include "catalogue/InputFile.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <cstring>

namespace kavrion {

std::shared_ptr<const FileBuffer> FileBuffer::open(const std::filesystem::path &path)
{
    InputFile file(path);

    // The file is read, not mapped: the article table keeps views into these bytes for the whole
    // run, and a mapping would show a later edit of the file, or fault once the file is cut short.
    std::shared_ptr<FileBuffer> buffer(new FileBuffer);
    buffer->m_identity = file.identity();
    // One byte more than the file holds lets the read that finds the end need no second buffer.
    const auto fileSize = file.size();
    if (fileSize >= std::numeric_limits<std::size_t>::max() / 2) throw FileError(ENOMEM);
    std::size_t capacity = static_cast<std::size_t>(fileSize) + 1;
    std::size_t size = 0;
    char *data = static_cast<char *>(allocateLargeBlock(capacity));
    if (!data) throw FileError(ENOMEM);
    adviseHugePages(data, capacity);
    for (;;) {
        if (size == capacity) {
            // A file that grows while it is read; a size past half the address space cannot be held.
            if (capacity > std::numeric_limits<std::size_t>::max() / 2) {
                std::free(data);
                throw FileError(ENOMEM);
            }
            capacity *= 2;
            char *grown = static_cast<char *>(std::realloc(data, capacity));
            if (!grown) {
                std::free(data);
                throw FileError(ENOMEM);
            }
            data = grown;
        }
        std::size_t n = 0;
        try {
            n = file.read(data + size, capacity - size);
        } catch (...) {
            std::free(data);
            throw;
        }
        if (n == 0) break;
        size += n;
    }
    buffer->m_data = data;
    buffer->m_size = size;
    return buffer;
}

std::shared_ptr<const FileBuffer> FileBuffer::fromBytes(std::string_view bytes)
{
    std::shared_ptr<FileBuffer> buffer(new FileBuffer);
    if (bytes.empty()) return buffer;
    char *data = static_cast<char *>(std::malloc(bytes.size()));
    if (!data) throw FileError(ENOMEM);
    std::memcpy(data, bytes.data(), bytes.size());
    buffer->m_data = data;
    buffer->m_size = bytes.size();
    return buffer;
}

FileBuffer::~FileBuffer()
{
    std::free(const_cast<char *>(m_data));
}

}  // namespace kavrion
