#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion {

// The text forms shared by the load report, the export and the status bar.

// The text followed by blanks up to exactly `width` characters; a longer text is never cut.
std::string PadRight(std::string_view text, std::uint8_t width);

// Appends the padding only, for writers that build a line in place.
void appendPadded(std::string &out, std::string_view text, std::uint8_t width);

// Decimal form of a 32-bit number: no leading zeros, no separators, a minus sign when negative.
std::string decimal(std::int32_t value);
void appendDecimal(std::string &out, std::int32_t value);

}  // namespace kavrion
