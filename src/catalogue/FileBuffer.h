#pragma once

#include "catalogue/FileIdentity.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace kavrion {

// The whole content of an input file, read once and scanned as often as needed. The titles of
// the article table point into it, so the table does not pay for a second copy of the file's
// text; the bytes are the program's own, whatever happens to the file afterwards.
class FileBuffer {
public:
    // Throws FileError when the file cannot be opened or read, or is not a regular file (a folder,
    // a FIFO, a device).
    static std::shared_ptr<const FileBuffer> open(const std::filesystem::path &path);
    static std::shared_ptr<const FileBuffer> fromBytes(std::string_view bytes);

    ~FileBuffer();
    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;

    std::string_view bytes() const { return {m_data, m_size}; }
    bool contains(const char *p) const { return p >= m_data && p < m_data + m_size; }
    // The file that was read; zero for bytes that came from memory.
    const FileIdentity &identity() const { return m_identity; }

private:
    FileBuffer() = default;

    const char *m_data = nullptr;
    std::size_t m_size = 0;
    FileIdentity m_identity;
};

// True when a regular file (or a link to one) of that name exists. A folder, a FIFO or a device
// of that name is no file.
bool isRegularFile(const std::filesystem::path &path);

}  // namespace kavrion
