/*
 * Pads texts and writes decimal numbers; the forms that return a string call the appending ones,
 * so both give the same bytes.
 */
#include "catalogue/TextFormat.h"

#include <charconv>

namespace kavrion {

std::string PadRight(std::string_view text, std::uint8_t width)
{
    std::string out;
    appendPadded(out, text, width);
    return out;
}

void appendPadded(std::string &out, std::string_view text, std::uint8_t width)
{
    out.append(text);
    if (text.size() < width) out.append(width - text.size(), ' ');
}

std::string decimal(std::int32_t value)
{
    std::string out;
    appendDecimal(out, value);
    return out;
}

void appendDecimal(std::string &out, std::int32_t value)
{
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace kavrion
