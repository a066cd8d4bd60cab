/*
 * Looks a month up in a constant table indexed by the number itself, with slot 0 as the answer for
 * out-of-range input.
 */
#include "catalogue/MonthNames.h"

#include "catalogue/Cp1252.h"

namespace kavrion {

std::string_view monthName(std::int32_t month)
{
    static constexpr std::string_view kNames[] = {
        "?",    "Janvier",   "Février"_cp1252, "Mars",     "Avril",           "Mai", "Juin", "Juillet",
        "Aout", "Septembre", "Octobre",        "Novembre", "Décembre"_cp1252,
    };
    return (month >= 1 && month <= 12) ? kNames[month] : kNames[0];
}

}  // namespace kavrion
