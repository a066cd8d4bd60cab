#pragma once

#include "catalogue/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

// Where a writer's bytes end up: a file, or memory for tests and fuzzing.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Takes every byte or throws; a failed write may have stored part of the bytes.
    virtual void write(std::string_view bytes) = 0;
    // Ends the output; errors that the system only reports at the end are raised here.
    virtual void close() {}
};

// A file written without any conversion, and only ever replaced whole: the bytes go to a new file
// beside the target, which takes the target's place once every byte is on the disk. Until then,
// and after any failure, the file of that name is as it was, and the file beside it is removed.
//
// A symbolic link is followed: the file it leads to is replaced and the link stays. A replaced
// file keeps its permissions (on Windows its attributes, such as hidden); a new one gets those of
// any new file (0666 less the umask). A file that may not be written (read-only on Windows), or a
// folder that may not be written, is "File access denied": the file is never rewritten in place,
// where a failure would lose it. On Windows a file that another program holds open without
// letting it be replaced is "File in use by another program", and stays as it was.
//
// Failures of the file system throw FileError with the system's error number. A target that is
// not a regular file (a FIFO, a device, a name Windows keeps for a device such as NUL or COM1),
// or that is one of the guarded files (whatever its name), throws SaveTargetError before
// anything is created; a folder is refused as access is.
class FileSink : public OutputSink {
public:
    explicit FileSink(const std::filesystem::path &path, std::span<const GuardedFile> guarded = {});
    ~FileSink() override;
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void write(std::string_view bytes) override;
    // Puts the bytes on the disk, then the file in the target's place.
    void close() override;

private:
    // The file being written: a descriptor on POSIX systems, a handle on Windows.
    std::intptr_t m_file = -1;
    // The file replaced: the end of the chain of links that the path may start.
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    bool m_placed = false;
};

// Collects the bytes in memory.
class MemorySink : public OutputSink {
public:
    void write(std::string_view bytes) override { m_bytes.append(bytes); }
    const std::string &bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Gathers small writes into large ones, so that a file of ten million lines costs a few hundred
// system calls. Holds at most its capacity in memory.
class BufferedWriter {
public:
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 20;

    explicit BufferedWriter(OutputSink &sink, std::size_t capacity = kDefaultCapacity);
    // Whatever is still held is dropped: after a failure nothing more reaches the sink.
    ~BufferedWriter() = default;
    BufferedWriter(const BufferedWriter &) = delete;
    BufferedWriter &operator=(const BufferedWriter &) = delete;

    void write(std::string_view bytes);
    // Hands the held bytes to the sink.
    void flush();
    // Flushes, then closes the sink.
    void close();

private:
    OutputSink &m_sink;
    std::size_t m_capacity;
    // Left uninitialised: a short export touches only the pages it fills.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};

}  // namespace kavrion
