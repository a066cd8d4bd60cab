#pragma once

#include <cstdint>
#include <string_view>

namespace kavrion {

// Conversion of a number field of the input files.
//
// A valid integer: blanks, an optional sign, then decimal digits, or a hexadecimal prefix ("$",
// "x", "X", "0x", "0X") and one to eight hexadecimal digits taken as a 32-bit pattern; nothing
// after the digits. A field that is not valid still yields a value: -1 when it is empty, else the
// digits in front of the first character that does not fit, without the sign (0 when there are
// none), wrapped to 32 bits when they do not fit.
struct IntegerField {
    bool valid = false;
    std::int32_t value = -1;

    static IntegerField parse(std::string_view field);
};

}  // namespace kavrion
