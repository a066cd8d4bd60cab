#include "catalogue/FoldedSearch.h"

#include "catalogue/Cp1252.h"

#include <cstring>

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
    while (pos + m <= n) {
        const auto probe = static_cast<unsigned char>(base[pos + m - 1]);
        if (fold[probe] == last && sameFolded(fold, base + pos, head)) return pos;
        pos += m_skip[probe];
    }
    return npos;
}

}  // namespace FoldedSearch
