#include "catalogue/InputFile.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/FileBuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion {

InputFile::InputFile(const std::filesystem::path &path)
{
    // Non-blocking, so that a FIFO put in place of the file cannot hold the open; it is refused
    // below like any other file that is not a regular one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw FileError(errno);
    // The destructor does not run when the constructor throws.
    const auto refuse = [fd](int error) {
        ::close(fd);
        return FileError(error);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw refuse(errno);
    // A pipe or a device may never end; only a regular file is read.
    if (S_ISDIR(info.st_mode)) throw refuse(EISDIR);
    if (!S_ISREG(info.st_mode)) throw refuse(ENODEV);
    m_handle = fd;
    m_identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    m_size = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile()
{
    if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

std::size_t InputFile::read(char *into, std::size_t room)
{
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(m_handle), into, room);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) throw FileError(errno);
    }
}

bool isRegularFile(const std::filesystem::path &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace kavrion
