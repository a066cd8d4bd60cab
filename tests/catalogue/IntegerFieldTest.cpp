// The number rule of the input files: what is a valid integer, and the value taken from a field
// that is not one.

#include "catalogue/IntegerField.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace kavrion;

namespace {

TEST(IntegerField, Rules)
{
    struct Case {
        std::string field;
        bool valid;
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        // Decimal
        {"0", true, 0},
        {"42", true, 42},
        {"007", true, 7},
        {"+5", true, 5},
        {"-5", true, -5},
        {"-0", true, 0},
        {"   12", true, 12},
        {"  -12", true, -12},
        {"00000000000000000000012", true, 12},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"+2147483647", true, INT_MAX},
        // Hexadecimal: $, x, X, 0x, 0X; at most eight digits taken as a 32-bit pattern.
        {"$ff", true, 255},
        {"$FF", true, 255},
        {"x1A", true, 26},
        {"X1a", true, 26},
        {"0x10", true, 16},
        {"0X10", true, 16},
        {"$7FFFFFFF", true, INT_MAX},
        {"$80000000", true, INT_MIN},
        {"$FFFFFFFF", true, -1},
        {"0xFFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"-$FFFFFFFF", true, 1},
        {" +x7", true, 7},
        {"$00000001", true, 1},
        // Not valid: the value is the digits in front of the first character that does not fit,
        // without the sign, 0 when there are none; -1 for an empty field.
        {"", false, -1},
        {" ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"12a", false, 12},
        {"a12", false, 0},
        {"-7x", false, 7},
        {"19x8", false, 19},
        {"12 ", false, 12},
        {"-12 ", false, 12},
        {"- 12", false, 0},
        {"+-1", false, 0},
        {"1.5", false, 1},
        {"1,000", false, 1},
        {"\t1", false, 0},
        {"1\t", false, 1},
        {"$", false, 0},
        {"x", false, 0},
        {"0x", false, 0},
        {"$G", false, 0},
        {"$1G", false, 1},
        {"0x1g", false, 1},
        {"$ 1", false, 0},
        {"1e3", false, 1},
        {"\xB9", false, 0},  // a superscript one is no digit
        {std::string("1\0", 2), false, 1},
        {std::string("\0"
                     "1",
                     2),
         false, 0},
        // Too large for 32 bits: not valid, the value wrapped to 32 bits.
        {"2147483648", false, INT_MIN},
        {"-2147483649", false, -2147483647},  // 2147483649 without its sign, wrapped
        {"4294967295", false, -1},
        {"4294967296", false, 0},
        {"4294967297", false, 1},
        {"99999999999", false, 1215752191},
        {"99999999999999999999999999", false, -469762049},  // (10^26 - 1) modulo 2^32
        {"$100000000", false, 0},
        {"$123456789", false, 0x23456789},
        {"0x1FFFFFFFF", false, -1},
        {"$000000001", false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.field));
        const IntegerField parsed = IntegerField::parse(c.field);
        EXPECT_EQ(parsed.valid, c.valid);
        EXPECT_EQ(parsed.value, c.value);
    }
}

TEST(IntegerField, AVeryLongFieldParsesInOnePass)
{
    // A field of a million digits is bad and wraps; it must neither overflow nor take long.
    const std::string digits(1'000'000, '9');
    const IntegerField parsed = IntegerField::parse(digits);
    EXPECT_FALSE(parsed.valid);
    // 10^1000000 - 1 modulo 2^32: 10^k is 0 modulo 2^32 for k >= 32, so the value is -1.
    EXPECT_EQ(parsed.value, -1);
    const IntegerField blanks = IntegerField::parse(std::string(1'000'000, ' ') + "1");
    EXPECT_TRUE(blanks.valid);
    EXPECT_EQ(blanks.value, 1);
}

}  // namespace
