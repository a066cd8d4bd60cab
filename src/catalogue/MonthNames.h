#pragma once

#include <cstdint>
#include <string_view>

namespace kavrion {

// The French month names, Windows-1252 bytes: "Janvier" for 1 to "Décembre" for 12, "?" for any
// other number. The grid's month column, the export and the month filter list all read them here.
std::string_view monthName(std::int32_t month);

}  // namespace kavrion
