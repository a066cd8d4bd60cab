/*
 * Converts text between Windows-1252 bytes and UTF-8, and raises single bytes to upper case. Going
 * out, each byte becomes a code point and then one to three UTF-8 bytes; coming in, fromUtf8 and
 * holds share one conversion loop, so their answers cannot disagree.
 */
#include "catalogue/Cp1252.h"

#include <array>

namespace kavrion {

namespace Cp1252 {
namespace {

// Three bytes are enough, since no code point from toUnicode exceeds 0xFFFF. For example 0x20AC
// becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) return kHighCodePoints[byte - 0x80];
    return byte;
}

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes) appendUtf8(out, toUnicode(b));
    return out;
}

namespace {

// Converts the text; `whole` turns false at the first character that becomes '?' for want of a
// byte of its own.
std::string convertUtf8(std::string_view utf8, bool &whole)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Character character = firstUtf8Character(utf8.substr(i));
        if (character.length == 0) {
            out.push_back('?');
            whole = false;
            // Only one byte is skipped, so decoding resumes at the next one: a cut sequence E2 82
            // gives two '?', while a valid character without a byte gives one.
            ++i;
            continue;
        }
        const int byte = byteFor(character.code);
        if (byte < 0) whole = false;
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
        i += character.length;
    }
    return out;
}

}  // namespace

std::string fromUtf8(std::string_view utf8)
{
    bool whole = true;
    return convertUtf8(utf8, whole);
}

bool holds(std::string_view utf8)
{
    bool whole = true;
    convertUtf8(utf8, whole);
    return whole;
}

unsigned char toUpper(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 0x20);
    switch (byte) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: break;
    }
    // Lower and upper case lie 0x20 apart here, so 0xE9 gives 0xC9. 0xF7 is the division sign,
    // which would turn into the multiplication sign; 0xFF is handled above because subtracting
    // would give 0xDF, ß.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<unsigned char>(byte - 0x20);
    return byte;
}

}  // namespace Cp1252

}  // namespace kavrion
