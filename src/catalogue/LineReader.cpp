#include "catalogue/LineReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace kavrion {

#endif

namespace {

constexpr char kCtrlZ = '\x1A';

// True when the byte at `pos` is the first byte of its line once lone CRs are dropped.
bool startsLine(std::string_view bytes, std::size_t pos)
{
    while (pos > 0 && bytes[pos - 1] == '\r') --pos;
    return pos == 0 || bytes[pos - 1] == '\n';
}

// Lines of bytes that hold no Ctrl-Z line.
std::size_t countReadableLines(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) count += c == '\n';
    return count + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace

LineReader::LineReader(std::string_view bytes) : m_rest(readable(bytes)) {}

std::string_view LineReader::readable(std::string_view bytes)
{
    std::size_t from = 0;
    while (from < bytes.size()) {
        const void *hit = std::memchr(bytes.data() + from, kCtrlZ, bytes.size() - from);
        if (!hit) break;
        const auto pos = static_cast<std::size_t>(static_cast<const char *>(hit) - bytes.data());
        if (startsLine(bytes, pos)) {
            // The Ctrl-Z line ends the file; lone CRs in front of it belonged to no line.
            std::size_t end = pos;
            while (end > 0 && bytes[end - 1] == '\r') --end;
            return bytes.substr(0, end);
        }
        from = pos + 1;
    }
    return bytes;
}

bool LineReader::next(std::string_view &line)
{
    if (m_rest.empty()) return false;
    const char *begin = m_rest.data();
    const void *lf = std::memchr(begin, '\n', m_rest.size());
    std::size_t length;
    if (lf) {
        length = static_cast<std::size_t>(static_cast<const char *>(lf) - begin);
        m_rest.remove_prefix(length + 1);
    } else {
        length = m_rest.size();
        m_rest = {};
    }
    std::string_view raw(begin, length);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find('\r') == std::string_view::npos) {
        line = raw;
        return true;
    }
    m_scratch.clear();
    for (char c : raw) {
        if (c != '\r') m_scratch.push_back(c);
    }
    line = m_scratch;
    return true;
}

namespace {

#if defined(__SSE2__)
inline std::uint64_t marks16(__m128i v, __m128i c)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)));
}
#endif

}  // namespace

void LineReader::scanBlock(const char *block)
{
    const char *const end = m_rest.data() + m_rest.size();
    // The last block of the text is copied so that nothing past the end is read.
    alignas(16) char tail[64];
    const char *p = block;
    if (end - block < 64) {
        std::memset(tail, 0, sizeof tail);
        std::memcpy(tail, block, static_cast<std::size_t>(end - block));
        p = tail;
    }
    m_block = block;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nl = _mm_set1_epi8('\n');
    std::uint64_t t = 0, r = 0, n = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + std::ptrdiff_t{16} * i));
        t |= marks16(v, tab) << (16 * i);
        r |= marks16(v, cr) << (16 * i);
        n |= marks16(v, nl) << (16 * i);
    }
    m_tabBits = t;
    m_crBits = r;
    m_lfBits = n;
#else
    m_tabBits = m_crBits = m_lfBits = 0;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '\t') m_tabBits |= bit;
        if (p[i] == '\r') m_crBits |= bit;
        if (p[i] == '\n') m_lfBits |= bit;
    }
#endif
}

bool LineReader::next(std::string_view &line, Tabs &tabs)
{
    if (m_rest.empty()) return false;
    const char *const begin = m_rest.data();
    const char *const end = begin + m_rest.size();
    tabs.count = 0;
    std::size_t crs = 0;
    const char *lf = nullptr;

    // Lines are found from bit masks of 64-byte blocks, so that a line costs a few bit operations
    // rather than a test per byte.
    if (!(m_block && begin >= m_block && begin < m_block + 64)) scanBlock(begin);
    const char *block = m_block;
    std::uint64_t keep = ~std::uint64_t{0} << (begin - block);
    for (;;) {
        std::uint64_t t = m_tabBits & keep;
        std::uint64_t r = m_crBits & keep;
        const std::uint64_t n = m_lfBits & keep;
        if (n) {
            const int at = __builtin_ctzll(n);
            const std::uint64_t before = (std::uint64_t{1} << at) - 1;
            t &= before;
            r &= before;
            lf = block + at;
        }
        for (; r; r &= r - 1) ++crs;
        const std::size_t offset = static_cast<std::size_t>(block - begin);
        for (; t && tabs.count < Tabs::kMax; t &= t - 1) {
            tabs.at[tabs.count++] = offset + static_cast<std::size_t>(__builtin_ctzll(t));
        }
        if (lf) break;
        block += 64;
        if (block >= end) break;
        scanBlock(block);
        keep = ~std::uint64_t{0};
    }

    const char *const lineEnd = lf ? lf : end;
    m_rest = lf ? std::string_view(lf + 1, static_cast<std::size_t>(end - lf - 1)) : std::string_view{};
    std::string_view raw(begin, static_cast<std::size_t>(lineEnd - begin));
    if (crs == 0) {
        line = raw;
        return true;
    }
    if (crs == 1 && raw.back() == '\r') {
        line = raw.substr(0, raw.size() - 1);
        return true;
    }
    // Lone CRs move the tabs: strip them, then find the tabs again.
    if (raw.back() == '\r') raw.remove_suffix(1);
    m_scratch.clear();
    tabs.count = 0;
    for (char c : raw) {
        if (c == '\r') continue;
        if (c == '\t' && tabs.count < Tabs::kMax) tabs.at[tabs.count++] = m_scratch.size();
        m_scratch.push_back(c);
    }
    line = m_scratch;
    return true;
}

std::size_t LineReader::skipEmptyLines(std::size_t most)
{
    // The block marks stay valid: they describe the bytes, wherever the next line starts.
    const char *p = m_rest.data();
    const char *const end = p + m_rest.size();
    std::size_t count = 0;
    while (count < most && p < end) {
        if (*p == '\n') {
            ++p;
        } else if (*p == '\r' && end - p >= 2 && p[1] == '\n') {
            p += 2;
        } else {
            break;
        }
        ++count;
    }
    m_rest = std::string_view(p, static_cast<std::size_t>(end - p));
    return count;
}

std::size_t LineReader::countLines(std::string_view bytes)
{
    std::string_view text;
    return countLines(bytes, text);
}

std::size_t LineReader::countLines(std::string_view bytes, std::string_view &readableText)
{
    // Every LF ends a line, and a last line without one counts too. A Ctrl-Z anywhere sends the
    // count through readable(); without one the bytes are read once.
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    __m128i seenCtrlZ = _mm_setzero_si128();
    while (end - p >= 16) {
        // Byte counters take at most 255 blocks before they are summed.
        __m128i counters = _mm_setzero_si128();
        const std::size_t blocks = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 16, 255);
        for (std::size_t b = 0; b < blocks; ++b, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(v, nl));
            seenCtrlZ = _mm_or_si128(seenCtrlZ, _mm_cmpeq_epi8(v, ctrlZ));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
    if (_mm_movemask_epi8(seenCtrlZ) != 0) {
        readableText = readable(bytes);
        return countReadableLines(readableText);
    }
#endif
    for (; p < end; ++p) {
        if (*p == kCtrlZ) {
            readableText = readable(bytes);
            return countReadableLines(readableText);
        }
        count += *p == '\n';
    }
    readableText = bytes;
    return count + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

}  // namespace kavrion
