#pragma once

#include <QString>

namespace kavrion {

// What a print server answered to a print job that did not go through, sorted into the cases a
// user can act on; `reason` keeps the server's own words.
struct PrintServerAnswer {
    enum class Kind {
        None,           // no error
        Refused,        // the queue does not accept jobs
        Unreachable,    // no server answers
        Lost,           // the server went away while the job was sent
        NoRoom,         // the server has no room left for the job
        Forbidden,      // the user may not print there
        NoSuchPrinter,  // the destination is not, or no longer, on the server
        NoMemory,       // the program had no memory left to ask
        Other,          // anything else: the server's reason alone
    };
    Kind kind = Kind::None;
    QString reason;

    bool failed() const { return kind != Kind::None; }
};

// The French words for a server's answer ("elle refuse les travaux d'impression"), with the
// server's own reason after them when it has one; for Other, the reason alone.
QString serverAnswerText(const PrintServerAnswer &answer);

}  // namespace kavrion
