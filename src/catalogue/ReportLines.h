#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

class FileBuffer;

// The lines of a load report, every byte of them, in little memory. Texts are packed into large
// blocks (a line longer than a block gets one of its own, so that no line is ever copied to grow
// a buffer), and a line that repeats the previous one with a number one higher ("... à la ligne
// 7 ...", then 8) is counted, not stored: ten million empty article lines take a few bytes.
//
// A line that quotes bytes of a file the loader read (an error line quoting its article line)
// keeps a reference to them, and the file's buffer with it, instead of a copy; a run of such
// lines whose head counts up and whose tail repeats costs its quotes' references only.
class ReportLines {
public:
    void clear();
    void append(std::string_view line);
    // The line head + quoted + tail. The quoted bytes are referred to when they lie in source.
    void append(std::string_view head, std::string_view quoted, std::string_view tail,
                const std::shared_ptr<const FileBuffer> &source);

    // count lines before + N + after, N running from first up by one.
    void appendNumbered(std::string_view before, std::uint64_t first, std::string_view after, std::uint64_t count);

    std::size_t size() const { return m_lineCount; }
    bool empty() const { return m_lineCount == 0; }
    std::size_t length(std::size_t index) const;
    // The line, or its first maxLength bytes.
    std::string line(std::size_t index, std::size_t maxLength = std::string::npos) const;

private:
    static constexpr std::uint64_t kNoQuote = ~std::uint64_t{0};

    // Lines first .. first + count - 1 of the report: the text, then copies of it whose number
    // at numberAt (numberDigits digits) is one higher each time. A quoting entry's text is its
    // head (where the number is) and its tail; line first + k quotes quotes[quotes + k].
    struct Entry {
        std::uint64_t first;
        const char *text;
        std::uint64_t length;
        std::uint64_t quotes;
        std::uint32_t headLength;
        std::uint32_t numberAt;
        std::uint32_t numberDigits;  // 0 while the entry holds one line
    };
    struct Quote {
        const char *at;
        std::uint64_t length;
    };

    static std::uint64_t numberOf(const Entry &entry);
    static std::string_view templateOf(const Entry &entry);

    std::size_t entryOf(std::size_t index) const;
    std::size_t countOf(std::size_t entry) const;
    bool extendsLast(std::string_view head, std::string_view tail, bool quoting);
    void appendEntry(std::string_view head, std::string_view tail, bool quoting);
    const char *store(std::string_view head, std::string_view tail = {});
    void expectNext(const Entry &entry, std::uint64_t number);
    void advanceExpected();
    bool continuesLast(std::string_view before, std::uint64_t number, std::string_view after) const;
    bool isExpected(std::string_view head, std::string_view quoted, std::string_view tail) const;
    void appendQuote(std::string_view quoted);
    const Quote &quote(std::uint64_t index) const;

    // The one line (or head) that would extend the last entry, kept while that entry counts
    // numbered copies of a short text: a run of repeated lines then costs one comparison a line.
    std::string m_expected;
    std::size_t m_expectedNumberAt = 0;
    std::size_t m_expectedNumberEnd = 0;
    bool m_hasExpected = false;

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockUsed = 0;
    std::size_t m_blockSize = 0;
    std::size_t m_lineCount = 0;

    // Quotes in fixed chunks, so that a million of them never move; the buffers they lie in.
    std::vector<std::unique_ptr<Quote[]>> m_quoteChunks;
    std::uint64_t m_quoteCount = 0;
    std::vector<std::shared_ptr<const FileBuffer>> m_sources;
    std::string m_joined;  // a quoting line that cannot refer to its quote, put together
};

}  // namespace kavrion
