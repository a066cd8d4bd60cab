// PadRight and the decimal form of numbers; the Windows-1252 conversions.

#include "catalogue/Cp1252.h"
#include "catalogue/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;

namespace {

TEST(PadRight, PadsToTheWidthAndNeverCuts)
{
    struct Case {
        std::string text;
        int width;
        std::string expected;
    };
    // Widths count bytes, which in Windows-1252 are characters. A text as long as the width or
    // longer comes back unchanged, so columns may overflow but lose nothing.
    const std::vector<Case> cases = {
        {"", 0, ""},
        {"abc", 0, "abc"},
        {"", 3, "   "},
        {"ab", 5, "ab   "},
        {"abcde", 5, "abcde"},
        {"abcdef", 5, "abcdef"},
        {" a ", 5, " a   "},
        {"Ann\xE9"
         "e",
         15,
         "Ann\xE9"
         "e          "},  // one byte per accented letter
        {"N\xB0 article", 15, "N\xB0 article     "},
        {"x", 255, "x" + std::string(254, ' ')},
        {std::string(300, 'y'), 255, std::string(300, 'y')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.width));
        // The width is passed as an 8-bit number, which makes 255 the widest column.
        EXPECT_EQ(PadRight(c.text, static_cast<std::uint8_t>(c.width)), c.expected);
        // The text already in the output must not count towards the width: "ab" at width 5 gives
        // "<ab" and three blanks, six characters in all.
        std::string appended = "<";
        appendPadded(appended, c.text, static_cast<std::uint8_t>(c.width));
        EXPECT_EQ(appended, "<" + c.expected);
    }
}

TEST(Decimal, NoLeadingZerosNoSeparatorsMinusWhenNegative)
{
    // INT_MIN is the delicate case: its positive counterpart does not fit in 32 bits, so it cannot
    // simply be negated and printed.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"}, {7, "7"}, {-7, "-7"}, {1000000, "1000000"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(decimal(value), text);
        std::string out = "n=";
        appendDecimal(out, value);
        EXPECT_EQ(out, "n=" + text);
    }
}

TEST(Cp1252, EveryByteRoundTripsThroughUnicode)
{
    for (int b = 0; b < 256; ++b) {
        // Built with an explicit length, so that byte 0 makes a string of one character and not an
        // empty one.
        const std::string byte(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        EXPECT_EQ(Cp1252::fromUtf8(Cp1252::toUtf8(byte)), byte);
    }
}

TEST(Cp1252, Conversions)
{
    struct Case {
        std::string bytes;  // Windows-1252
        std::string utf8;
    };
    // "D\xE9" is cut off from "cembre" because a hex escape takes in every hex digit that follows
    // it: c and e would join the E9.
    const std::vector<Case> cases = {
        {"abc", "abc"},
        {"\xE9t\xE9", "été"},
        {"D\xE9"
         "cembre",
         "Décembre"},
        {"\x80", "€"},
        {"\x9C"
         "uvre",
         "œuvre"},
        {"\x8A\x9A\x8E\x9E\x9F", "ŠšŽžŸ"},
        {"\x85", "…"},
        {"\x92", "’"},
        {"\xAB\xA0x\xA0\xBB", "«\u00A0x\u00A0»"},
        {"N\xB0", "N°"},
        // The five bytes that the code page leaves undefined map to the C1 controls.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Cp1252::toUtf8(c.bytes), c.utf8);
        EXPECT_EQ(Cp1252::fromUtf8(c.utf8), c.bytes);
        EXPECT_TRUE(Cp1252::holds(c.utf8));
    }
    // A question mark that is really in the text is held. Looking for "?" in the converted result
    // would therefore be no way to write holds.
    EXPECT_TRUE(Cp1252::holds("?"));
    EXPECT_TRUE(Cp1252::holds(""));
}

// The program's own texts are written in UTF-8 and become Windows-1252 when compiled: every
// character of the code page past ASCII, the euro sign and the typographic quotes among them.
TEST(Cp1252, TextsOfTheProgramAreConvertedWhenCompiled)
{
    constexpr std::string_view every =
        "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¢£¤¥¦§¨©ª«¬­®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"_cp1252;
    std::string bytes;
    // The 128 bytes from 0x80 to 0xFF less the five undefined ones leave 123, in the same order as
    // the characters above.
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) bytes.push_back(char(b));
    }
    EXPECT_EQ(every, bytes);
    // Checked by the compiler: a wrong conversion breaks the build, not just the test.
    static_assert("Sélection à 5 €"_cp1252 == "S\xE9lection \xE0 5 \x80");
    static_assert(""_cp1252.empty());
}

TEST(Cp1252, WhatTheCodePageCannotHoldBecomesAQuestionMark)
{
    // A well-formed character that the code page lacks gives one mark, however many bytes it
    // takes. In malformed input each bad byte gives its own: the cut "\xE2\x82" gives two, while
    // the "a" after a lone "\xC3" survives.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ω", "?"},
        {"日本", "??"},
        {"😀", "?"},
        {"a\xFF"
         "b",
         "a?b"},        // not UTF-8
        {"\xC3", "?"},  // cut sequence
        {"\xC3"
         "a",
         "?a"},
        {"\xE2\x82", "??"},
        {"\x80", "?"},            // a continuation byte alone
        {"\xC0\xAF", "??"},       // overlong "/"
        {"\xC1\x81", "??"},       // overlong "A"
        {"\xE0\x80\xAF", "???"},  // overlong "/"
        {"\xF0\x80\x80\xAF", "????"},
        {"\xED\xA0\x80", "???"},       // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
    };
    for (const auto &[utf8, bytes] : cases) {
        SCOPED_TRACE(::testing::PrintToString(utf8));
        EXPECT_EQ(Cp1252::fromUtf8(utf8), bytes);
        EXPECT_FALSE(Cp1252::holds(utf8));
        // One such character among good ones is enough to refuse the text, and the genuine "?" at
        // the end does not hide it.
        EXPECT_FALSE(Cp1252::holds("x" + utf8 + "?"));
    }
}

TEST(Cp1252, UpperCase)
{
    // No single offset works: 0xE9 goes down by 0x20, 0x9A by 0x10 and 0xFF by 0x60. The division
    // sign 0xF7 must not turn into the multiplication sign 0xD7, and 0xDF and 0xB5 have no capital
    // in the code page.
    const std::vector<std::pair<unsigned char, unsigned char>> cases = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},   {0xE9, 0xC9}, {0xE0, 0xC0}, {0xFE, 0xDE}, {0xF7, 0xF7},
        {0xDF, 0xDF}, {0xB5, 0xB5}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xC9, 0xC9}, {0x81, 0x81},
    };
    for (const auto &[lower, upper] : cases) {
        EXPECT_EQ(Cp1252::toUpper(lower), upper) << int(lower);
    }
    // The ASCII variant changes plain letters only and leaves the accented 0xE9 alone, where
    // toUpper gives 0xC9.
    EXPECT_EQ(Cp1252::toUpperAscii(0xE9), 0xE9);
    EXPECT_EQ(Cp1252::toUpperAscii('q'), 'Q');
}

}  // namespace
