#pragma once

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

}  // namespace Cp1252

}  // namespace kavrion
