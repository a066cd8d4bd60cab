#pragma once

#include "ui/printing/PrintServerAnswer.h"

#include <QIODevice>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace kavrion {

// What the print server applies to a job, from the print dialog's choices: the copies and their
// collation, the sides, the paper, the colour mode and the title. The pages and their order are
// the program's own.
struct PrintJobSettings {
    QString destination;  // the queue, "name" or "name/instance"
    QString title;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPageSize paper;
    QPrinter::ColorMode colour = QPrinter::GrayScale;
};

// The settings of a printer as the print dialog left it.
PrintJobSettings printJobSettings(const QPrinter &printer);

// Whether jobs for this printer go to a print server through libcups: a printer of the system
// (not a PDF file) on a build with CUPS.
bool printsThroughCups(const QPrinter &printer);

// The queues the print server lists: how many, or the server's answer when it could not list them.
struct PrinterListing {
    int count = 0;
    PrintServerAnswer answer;
};
PrinterListing listCupsPrinters();

// One print job on a CUPS server, owned by the program from its creation to the server's answer:
// the job is created first, so that a queue that refuses jobs is known before a page is drawn; its
// one PDF document is then streamed a block at a time (no file of its own), and the server's
// answer to each block and to the document's end decides the outcome. A job that is not finished
// is cancelled on the server, so that nothing of it prints.
class CupsPrintJob {
public:
    explicit CupsPrintJob(PrintJobSettings settings);
    ~CupsPrintJob();
    CupsPrintJob(const CupsPrintJob &) = delete;
    CupsPrintJob &operator=(const CupsPrintJob &) = delete;

    // Called about every half second while the server is waited for; false gives the wait up
    // (the job then fails as lost). A server silent for a minute is given up in any case.
    void setKeepWaiting(std::function<bool()> keepWaiting);

    // Creates the job and opens its document; false with the server's answer.
    bool begin();
    // Sends a block of the document; false once the server has failed the job.
    bool write(const char *data, std::size_t size);
    // Ends the document; true once the server has accepted the whole job.
    bool finish();
    // Cancels the job on the server: what was sent is dropped and nothing prints. False when the
    // server could not be told (a job whose document never ended prints nothing either).
    bool cancel();

    int jobId() const { return m_jobId; }
    // An accepted job that waits in a paused queue, or that the queue holds.
    bool held() const { return m_held; }
    const PrintServerAnswer &answer() const { return m_answer; }
    const PrintJobSettings &settings() const { return m_settings; }

private:
    struct Server;
    bool fail(PrintServerAnswer answer);
    void checkHeld();

    PrintJobSettings m_settings;
    std::unique_ptr<Server> m_server;
    std::function<bool()> m_keepWaiting;
    int m_jobId = 0;
    bool m_documentOpen = false;
    bool m_finished = false;
    bool m_held = false;
    PrintServerAnswer m_answer;
};

// The device a PDF writer draws a job's document into: whole blocks go to the job as they fill.
// A failed job makes every later write fail. `discard` drops what is left, for a job that is
// being cancelled.
class CupsJobDevice : public QIODevice {
    Q_OBJECT
public:
    explicit CupsJobDevice(CupsPrintJob &job, QObject *parent = nullptr);
    ~CupsJobDevice() override;

    bool isSequential() const override { return true; }
    // Sends what is kept; false when the job has failed.
    bool flushToJob();
    void discard();
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    CupsPrintJob &m_job;
    QByteArray m_block;
    bool m_failed = false;
    bool m_discarding = false;
};

}  // namespace kavrion
