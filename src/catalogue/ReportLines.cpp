#include "catalogue/ReportLines.h"

#include "catalogue/FileBuffer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kavrion {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::uint32_t kMostDigits = 18;
// Longer texts are compared through their stored copy instead of an expected line of their own.
constexpr std::size_t kMostExpectedLength = 4096;
constexpr unsigned kQuoteChunkBits = 16;
constexpr std::uint64_t kQuoteChunkMask = (std::uint64_t{1} << kQuoteChunkBits) - 1;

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

// Appends part to out without letting out grow past maxLength bytes.
void appendUpTo(std::string &out, std::string_view part, std::size_t maxLength)
{
    if (out.size() < maxLength) out.append(part.substr(0, maxLength - out.size()));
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
    m_quoteChunks.clear();
    m_quoteCount = 0;
    m_sources.clear();
    m_joined.clear();
    m_joined.shrink_to_fit();
}

const char *ReportLines::store(std::string_view head, std::string_view tail)
{
    const std::size_t size = head.size() + tail.size();
    if (size == 0) return nullptr;
    if (size > kBlockSize / 4) {
        // A long line gets a block of its own, allocated once at its size.
        auto block = std::make_unique_for_overwrite<char[]>(size);
        std::memcpy(block.get(), head.data(), head.size());
        if (!tail.empty()) std::memcpy(block.get() + head.size(), tail.data(), tail.size());
        const char *text = block.get();
        // Kept in front of the current block, which stays the one being filled.
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
        return text;
    }
    if (m_blocks.empty() || m_blockSize - m_blockUsed < size) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        m_blockSize = kBlockSize;
        m_blockUsed = 0;
    }
    char *text = m_blocks.back().get() + m_blockUsed;
    if (!head.empty()) std::memcpy(text, head.data(), head.size());
    if (!tail.empty()) std::memcpy(text + head.size(), tail.data(), tail.size());
    m_blockUsed += size;
    return text;
}

std::string_view ReportLines::templateOf(const Entry &entry)
{
    return {entry.text, entry.quotes == kNoQuote ? entry.length : entry.headLength};
}

std::uint64_t ReportLines::numberOf(const Entry &entry)
{
    std::uint64_t number = 0;
    std::from_chars(entry.text + entry.numberAt, entry.text + entry.numberAt + entry.numberDigits, number);
    return number;
}

void ReportLines::expectNext(const Entry &entry, std::uint64_t number)
{
    const std::string_view text = templateOf(entry);
    m_hasExpected = text.size() <= kMostExpectedLength;
    if (!m_hasExpected) return;
    char buffer[24];
    const std::string_view digits = digitsOf(number, buffer);
    m_expected.assign(text.substr(0, entry.numberAt));
    m_expected += digits;
    m_expected += text.substr(entry.numberAt + entry.numberDigits);
    m_expectedNumberAt = entry.numberAt;
    m_expectedNumberEnd = entry.numberAt + digits.size();
}

// Adds one to the expected line's number, in place.
inline void ReportLines::advanceExpected()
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

// A plain line extends a plain entry; a quoting line extends a quoting entry with the same tail.
// Either way the line (or head) must be the entry's text with its number one higher.
bool ReportLines::extendsLast(std::string_view head, std::string_view tail, bool quoting)
{
    if (m_entries.empty()) return false;
    Entry &last = m_entries.back();
    if ((last.quotes != kNoQuote) != quoting) return false;
    if (quoting && std::string_view(last.text + last.headLength, last.length - last.headLength) != tail) return false;
    if (m_hasExpected) {
        if (head != m_expected) return false;
        advanceExpected();
        return true;
    }
    const std::string_view text = templateOf(last);
    if (last.numberDigits > 0) {
        const std::uint64_t next = numberOf(last) + countOf(m_entries.size() - 1);
        return isNumbered(text, last.numberAt, last.numberDigits, next, head);
    }
    // One line so far: the first byte that differs must lie in a number of the text.
    const auto mismatch = std::mismatch(text.begin(), text.end(), head.begin(), head.end());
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
    if (!isNumbered(text, at, digits, base + 1, head)) return false;
    last.numberAt = static_cast<std::uint32_t>(at);
    last.numberDigits = static_cast<std::uint32_t>(digits);
    expectNext(last, base + 2);
    return true;
}

void ReportLines::appendEntry(std::string_view head, std::string_view tail, bool quoting)
{
    m_entries.push_back({m_lineCount, store(head, tail), head.size() + tail.size(), quoting ? m_quoteCount : kNoQuote,
                         quoting ? static_cast<std::uint32_t>(head.size()) : 0, 0, 0});
    m_hasExpected = false;
}

