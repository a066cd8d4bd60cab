#include "catalogue/LineReader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kCtrlZ = '\x1A';

// True when the byte at `pos` is the first byte of its line once lone CRs are dropped.
bool startsLine(std::string_view bytes, std::size_t pos)
{
    while (pos > 0 && bytes[pos - 1] == '\r') --pos;
    return pos == 0 || bytes[pos - 1] == '\n';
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

bool LineReader::next(std::string_view &line, Tabs &tabs)
{
    if (m_rest.empty()) return false;
    const char *const begin = m_rest.data();
    const char *const end = begin + m_rest.size();
    const char *q = begin;
    const char *lf = nullptr;
    std::size_t crs = 0;
    tabs.count = 0;

#if defined(__SSE2__)
    // Sixteen bytes at a time: the tabs, CRs and the LF of the line in one pass.
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nl = _mm_set1_epi8('\n');
    while (end - q >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
        unsigned t = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)));
        unsigned r = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const unsigned n = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)));
        if (n) {
            const unsigned before = (n & (0u - n)) - 1;
            t &= before;
            r &= before;
            lf = q + __builtin_ctz(n);
        }
        for (; r; r &= r - 1) ++crs;
        for (; t && tabs.count < Tabs::kMax; t &= t - 1) {
            tabs.at[tabs.count++] = static_cast<std::size_t>(q - begin) + static_cast<std::size_t>(__builtin_ctz(t));
        }
        if (lf) break;
        q += 16;
    }
#endif
    if (!lf) {
        for (; q < end; ++q) {
            const char c = *q;
            if (c == '\n') {
                lf = q;
                break;
            }
            if (c == '\r') {
                ++crs;
            } else if (c == '\t' && tabs.count < Tabs::kMax) {
                tabs.at[tabs.count++] = static_cast<std::size_t>(q - begin);
            }
        }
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

std::size_t LineReader::countLines(std::string_view bytes)
{
    // Every LF ends a line, and a last line without one counts too.
    const std::string_view text = readable(bytes);
    if (text.empty()) return 0;
    const char *p = text.data();
    const char *const end = p + text.size();
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        // Byte counters take at most 255 blocks before they are summed.
        __m128i counters = _mm_setzero_si128();
        const std::size_t blocks = std::min<std::size_t>(static_cast<std::size_t>(end - p) / 16, 255);
        for (std::size_t b = 0; b < blocks; ++b, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(v, nl));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; p < end; ++p) count += *p == '\n';
    return count + (text.back() != '\n' ? 1 : 0);
}
