#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

// The lines of a load report, every byte of them, in little memory. Texts are packed into large
// blocks (a line longer than a block gets one of its own, so that no line is ever copied to grow
// a buffer), and a line that repeats the previous one with a number one higher ("... à la ligne
// 7 ...", then 8) is counted, not stored: ten million empty article lines take a few bytes.
class ReportLines {
public:
    void clear();
    void append(std::string_view line);

    std::size_t size() const { return m_lineCount; }
    bool empty() const { return m_lineCount == 0; }
    std::size_t length(std::size_t index) const;
    // The line, or its first maxLength bytes.
    std::string line(std::size_t index, std::size_t maxLength = std::string::npos) const;

private:
    // Lines first .. first + count - 1 of the report: the text, then copies of it whose number
    // at numberAt (numberDigits digits) is one higher each time.
    struct Entry {
        std::uint64_t first;
        std::uint64_t length;
        const char *text;
        std::uint32_t numberAt;
        std::uint32_t numberDigits;  // 0 while the entry holds one line
    };

    static std::uint64_t numberOf(const Entry &entry);

    std::size_t entryOf(std::size_t index) const;
    std::size_t countOf(std::size_t entry) const;
    bool extendsLast(std::string_view line);
    const char *store(std::string_view line);
    void expectNext(const Entry &entry, std::uint64_t number);
    void advanceExpected();

    // The one line that would extend the last entry, kept while that entry counts numbered copies
    // of a short text: a run of repeated lines then costs one comparison a line.
    std::string m_expected;
    std::size_t m_expectedNumberAt = 0;
    std::size_t m_expectedNumberEnd = 0;
    bool m_hasExpected = false;

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockUsed = 0;
    std::size_t m_blockSize = 0;
    std::size_t m_lineCount = 0;
};

}  // namespace kavrion
