// The number rules: a valid field must print back to a number that parses to the same value.
#include "catalogue/IntegerField.h"
#include "catalogue/TextFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view field(reinterpret_cast<const char *>(data), size);
    const IntegerField parsed = IntegerField::parse(field);
    if (field.empty() && (parsed.valid || parsed.value != -1)) std::abort();
    if (parsed.valid) {
        const IntegerField again = IntegerField::parse(decimal(parsed.value));
        if (!again.valid || again.value != parsed.value) std::abort();
    }
    return 0;
}
