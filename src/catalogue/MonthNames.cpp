#include "catalogue/MonthNames.h"

namespace kavrion {

std::string_view monthName(std::int32_t month)
{
    // "Février" and "Décembre" hold é (E9).
    static constexpr std::string_view kNames[] = {
        "?",
        "Janvier",
        "F\xE9vrier",
        "Mars",
        "Avril",
        "Mai",
        "Juin",
        "Juillet",
        "Aout",
        "Septembre",
        "Octobre",
        "Novembre",
        "D\xE9"
        "cembre",
    };
    return (month >= 1 && month <= 12) ? kNames[month] : kNames[0];
}

}  // namespace kavrion
