#pragma once

namespace kavrion {

// A write to a pipe without a reader or past the file-size limit is then an ordinary write error
// (EPIPE, EFBIG) shown in the error box, instead of a signal (SIGPIPE, SIGXFSZ) that ends the
// program. Process-wide; the application object calls it. Does nothing where the system has no
// such signals.
void ignoreWriteSignals();

}  // namespace kavrion
