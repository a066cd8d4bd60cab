/*
 * Substitutes French (France) for the C locale and passes others through.
 */
#include "ui/model/SystemLocale.h"

namespace kavrion {

QLocale systemOrFrench(const QLocale &system)
{
    return system.language() == QLocale::C ? QLocale(QLocale::French, QLocale::France) : system;
}

}  // namespace kavrion
