#pragma once

#include "catalogue/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace kavrion {

// A regular file opened for reading, front to back, through the system's own calls. Only a
// regular file opens: a pipe or a device may never end.
class InputFile {
public:
    // Throws FileError when the file cannot be opened or is not a regular file (a folder, a FIFO,
    // a device).
    explicit InputFile(const std::filesystem::path &path);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    const FileIdentity &identity() const { return m_identity; }
    // The size when the file was opened; the file may grow or shrink while it is read.
    std::uint64_t size() const { return m_size; }
    // Reads at most `room` bytes into `into`; 0 at the end of the file. Throws FileError.
    std::size_t read(char *into, std::size_t room);

private:
    // A descriptor on POSIX systems, a handle on Windows.
    std::intptr_t m_handle = -1;
    FileIdentity m_identity;
    std::uint64_t m_size = 0;
};

}  // namespace kavrion
