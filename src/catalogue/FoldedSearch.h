#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavrion {

// Plain-text comparisons of titles for the filter's quick passes. A pattern without wildcards
// matches the letters a to z without regard to case and every other byte only itself; the "="
// condition compares both texts in upper case by the code page's letters.
namespace FoldedSearch {

// The needle is given with a to z already in upper case.
bool equalsAscii(std::string_view text, std::string_view upperNeedle);
bool startsWithAscii(std::string_view text, std::string_view upperNeedle);
bool endsWithAscii(std::string_view text, std::string_view upperNeedle);

// The needle is given in upper case by the code page (Cp1252::toUpper).
bool equalsUpper(std::string_view text, std::string_view upperNeedle);
std::string toUpper(std::string_view text);

// Finds a needle anywhere in a text, without regard to the case of a to z. Built once for a
// pass over many titles: the skip table of the Horspool search knows both cases of each letter.
class Finder {
public:
    explicit Finder(std::string_view upperNeedle);
    bool in(std::string_view text) const { return find(text, 0) != std::string_view::npos; }
    // The first position at or after `from` where the needle starts, or npos.
    std::size_t find(std::string_view text, std::size_t from) const;
    std::size_t size() const { return m_needle.size(); }

    // The same answer as in(), for a text whose bytes go on in memory: inPadded() reads up to
    // bytesRead(text.size()) bytes from the text's start, what lies past its end never matching.
    // A title is tested 64 start positions at a time, with no loop for the common short one.
    bool inPadded(std::string_view text) const;
    std::size_t bytesRead(std::size_t length) const;

private:
    bool inLongPadded(std::string_view text) const;
    // Whether one of the candidate start positions (bits of `hits`) holds the whole needle.
    bool verified(const char *text, std::uint64_t hits) const;

    std::string m_needle;
    std::array<std::size_t, 256> m_skip{};
    // The places of the needle that the vector prefilter compares: the rarest pair of characters
    // in French titles, the first before the second, and for inPadded() the third rarest (the
    // second again in a needle of two).
    std::size_t m_probeA = 0;
    std::size_t m_probeB = 0;
    std::size_t m_probeC = 0;

#if defined(__SSE2__)
    // Compares sixteen bytes with a character of the needle at once: a byte with bit 5 set
    // compares equal to both cases of a letter and to nothing else, any other character only to
    // itself.
    struct FoldedByte {
        __m128i bit;
        __m128i is;
        FoldedByte() : bit(_mm_setzero_si128()), is(_mm_setzero_si128()) {}
        explicit FoldedByte(unsigned char upper)
        {
            const unsigned char foldBit = (upper >= 'A' && upper <= 'Z') ? 0x20 : 0;
            bit = _mm_set1_epi8(static_cast<char>(foldBit));
            is = _mm_set1_epi8(static_cast<char>(upper | foldBit));
        }
        __m128i at(const char *p) const
        {
            return _mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), bit), is);
        }
    };
    FoldedByte m_probeByteA;
    FoldedByte m_probeByteB;
    FoldedByte m_probeByteC;

    // The sixteen start positions from p where the needle's first `Probes` probes match, a bit
    // each; then the same for 64 positions.
    template <int Probes>
    std::uint64_t probeHits(const char *p) const
    {
        __m128i hits = m_probeByteA.at(p + m_probeA);
        if constexpr (Probes >= 2) hits = _mm_and_si128(hits, m_probeByteB.at(p + m_probeB));
        if constexpr (Probes >= 3) hits = _mm_and_si128(hits, m_probeByteC.at(p + m_probeC));
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)));
    }
    template <int Probes>
    std::uint64_t probeHits64(const char *p) const
    {
        return probeHits<Probes>(p) | probeHits<Probes>(p + 16) << 16 | probeHits<Probes>(p + 32) << 32 |
               probeHits<Probes>(p + 48) << 48;
    }
#endif
};

inline std::size_t Finder::bytesRead(std::size_t length) const
{
#if defined(__SSE2__)
    return std::max(64 + std::max(m_probeB, m_probeC), length + 15);
#else
    return length;
#endif
}

inline bool Finder::inPadded(std::string_view text) const
{
#if defined(__SSE2__)
    const std::size_t m = m_needle.size();
    const std::size_t n = text.size();
    if (n < m || m == 0) return n >= m;
    const std::size_t last = n - m;
    if (last >= 64) return inLongPadded(text);
    const char *p = text.data();
    std::uint64_t hits = m == 1 ? probeHits64<1>(p) : m == 2 ? probeHits64<2>(p) : probeHits64<3>(p);
    hits &= ~std::uint64_t{0} >> (63 - last);
    // Up to three characters, the compare is the whole test.
    if (m <= 3 || hits == 0) return hits != 0;
    return verified(p, hits);
#else
    return in(text);
#endif
}

}  // namespace FoldedSearch

}  // namespace kavrion
