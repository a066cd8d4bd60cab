#include "catalogue/FileBuffer.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/HugePages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::shared_ptr<const FileBuffer> FileBuffer::open(const std::filesystem::path &path)
{
    // Non-blocking, so that a FIFO put in place of the file cannot hold the open; it is refused
    // below like any other file that is not a regular one.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) throw FileError(errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw FileError(errno);
    // A pipe or a device may never end; only a regular file is read.
    if (S_ISDIR(info.st_mode)) throw FileError(EISDIR);
    if (!S_ISREG(info.st_mode)) throw FileError(ENODEV);

    // The file is read, not mapped: the article table keeps views into these bytes for the whole
    // run, and a mapping would show a later edit of the file, or fault once the file is cut short.
    std::shared_ptr<FileBuffer> buffer(new FileBuffer);
    buffer->m_identity = {info.st_dev, info.st_ino};
    // One byte more than the file holds lets the read that finds the end need no second buffer.
    std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    std::size_t size = 0;
    const std::size_t alignment = hugePageAlignmentFor(capacity);
    char *data =
        static_cast<char *>(alignment > alignof(std::max_align_t)
                                ? std::aligned_alloc(alignment, (capacity + alignment - 1) / alignment * alignment)
                                : std::malloc(capacity));
    if (!data) throw FileError(ENOMEM);
    adviseHugePages(data, capacity);
    for (;;) {
        if (size == capacity) {
            capacity *= 2;
            char *grown = static_cast<char *>(std::realloc(data, capacity));
            if (!grown) {
                std::free(data);
                throw FileError(ENOMEM);
            }
            data = grown;
        }
        const ssize_t n = ::read(file.fd, data + size, capacity - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            std::free(data);
            throw FileError(error);
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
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

bool isRegularFile(const std::filesystem::path &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace kavrion
