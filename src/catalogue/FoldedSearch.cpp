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

bool Finder::in(std::string_view text) const
{
    const std::size_t m = m_needle.size();
    const std::size_t n = text.size();
    if (m == 0) return true;
    if (n < m) return false;
    if (m == 1) {
        return std::memchr(text.data(), m_first, n) != nullptr ||
               (m_firstOther != m_first && std::memchr(text.data(), m_firstOther, n) != nullptr);
    }
    const auto &fold = tables().ascii;
    const auto last = static_cast<unsigned char>(m_needle[m - 1]);
    const std::string_view head(m_needle.data(), m - 1);
    std::size_t pos = 0;
    while (pos + m <= n) {
        const auto probe = static_cast<unsigned char>(text[pos + m - 1]);
        if (fold[probe] == last && sameFolded(fold, text.data() + pos, head)) return true;
        pos += m_skip[probe];
    }
    return false;
}

}  // namespace FoldedSearch
