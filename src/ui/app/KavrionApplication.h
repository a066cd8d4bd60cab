#pragma once

#include "ui/dialogs/Dialogs.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

namespace kavrion {

// The title of boxes without one of their own: the program file's name without folder and
// extension, its first letter kept and every further letter in lower case.
QString applicationTitleFor(const QString &programFile);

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
