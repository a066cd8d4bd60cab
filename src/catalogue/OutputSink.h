#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a writer's bytes end up: a file, or memory for tests and fuzzing.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Takes every byte or throws; a failed write may have stored part of the bytes.
    virtual void write(std::string_view bytes) = 0;
    // Ends the output; errors that the system only reports at the end are raised here.
    virtual void close() {}
};

// A file created (or emptied) when the sink is made, written without any conversion.
// Every failure throws FileError with the system's error number; what was written stays.
class FileSink : public OutputSink {
public:
    explicit FileSink(const std::filesystem::path &path);
    ~FileSink() override;
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void write(std::string_view bytes) override;
    void close() override;

private:
    int m_fd = -1;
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
