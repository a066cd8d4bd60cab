#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

private:
    std::string m_needle;
    std::array<std::size_t, 256> m_skip{};
    unsigned char m_first = 0;
    unsigned char m_firstOther = 0;
    // The two places of the needle that the vector prefilter compares: the rarest pair of
    // characters in French titles, the first before the second.
    std::size_t m_probeA = 0;
    std::size_t m_probeB = 0;
};

}  // namespace FoldedSearch

}  // namespace kavrion
