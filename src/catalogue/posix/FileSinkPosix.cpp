#include "catalogue/OutputSink.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/SaveRefusal.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrion {

namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;

// Follows symbolic links from the path to the name they end at, which need not exist yet (a
// link to a file still to be made names it, as opening through the link would).
fs::path endOfLinks(fs::path path)
{
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            // A missing file is a new one; a missing folder is reported when the file is made.
            if (errno == ENOENT) return path;
            throw FileError(errno);
        }
        if (!S_ISLNK(info.st_mode)) return path;
        if (links == kMostLinks) throw FileError(ELOOP);
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
            if (n < 0) throw FileError(errno);
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                break;
            }
            target.resize(target.size() * 2);
        }
        const fs::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

NotAFile kindOf(mode_t mode)
{
    return S_ISFIFO(mode)                   ? NotAFile::Pipe
           : S_ISSOCK(mode)                 ? NotAFile::Socket
           : S_ISCHR(mode) || S_ISBLK(mode) ? NotAFile::Device
                                            : NotAFile::Other;
}

void closeQuietly(std::intptr_t fd)
{
    if (fd >= 0) ::close(static_cast<int>(fd));
}

}  // namespace

FileSink::FileSink(const fs::path &path, std::span<const GuardedFile> guarded)
{
    m_target = endOfLinks(path);

    struct stat existing {};
    const bool replacing = ::stat(m_target.c_str(), &existing) == 0;
    if (!replacing && errno != ENOENT) throw FileError(errno);
    if (replacing) {
        if (S_ISDIR(existing.st_mode)) throw FileError(EISDIR);
        // Opening a FIFO would wait for a reader, and a device or a socket holds no file.
        if (!S_ISREG(existing.st_mode)) throw SaveTargetError(notAFileMessage(path, kindOf(existing.st_mode)));
        const FileIdentity identity{static_cast<std::uint64_t>(existing.st_dev),
                                    static_cast<std::uint64_t>(existing.st_ino)};
        if (const GuardedFile *file = guardedAmong(identity, guarded)) {
            throw SaveTargetError(guardedMessage(path, *file));
        }
        // A file the user may not write to stays as it is, although its folder would let it be
        // replaced.
        if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) throw FileError(errno);
    }

    for (int attempt = 0; m_file < 0; ++attempt) {
        m_temporary = temporaryNameBeside(m_target);
        m_file = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (m_file >= 0) break;
        if ((errno == EEXIST && attempt < 100) || errno == EINTR) continue;
        const int error = errno;
        m_temporary.clear();
        throw FileError(error);
    }
    const int fd = static_cast<int>(m_file);
    if (replacing) {
        // Only the superuser may give the file another owner, and a user only a group of their
        // own; where that fails, the replaced file belongs to the user who saved it.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        }
        if (::fchmod(fd, existing.st_mode & 0777) != 0) {
            const int error = errno;
            closeQuietly(m_file);
            m_file = -1;
            ::unlink(m_temporary.c_str());
            m_temporary.clear();
            throw FileError(error);
        }
    }
}

FileSink::~FileSink()
{
    closeQuietly(m_file);
    if (!m_placed && !m_temporary.empty()) ::unlink(m_temporary.c_str());
}

void FileSink::write(std::string_view bytes)
{
    if (m_file < 0) throw FileError(EBADF);
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(m_file), bytes.data(), bytes.size());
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
    if (m_placed) return;
    if (m_file < 0) throw FileError(EBADF);
    const int fd = static_cast<int>(m_file);
    // Some file systems report a full disk only when the data reaches it.
    int synced;
    do {
        synced = ::fsync(fd);
    } while (synced != 0 && errno == EINTR);
    if (synced != 0) throw FileError(errno);
    m_file = -1;
    // The descriptor is released even when close reports an error; retrying could close another.
    if (::close(fd) != 0 && errno != EINTR) throw FileError(errno);
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) throw FileError(errno);
    m_placed = true;
    // The new name reaches the disk with the folder; the file is in place whatever this reports.
    const int folder =
        ::open(m_target.has_parent_path() ? m_target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace kavrion
