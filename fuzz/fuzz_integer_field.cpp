// The number rules: the parser must agree with the rule written out plainly, and a valid field
// must print back to a number that parses to the same value.
#include "catalogue/IntegerField.h"
#include "catalogue/TextFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace kavrion;

namespace {

bool isDecimal(char c)
{
    return c >= '0' && c <= '9';
}
bool isHex(char c)
{
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Blanks, a sign, then decimal digits or a prefix and one to eight hexadecimal digits, and
// nothing else; a decimal value within the 32-bit range.
bool referenceValid(std::string_view f, std::int32_t &value)
{
    std::size_t i = f.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    bool negative = false;
    if (f[i] == '+' || f[i] == '-') negative = f[i++] == '-';
    std::string_view rest = f.substr(i);
    int base = 10;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return false;
    for (char c : rest) {
        if (base == 10 ? !isDecimal(c) : !isHex(c)) return false;
    }
    if (base == 16) {
        if (rest.size() > 8) return false;
        const auto pattern = static_cast<std::uint32_t>(std::stoul(std::string(rest), nullptr, 16));
        value = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
        return true;
    }
    const std::size_t significant = rest.find_first_not_of('0');
    if (significant != std::string_view::npos && rest.size() - significant > 10) return false;
    const long long magnitude =
        significant == std::string_view::npos ? 0 : std::stoll(std::string(rest.substr(significant)));
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view field(reinterpret_cast<const char *>(data), size);
    const IntegerField parsed = IntegerField::parse(field);
    if (field.empty() && (parsed.valid || parsed.value != -1)) std::abort();

    std::int32_t expected = 0;
    const bool valid = referenceValid(field, expected);
    if (parsed.valid != valid) std::abort();
    if (valid && parsed.value != expected) std::abort();

    if (parsed.valid) {
        const IntegerField again = IntegerField::parse(decimal(parsed.value));
        if (!again.valid || again.value != parsed.value) std::abort();
    }
    return 0;
}