inline bool ReportLines::isExpected(std::string_view head, std::string_view quoted, std::string_view tail) const
{
    if (!m_hasExpected || m_entries.back().quotes != kNoQuote) return false;
    // Called for every report line of a long run: one comparison for each part that has bytes.
    const char *expected = m_expected.data();
    if (head.size() + quoted.size() + tail.size() != m_expected.size()) return false;
    if (std::memcmp(expected, head.data(), head.size()) != 0) return false;
    expected += head.size();
    if (!quoted.empty() && std::memcmp(expected, quoted.data(), quoted.size()) != 0) return false;
    expected += quoted.size();
    return tail.empty() || std::memcmp(expected, tail.data(), tail.size()) == 0;
}

void ReportLines::append(std::string_view line)
{
    if (!extendsLast(line, {}, false)) appendEntry(line, {}, false);
    ++m_lineCount;
}

void ReportLines::append(std::string_view head, std::string_view quoted, std::string_view tail,
                         const std::shared_ptr<const FileBuffer> &source)
{
    if (isExpected(head, quoted, tail)) {
        // The next line of a run, such as the report of an empty line: nothing to put together.
        advanceExpected();
        ++m_lineCount;
        return;
    }
    const bool referable = !quoted.empty() && source && source->contains(quoted.data()) &&
                           source->contains(quoted.data() + quoted.size() - 1) && head.size() <= UINT32_MAX;
    if (!referable) {
        m_joined.assign(head);
        m_joined += quoted;
        m_joined += tail;
        append(m_joined);
        if (m_joined.capacity() > kBlockSize) {
            m_joined.clear();
            m_joined.shrink_to_fit();
        }
        return;
    }
    if (m_sources.empty() || m_sources.back() != source) m_sources.push_back(source);
    if (!extendsLast(head, tail, true)) appendEntry(head, tail, true);
    appendQuote(quoted);
    ++m_lineCount;
}

// True when the last entry counts lines before + N + after and its next line would be number.
bool ReportLines::continuesLast(std::string_view before, std::uint64_t number, std::string_view after) const
{
    if (m_entries.empty()) return false;
    const Entry &last = m_entries.back();
    if (last.quotes != kNoQuote || last.numberDigits == 0 || last.numberAt != before.size()) return false;
    const std::string_view text(last.text, last.length);
    return numberOf(last) + countOf(m_entries.size() - 1) == number && text.starts_with(before) &&
           text.size() == before.size() + last.numberDigits + after.size() && text.ends_with(after);
}

void ReportLines::appendNumbered(std::string_view before, std::uint64_t first, std::string_view after,
                                 std::uint64_t count)
{
    // Lines go one by one until the last entry counts them (the first two lines of a run make it
    // one); then the rest is counted at once.
    std::string line;
    char buffer[24];
    for (; count > 0; ++first, --count) {
        if (continuesLast(before, first, after)) {
            m_lineCount += count;
            const Entry &last = m_entries.back();
            expectNext(last, numberOf(last) + countOf(m_entries.size() - 1));
            return;
        }
        line.assign(before).append(digitsOf(first, buffer)).append(after);
        append(line);
    }
}

void ReportLines::appendQuote(std::string_view quoted)
{
    if ((m_quoteCount & kQuoteChunkMask) == 0) {
        m_quoteChunks.push_back(std::make_unique_for_overwrite<Quote[]>(kQuoteChunkMask + 1));
    }
    m_quoteChunks.back()[m_quoteCount & kQuoteChunkMask] = {quoted.data(), quoted.size()};
    ++m_quoteCount;
}

const ReportLines::Quote &ReportLines::quote(std::uint64_t index) const
{
    return m_quoteChunks[index >> kQuoteChunkBits][index & kQuoteChunkMask];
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
    std::size_t length = entry.length;
    if (entry.numberDigits > 0) {
        char buffer[24];
        length = length - entry.numberDigits + digitsOf(numberOf(entry) + (index - entry.first), buffer).size();
    }
    if (entry.quotes != kNoQuote) length += quote(entry.quotes + (index - entry.first)).length;
    return length;
}

std::string ReportLines::line(std::size_t index, std::size_t maxLength) const
{
    const Entry &entry = m_entries[entryOf(index)];
    const std::string_view text = templateOf(entry);
    std::string out;
    if (entry.numberDigits == 0 || index == entry.first) {
        appendUpTo(out, text, maxLength);
    } else {
        char buffer[24];
        appendUpTo(out, text.substr(0, entry.numberAt), maxLength);
        appendUpTo(out, digitsOf(numberOf(entry) + (index - entry.first), buffer), maxLength);
        appendUpTo(out, text.substr(entry.numberAt + entry.numberDigits), maxLength);
    }
    if (entry.quotes != kNoQuote) {
        const Quote &quoted = quote(entry.quotes + (index - entry.first));
        appendUpTo(out, {quoted.at, quoted.length}, maxLength);
        appendUpTo(out, {entry.text + entry.headLength, entry.length - entry.headLength}, maxLength);
    }
    return out;
}

}  // namespace kavrion
