#pragma once

#include "ui/Dialogs.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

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

// The title of boxes without one of their own: the program file's name without folder and
// extension, its first letter kept and every further letter in lower case.
QString applicationTitleFor(const QString &programFile);

// A write to a pipe without a reader or past the file-size limit is then an ordinary write error
// (EPIPE, EFBIG) shown in the error box, instead of a signal (SIGPIPE, SIGXFSZ) that ends the
// program. Process-wide; the application object calls it.
void ignoreWriteSignals();

// The application object: names itself after its program file, speaks French in Qt's own dialogs,
// keeps exceptions from crossing the event loop, turns the signals of a failed write (SIGPIPE,
// SIGXFSZ) into write errors, keeps Qt's own settings (the file dialog's history and layout) in a
// private folder removed at exit, so that no run leaves state behind, and holds the dialogs that
// exceptions that reach the event loop go through; the windows are handed the dialogs by those
// who make them.
class KavrionApplication : public QApplication {
public:
    KavrionApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The real dialogs, which the windows are given.
    Dialogs &dialogs() { return m_realDialogs; }
    // Where an exception that reaches the event loop is shown: tests answer it; nullptr brings
    // the real dialogs back.
    void setDialogs(Dialogs *dialogs) { m_dialogs = dialogs ? dialogs : &m_realDialogs; }

private:
    QTemporaryDir m_settingsFolder;
    QtDialogs m_realDialogs;
    Dialogs *m_dialogs = &m_realDialogs;
};

}  // namespace kavrion
