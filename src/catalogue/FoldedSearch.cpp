#include "catalogue/FoldedSearch.h"

#include "catalogue/Cp1252.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace FoldedSearch {
namespace {

struct Tables {
    std::array<unsigned char, 256> ascii{};
    std::array<unsigned char, 256> upper{};
    Tables()
    {
        for (unsigned b = 0; b < 256; ++b) {
            ascii[b] = Cp1252::toUpperAscii(static_cast<unsigned char>(b));
            upper[b] = Cp1252::toUpper(static_cast<unsigned char>(b));
        }
    }
};

const Tables &tables()
{
    static const Tables instance;
    return instance;
}

bool sameFolded(const std::array<unsigned char, 256> &fold, const char *text,
                std::string_view upperNeedle)
{
    for (std::size_t i = 0; i < upperNeedle.size(); ++i) {
        if (fold[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(upperNeedle[i])) {
            return false;
        }
    }
    return true;
}

unsigned char otherCase(unsigned char upper)
{
    return (upper >= 'A' && upper <= 'Z') ? static_cast<unsigned char>(upper + ('a' - 'A')) : upper;
}

}  // namespace

bool equalsAscii(std::string_view text, std::string_view upperNeedle)
{
    return text.size() == upperNeedle.size() &&
           sameFolded(tables().ascii, text.data(), upperNeedle);
}

bool startsWithAscii(std::string_view text, std::string_view upperNeedle)
{
    return text.size() >= upperNeedle.size() &&
           sameFolded(tables().ascii, text.data(), upperNeedle);
}

bool endsWithAscii(std::string_view text, std::string_view upperNeedle)
{
    return text.size() >= upperNeedle.size() &&
           sameFolded(tables().ascii, text.data() + (text.size() - upperNeedle.size()), upperNeedle);
}

bool equalsUpper(std::string_view text, std::string_view upperNeedle)
{
    return text.size() == upperNeedle.size() &&
           sameFolded(tables().upper, text.data(), upperNeedle);
}

std::string toUpper(std::string_view text)
{
    std::string out(text);
    for (char &c : out) c = static_cast<char>(tables().upper[static_cast<unsigned char>(c)]);
    return out;
}

Finder::Finder(std::string_view upperNeedle) : m_needle(upperNeedle)
{
    const std::size_t m = m_needle.size();
    m_skip.fill(m);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        const auto upper = static_cast<unsigned char>(m_needle[i]);
        m_skip[upper] = m - 1 - i;
        m_skip[otherCase(upper)] = m - 1 - i;
    }
    if (m > 0) {
        m_first = static_cast<unsigned char>(m_needle[0]);
        m_firstOther = otherCase(m_first);
    }
}

std::size_t Finder::find(std::string_view text, std::size_t from) const
{
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t m = m_needle.size();
    const std::size_t n = text.size();
    if (from > n || n - from < m) return npos;
    if (m == 0) return from;
    const char *base = text.data();
    if (m == 1) {
        const std::size_t rest = n - from;
        const void *hit = std::memchr(base + from, m_first, rest);
        std::size_t best = hit ? static_cast<const char *>(hit) - base : npos;
        if (m_firstOther != m_first) {
            // Only the part before the first hit can hold an earlier one.
            const std::size_t span = (best == npos ? n : best) - from;
            if (const void *other = std::memchr(base + from, m_firstOther, span)) {
                best = static_cast<const char *>(other) - base;
            }
        }
        return best;
    }
    const auto &fold = tables().ascii;
    const auto last = static_cast<unsigned char>(m_needle[m - 1]);
    const std::string_view head(m_needle.data(), m - 1);
    std::size_t pos = from;
#if defined(__SSE2__)
    // Sixteen start positions at a time: the first and the last character of the needle, each
    // folded when it is a letter (a byte with bit 5 set compares equal to both cases of a letter
    // and to nothing else). Only blocks that lie wholly inside the text are read; the Horspool loop
    // below takes the rest.
    {
        const auto foldBit = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? 0x20 : 0; };
        const __m128i firstOr = _mm_set1_epi8(static_cast<char>(foldBit(m_first)));
        const __m128i firstIs = _mm_set1_epi8(static_cast<char>(m_first | foldBit(m_first)));
        const __m128i lastOr = _mm_set1_epi8(static_cast<char>(foldBit(last)));
        const __m128i lastIs = _mm_set1_epi8(static_cast<char>(last | foldBit(last)));
        while (pos + m - 1 + 16 <= n) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + pos));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + pos + m - 1));
            const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstOr), firstIs),
                                               _mm_cmpeq_epi8(_mm_or_si128(b, lastOr), lastIs));
            for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(hits)); bits; bits &= bits - 1) {
                const std::size_t at = pos + static_cast<std::size_t>(__builtin_ctz(bits));
                if (sameFolded(fold, base + at, head)) return at;
            }
            pos += 16;
        }
    }
#endif
    while (pos + m <= n) {
        const auto probe = static_cast<unsigned char>(base[pos + m - 1]);
        if (fold[probe] == last && sameFolded(fold, base + pos, head)) return pos;
        pos += m_skip[probe];
    }
    return npos;
}

}  // namespace FoldedSearch
