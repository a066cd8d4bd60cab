/*
 * Reads a number field in one left-to-right pass, where the position the digit loop stops at, the
 * digit count and the overflow flag together decide whether the value is valid.
 */
#include "catalogue/IntegerField.h"

namespace kavrion {

namespace {

int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

IntegerField IntegerField::parse(std::string_view field)
{
    if (field.empty()) return {false, -1};

    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < field.size() && (field[i] == '$' || field[i] == 'x' || field[i] == 'X')) {
        hex = true;
        // A "0" with no x after it stays in place and is read as a decimal digit.
        ++i;
    } else if (i + 1 < field.size() && field[i] == '0' && (field[i + 1] == 'x' || field[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    // Wrapping arithmetic on an unsigned 64-bit accumulator, reduced to 32 bits at the end.
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    bool overflow = false;
    for (; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        int d;
        if (hex) {
            d = hexDigit(c);
        } else {
            d = (c >= '0' && c <= '9') ? c - '0' : -1;
        }
        if (d < 0) break;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(d);
        // Cutting back to 32 bits at each digit keeps the next multiplication within 64 bits;
        // "4294967297" leaves 1 with overflow set.
        if (magnitude > 0xFFFFFFFFull) {
            overflow = true;
            magnitude &= 0xFFFFFFFFull;
        }
        ++digits;
    }
    const auto wrapped = static_cast<std::uint32_t>(magnitude);
    const bool complete = i == field.size() && digits > 0;

    if (complete) {
        if (hex) {
            // Leading zeros count towards the eight digits, so "$000000001" is not valid although
            // its value fits.
            if (digits <= 8) {
                const auto pattern = static_cast<std::int32_t>(wrapped);
                return {true, negative ? static_cast<std::int32_t>(0u - wrapped) : pattern};
            }
        } else if (!overflow) {
            if (!negative && magnitude <= 0x7FFFFFFFull) return {true, static_cast<std::int32_t>(magnitude)};
            // The magnitude 2147483648 is accepted only after a minus; negating it unsigned avoids
            // signed overflow and gives the lowest 32-bit value.
            if (negative && magnitude <= 0x80000000ull) {
                return {true, static_cast<std::int32_t>(0u - wrapped)};
            }
        }
    }
    // "-12a" ends here with 12, and "3000000000" with -1294967296.
    return {false, static_cast<std::int32_t>(wrapped)};
}

}  // namespace kavrion
