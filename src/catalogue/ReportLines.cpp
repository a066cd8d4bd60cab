#include "catalogue/ReportLines.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kavrion {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::uint32_t kMostDigits = 18;
// Longer texts are compared through their stored copy instead of an expected line of their own.
constexpr std::size_t kMostExpectedLength = 4096;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal text of a number, without leading zeros.
std::string_view digitsOf(std::uint64_t value, char (&out)[24])
{
    const auto result = std::to_chars(out, out + sizeof out, value);
    return {out, static_cast<std::size_t>(result.ptr - out)};
}

// True when line is text with the number at [at, at + digits) replaced by number.
bool isNumbered(std::string_view text, std::size_t at, std::size_t digits, std::uint64_t number, std::string_view line)
{
    char buffer[24];
    const std::string_view shown = digitsOf(number, buffer);
    if (line.size() != text.size() - digits + shown.size()) return false;
    return line.compare(0, at, text.substr(0, at)) == 0 && line.compare(at, shown.size(), shown) == 0 &&
           line.compare(at + shown.size(), std::string_view::npos, text.substr(at + digits)) == 0;
}

}  // namespace

void ReportLines::clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_blocks.clear();
    m_blockUsed = 0;
    m_blockSize = 0;
    m_lineCount = 0;
    m_expected.clear();
    m_expected.shrink_to_fit();
    m_hasExpected = false;
}

const char *ReportLines::store(std::string_view line)
{
    if (line.empty()) return nullptr;
    if (line.size() > kBlockSize / 4) {
        // A long line gets a block of its own, allocated once at its size.
        auto block = std::make_unique_for_overwrite<char[]>(line.size());
        std::memcpy(block.get(), line.data(), line.size());
        const char *text = block.get();
        // Kept in front of the current block, which stays the one being filled.
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
        return text;
    }
    if (m_blocks.empty() || m_blockSize - m_blockUsed < line.size()) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        m_blockSize = kBlockSize;
        m_blockUsed = 0;
    }
    char *text = m_blocks.back().get() + m_blockUsed;
    std::memcpy(text, line.data(), line.size());
    m_blockUsed += line.size();
    return text;
}

std::uint64_t ReportLines::numberOf(const Entry &entry)
{
    std::uint64_t number = 0;
    std::from_chars(entry.text + entry.numberAt, entry.text + entry.numberAt + entry.numberDigits, number);
    return number;
}

void ReportLines::expectNext(const Entry &entry, std::uint64_t number)
{
    m_hasExpected = entry.length <= kMostExpectedLength;
    if (!m_hasExpected) return;
    char buffer[24];
    const std::string_view text(entry.text, entry.length);
    const std::string_view digits = digitsOf(number, buffer);
    m_expected.assign(text.substr(0, entry.numberAt));
    m_expected += digits;
    m_expected += text.substr(entry.numberAt + entry.numberDigits);
    m_expectedNumberAt = entry.numberAt;
    m_expectedNumberEnd = entry.numberAt + digits.size();
}

// Adds one to the expected line's number, in place.
void ReportLines::advanceExpected()
{
    std::size_t at = m_expectedNumberEnd;
    while (at > m_expectedNumberAt) {
        char &digit = m_expected[--at];
        if (digit != '9') {
            ++digit;
            return;
        }
        digit = '0';
    }
    m_expected.insert(m_expected.begin() + static_cast<std::ptrdiff_t>(m_expectedNumberAt), '1');
    ++m_expectedNumberEnd;
}

bool ReportLines::extendsLast(std::string_view line)
{
    if (m_entries.empty()) return false;
    Entry &last = m_entries.back();
    if (m_hasExpected) {
        if (line != m_expected) return false;
        advanceExpected();
        return true;
    }
    const std::string_view text(last.text, last.length);
    if (last.numberDigits > 0) {
        const std::uint64_t next = numberOf(last) + countOf(m_entries.size() - 1);
        return isNumbered(text, last.numberAt, last.numberDigits, next, line);
    }
    // One line so far: the first byte that differs must lie in a number of the text.
    const auto mismatch = std::mismatch(text.begin(), text.end(), line.begin(), line.end());
    std::size_t at = static_cast<std::size_t>(mismatch.first - text.begin());
    if (at == text.size() || !isDigit(text[at])) {
        if (at == 0 || !isDigit(text[at - 1])) return false;
    }
    while (at > 0 && isDigit(text[at - 1])) --at;
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    const std::size_t digits = end - at;
    if (digits == 0 || digits > kMostDigits || (digits > 1 && text[at] == '0') || at > UINT32_MAX) return false;
    std::uint64_t base = 0;
    std::from_chars(text.data() + at, text.data() + end, base);
    if (!isNumbered(text, at, digits, base + 1, line)) return false;
    last.numberAt = static_cast<std::uint32_t>(at);
    last.numberDigits = static_cast<std::uint32_t>(digits);
    expectNext(last, base + 2);
    return true;
}

void ReportLines::append(std::string_view line)
{
    if (!extendsLast(line)) {
        m_entries.push_back({m_lineCount, line.size(), store(line), 0, 0});
        m_hasExpected = false;
    }
    ++m_lineCount;
}

std::size_t ReportLines::entryOf(std::size_t index) const
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), index,
                                        [](std::size_t i, const Entry &e) { return i < e.first; });
    return static_cast<std::size_t>(after - m_entries.begin()) - 1;
}

std::size_t ReportLines::countOf(std::size_t entry) const
{
    const std::uint64_t end = entry + 1 < m_entries.size() ? m_entries[entry + 1].first : m_lineCount;
    return static_cast<std::size_t>(end - m_entries[entry].first);
}

std::size_t ReportLines::length(std::size_t index) const
{
    const Entry &entry = m_entries[entryOf(index)];
    if (entry.numberDigits == 0) return entry.length;
    char buffer[24];
    return entry.length - entry.numberDigits + digitsOf(numberOf(entry) + (index - entry.first), buffer).size();
}

std::string ReportLines::line(std::size_t index, std::size_t maxLength) const
{
    const Entry &entry = m_entries[entryOf(index)];
    const std::string_view text(entry.text, entry.length);
    if (entry.numberDigits == 0 || index == entry.first) return std::string(text.substr(0, maxLength));
    char buffer[24];
    std::string out(text.substr(0, entry.numberAt));
    out += digitsOf(numberOf(entry) + (index - entry.first), buffer);
    out += text.substr(entry.numberAt + entry.numberDigits);
    if (out.size() > maxLength) out.resize(maxLength);
    return out;
}

}  // namespace kavrion
