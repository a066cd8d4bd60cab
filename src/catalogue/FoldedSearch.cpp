#include "catalogue/FoldedSearch.h"

#include "catalogue/Cp1252.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavrion {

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

bool sameFolded(const std::array<unsigned char, 256> &fold, const char *text, std::string_view upperNeedle)
{
    for (std::size_t i = 0; i < upperNeedle.size(); ++i) {
        if (fold[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(upperNeedle[i])) {
            return false;
        }
    }
    return true;
}

// How often a character turns up in French titles, roughly: letters by their rank in French
// text, the blank above all; digits, punctuation and accented letters are rarer than most letters.
int commonness(unsigned char upper)
{
    static constexpr std::string_view kLetters = "EASITNRULODCPMVQFBGHJXYZWK";
    if (upper == ' ') return 40;
    const std::size_t rank = kLetters.find(static_cast<char>(upper));
    if (rank != std::string_view::npos) return 30 - static_cast<int>(rank);
    return 6;
}

unsigned char otherCase(unsigned char upper)
{
    return (upper >= 'A' && upper <= 'Z') ? static_cast<unsigned char>(upper + ('a' - 'A')) : upper;
}

}  // namespace

bool equalsAscii(std::string_view text, std::string_view upperNeedle)
{
    return text.size() == upperNeedle.size() && sameFolded(tables().ascii, text.data(), upperNeedle);
}

bool startsWithAscii(std::string_view text, std::string_view upperNeedle)
{
    return text.size() >= upperNeedle.size() && sameFolded(tables().ascii, text.data(), upperNeedle);
}

bool endsWithAscii(std::string_view text, std::string_view upperNeedle)
{
    return text.size() >= upperNeedle.size() &&
           sameFolded(tables().ascii, text.data() + (text.size() - upperNeedle.size()), upperNeedle);
}

bool equalsUpper(std::string_view text, std::string_view upperNeedle)
{
    return text.size() == upperNeedle.size() && sameFolded(tables().upper, text.data(), upperNeedle);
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
    m_probeA = 0;
    m_probeB = m > 0 ? m - 1 : 0;
    m_probeC = m_probeB;
    if (m >= 2) {
        // The rarest places are found one pass each, so that a needle of ten thousand characters
        // costs no more to prepare than to read.
        const auto rarest = [&](std::size_t skipped, std::size_t alsoSkipped) {
            std::size_t found = m;
            for (std::size_t i = 0; i < m; ++i) {
                if (i == skipped || i == alsoSkipped) continue;
                if (found == m || commonness(static_cast<unsigned char>(m_needle[i])) <
                                      commonness(static_cast<unsigned char>(m_needle[found]))) {
                    found = i;
                }
            }
            return found;
        };
        const std::size_t first = rarest(m, m);
        const std::size_t second = rarest(first, m);
        m_probeA = std::min(first, second);
        m_probeB = std::max(first, second);
        m_probeC = m >= 3 ? rarest(first, second) : m_probeB;
    }
#if defined(__SSE2__)
    if (m > 0) {
        m_probeByteA = FoldedByte(static_cast<unsigned char>(m_needle[m_probeA]));
        m_probeByteB = FoldedByte(static_cast<unsigned char>(m_needle[m_probeB]));
        m_probeByteC = FoldedByte(static_cast<unsigned char>(m_needle[m_probeC]));
    }
#endif
}

std::size_t Finder::find(std::string_view text, std::size_t from) const
{
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t m = m_needle.size();
    const std::size_t n = text.size();
    if (from > n || n - from < m) return npos;
    if (m == 0) return from;
    const char *base = text.data();
    const auto &fold = tables().ascii;
    const auto last = static_cast<unsigned char>(m_needle[m - 1]);
    const std::string_view head(m_needle.data(), m - 1);
    std::size_t pos = from;
#if defined(__SSE2__)
    // Sixteen start positions at a time, on the needle's rarest pair of characters. Only blocks
    // that lie wholly inside the text are read; the Horspool loop below takes the rest.
    {
        while (pos + m - 1 + 16 <= n) {
            const __m128i hits =
                _mm_and_si128(m_probeByteA.at(base + pos + m_probeA), m_probeByteB.at(base + pos + m_probeB));
            for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(hits)); bits; bits &= bits - 1) {
                const std::size_t at = pos + static_cast<std::size_t>(__builtin_ctz(bits));
                if (sameFolded(fold, base + at, m_needle)) return at;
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

#if defined(__SSE2__)
bool Finder::verified(const char *text, std::uint64_t hits) const
{
    const auto &fold = tables().ascii;
    for (; hits != 0; hits &= hits - 1) {
        if (sameFolded(fold, text + __builtin_ctzll(hits), m_needle)) return true;
    }
    return false;
}

bool Finder::inLongPadded(std::string_view text) const
{
    // Sixteen start positions at a time, reading past the text's end rather than leaving its
    // last positions to a second loop: the bits of positions past the last one are dropped.
    const std::size_t m = m_needle.size();
    const char *base = text.data();
    const std::size_t last = text.size() - m;
    for (std::size_t pos = 0; pos <= last; pos += 16) {
        const char *p = base + pos;
        std::uint64_t hits = m == 1 ? probeHits<1>(p) : m == 2 ? probeHits<2>(p) : probeHits<3>(p);
        if (last - pos < 15) hits &= (std::uint64_t{2} << (last - pos)) - 1;
        if (hits != 0 && (m <= 3 || verified(base + pos, hits))) return true;
    }
    return false;
}
#endif

}  // namespace FoldedSearch

}  // namespace kavrion
