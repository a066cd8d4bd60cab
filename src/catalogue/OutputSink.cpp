#include "catalogue/OutputSink.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/Cp1252.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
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

std::string displayName(const fs::path &path)
{
    return Cp1252::fromUtf8(path.filename().native());
}

std::string notAFileMessage(const fs::path &path, mode_t mode)
{
    const std::string_view kind = S_ISFIFO(mode)                   ? "un tube nommé"_cp1252
                                  : S_ISSOCK(mode)                 ? "une socket"_cp1252
                                  : S_ISCHR(mode) || S_ISBLK(mode) ? "un périphérique"_cp1252
                                                                   : "un objet spécial"_cp1252;
    return std::string("Impossible d'enregistrer dans ") + displayName(path) + " : c'est " + std::string(kind) +
           ", pas un fichier. Choisissez un autre nom";
}

std::string guardedMessage(const fs::path &path, const GuardedFile &file)
{
    const std::string name = displayName(path);
    const std::string what = name == file.name ? std::string("un fichier du catalogue chargé"_cp1252)
                                               : "le fichier " + file.name + std::string(" du catalogue chargé"_cp1252);
    return "Impossible d'enregistrer dans " + name + " : c'est " + what + ". Choisissez un autre nom";
}

std::string randomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(8, ' ');
    for (char &c : suffix) c = kLetters[pick(generator)];
    return suffix;
}

void closeQuietly(int fd)
{
    if (fd >= 0) ::close(fd);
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
        if (!S_ISREG(existing.st_mode)) throw SaveTargetError(notAFileMessage(path, existing.st_mode));
        for (const GuardedFile &file : guarded) {
            if (file.identity == FileIdentity{existing.st_dev, existing.st_ino}) {
                throw SaveTargetError(guardedMessage(path, file));
            }
        }
        // A file the user may not write to stays as it is, although its folder would let it be
        // replaced.
        if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) throw FileError(errno);
    }

    // Beside the target, so that the final rename stays within one file system and is atomic.
    const fs::path folder = m_target.has_parent_path() ? m_target.parent_path() : fs::path(".");
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_temporary = folder / (".kavriontdm-" + randomSuffix() + ".tmp");
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (m_fd >= 0) break;
        if ((errno == EEXIST && attempt < 100) || errno == EINTR) continue;
        const int error = errno;
        m_temporary.clear();
        throw FileError(error);
    }
    if (replacing) {
        // Only the superuser may give the file another owner, and a user only a group of their
        // own; where that fails, the replaced file belongs to the user who saved it.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(m_fd, existing.st_uid, existing.st_gid);
        }
        if (::fchmod(m_fd, existing.st_mode & 0777) != 0) {
            const int error = errno;
            closeQuietly(m_fd);
            m_fd = -1;
            ::unlink(m_temporary.c_str());
            m_temporary.clear();
            throw FileError(error);
        }
    }
}

FileSink::~FileSink()
{
    closeQuietly(m_fd);
    if (!m_placed && !m_temporary.empty()) ::unlink(m_temporary.c_str());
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
    if (m_placed) return;
    if (m_fd < 0) throw FileError(EBADF);
    // Some file systems report a full disk only when the data reaches it.
    int synced;
    do {
        synced = ::fsync(m_fd);
    } while (synced != 0 && errno == EINTR);
    if (synced != 0) throw FileError(errno);
    const int fd = m_fd;
    m_fd = -1;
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

}  // namespace kavrion
