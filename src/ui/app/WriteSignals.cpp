#include "ui/app/WriteSignals.h"

#include <csignal>

// The one place of the Qt part that speaks to the operating system below Qt: every other file
// goes through Qt's portable API, so that this file is all that a new platform has to look at.

namespace kavrion {

void ignoreWriteSignals()
{
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace kavrion
