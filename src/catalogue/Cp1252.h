#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion {

// The catalogue keeps every text as the bytes of the files, in Windows-1252. These helpers are the
// only place where those bytes meet Unicode, and where the code page's case rules live.
namespace Cp1252 {

// Every byte maps to one code point; the five bytes that Windows-1252 leaves undefined map to the
// C1 control of the same value, so that a round trip keeps the bytes.
char32_t toUnicode(unsigned char byte);
std::string toUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become '?'. Invalid UTF-8 sequences become '?' too.
std::string fromUtf8(std::string_view utf8);
// Whether fromUtf8 keeps the text whole: valid UTF-8 of characters that the code page holds.
bool holds(std::string_view utf8);

// Upper case by the code page's letters: a-z, the accented letters (é -> É), š, œ, ž and ÿ.
// ß and µ have no capital in the code page and stay as they are.
unsigned char toUpper(unsigned char byte);

// Only the letters a to z, as the pattern matcher folds them.
inline unsigned char toUpperAscii(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// The code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
inline constexpr std::array<char32_t, 32> kHighCodePoints = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte that holds the code point, or -1 where the code page has none. The five undefined
// bytes hold the C1 controls of their values, so that a round trip keeps them.
constexpr int byteFor(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
    for (std::size_t i = 0; i < kHighCodePoints.size(); ++i) {
        if (kHighCodePoints[i] == code) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The first character of UTF-8 bytes: its code point and how many bytes it takes; a length of 0
// where they do not begin with UTF-8 (a stray or cut sequence, an overlong form, a UTF-16
// surrogate, a code point beyond U+10FFFF).
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;
};
constexpr Utf8Character firstUtf8Character(std::string_view utf8)
{
    if (utf8.empty()) return {};
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || length > utf8.size()) return {};
    constexpr char32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = lead & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[k]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {};
    return {code, length};
}

// A text of the program written in UTF-8 in the source, held as its Windows-1252 bytes, which
// are worked out when the program is compiled: a character that the code page lacks, or bytes
// that are not UTF-8, do not compile.
template <std::size_t N>
struct Literal {
    char bytes[N]{};
    std::size_t size = 0;

    consteval Literal(const char (&utf8)[N])  // NOLINT(google-explicit-constructor): made from "..."_cp1252
    {
        const std::string_view text(utf8, N - 1);
        for (std::size_t i = 0; i < text.size();) {
            const Utf8Character character = firstUtf8Character(text.substr(i));
            if (character.length == 0) throw "not UTF-8";
            // The five undefined bytes stand for C1 controls, never written in a text.
            const int byte = character.code >= 0x80 && character.code < 0xA0 ? -1 : byteFor(character.code);
            if (byte < 0) throw "a character that Windows-1252 cannot hold";
            bytes[size++] = static_cast<char>(byte);
            i += character.length;
        }
    }

    constexpr std::string_view view() const { return {bytes, size}; }
};

}  // namespace Cp1252

// "Sélection"_cp1252: the text's Windows-1252 bytes, kept for the whole run.
template <Cp1252::Literal Text>
consteval std::string_view operator""_cp1252()
{
    return Text.view();
}

}  // namespace kavrion
