#pragma once

#include "ui/dialogs/Dialogs.h"

#include <QString>

#include <exception>

namespace kavrion {

// The application's default error handling: an exception that ends a handler is shown in the
// error box and the program goes on.

// The box text: the message with a full stop added unless its last character is "." or sorts
// before it. An empty message stays empty. Control characters (a NUL quoted from the input) are
// shown by their names ("<NUL>"), so that none ends or hides the text.
QString errorBoxText(const QString &message);

// The message of an exception; catalogue errors carry Windows-1252 text.
QString exceptionMessage(const std::exception_ptr &error);

// Shows the exception in the error box.
void showException(Dialogs &dialogs, const std::exception_ptr &error);

// Runs a handler; an exception that escapes it is shown and goes no further.
template <typename Handler>
void runGuarded(Dialogs &dialogs, Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        showException(dialogs, std::current_exception());
    }
}

}  // namespace kavrion
