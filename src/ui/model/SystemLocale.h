#pragma once

#include <QLocale>

namespace kavrion {

// The locale of what follows the user's system rather than the program (the printout's date and
// time, the search history's order): the system's, or French, as the program speaks, where the
// system has no language (the C or POSIX locale, LANG unset), whose forms are English.
QLocale systemOrFrench(const QLocale &system = QLocale::system());

}  // namespace kavrion
