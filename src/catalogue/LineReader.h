#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion {

// Lines of an input file held in memory.
//
// A line ends with LF or CR LF; a CR that is not followed by LF is dropped and does not end the
// line; the last line needs no line end. A line that starts with Ctrl-Z ends the file; a Ctrl-Z
// anywhere else is an ordinary byte.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);
    // Over bytes that readable() has already cut, which saves a pass over a large file.
    struct AlreadyReadable {};
    LineReader(std::string_view text, AlreadyReadable) : m_rest(text) {}

    // The next line, without its line end. The view stays valid until the next call; it points
    // into the file's bytes unless the line held a lone CR.
    bool next(std::string_view &line);

    // The positions in a line of its first tabs, found in the same pass as the line end.
    struct Tabs {
        static constexpr std::size_t kMax = 9;
        std::size_t count = 0;  // tabs in the line, counted up to kMax
        std::size_t at[kMax];
    };
    // The next line as next() gives it, with its tabs.
    bool next(std::string_view &line, Tabs &tabs);

    // Passes over up to most lines that are empty as next() gives them (a bare LF or CR LF) and
    // says how many it passed; next() then reads the line after them.
    std::size_t skipEmptyLines(std::size_t most);

    // The number of lines, read the same way, without keeping any of them.
    static std::size_t countLines(std::string_view bytes);
    // The same, giving also readable(bytes) from the same pass.
    static std::size_t countLines(std::string_view bytes, std::string_view &readableText);

    // The bytes in front of the first line that starts with Ctrl-Z.
    static std::string_view readable(std::string_view bytes);

private:
    void scanBlock(const char *block);

    std::string_view m_rest;
    std::string m_scratch;

    // Marks of the 64 bytes from m_block on, one bit per byte; bits past the end are clear.
    const char *m_block = nullptr;
    std::uint64_t m_tabBits = 0, m_lfBits = 0, m_crBits = 0;
};

}  // namespace kavrion
