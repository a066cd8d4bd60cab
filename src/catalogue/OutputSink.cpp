#include "catalogue/OutputSink.h"

#include "catalogue/CatalogueError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

FileSink::FileSink(const std::filesystem::path &path)
{
    do {
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) throw FileError(errno);
}

FileSink::~FileSink()
{
    if (m_fd >= 0) ::close(m_fd);
}

void FileSink::write(std::string_view bytes)
{
    if (m_fd < 0) throw FileError(EBADF);
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileError(errno);
        }
        // A write that stores nothing without an error means the device is full.
        if (written == 0) throw FileError(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void FileSink::close()
{
    if (m_fd < 0) return;
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is released even when close reports an error; retrying could close another.
    if (::close(fd) != 0 && errno != EINTR) throw FileError(errno);
}

BufferedWriter::BufferedWriter(OutputSink &sink, std::size_t capacity)
    : m_sink(sink),
      m_capacity(capacity > 0 ? capacity : 1),
      m_buffer(std::make_unique_for_overwrite<char[]>(m_capacity))
{
}

void BufferedWriter::write(std::string_view bytes)
{
    if (bytes.size() > m_capacity - m_used) {
        flush();
        if (bytes.size() >= m_capacity) {
            m_sink.write(bytes);
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, bytes.data(), bytes.size());
    m_used += bytes.size();
}

void BufferedWriter::flush()
{
    if (m_used == 0) return;
    const std::size_t used = m_used;
    // Held bytes count as handed over even when the sink fails, so that a later flush does not
    // write them a second time.
    m_used = 0;
    m_sink.write({m_buffer.get(), used});
}

void BufferedWriter::close()
{
    flush();
    m_sink.close();
}
