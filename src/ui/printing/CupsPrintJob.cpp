#include "ui/printing/CupsPrintJob.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#ifdef KAVRION_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace kavrion {

namespace {

// Blocks of the document go to the server whole: libcups looks for an early answer of the server
// at each write, which small writes would make a cost of their own.
constexpr qsizetype kBlockBytes = qsizetype(64) * 1024;

// How often a wait for the server asks whether to go on, and how long a server that takes nothing
// and answers nothing is waited for.
constexpr double kWaitCheckSeconds = 0.5;
constexpr qint64 kMaxWaitMs = 60000;

}  // namespace

PrintJobSettings printJobSettings(const QPrinter &printer)
{
    PrintJobSettings settings;
    settings.destination = printer.printerName();
    settings.title = printer.docName();
    settings.copies = std::max(printer.copyCount(), 1);
    settings.collate = printer.collateCopies();
    settings.duplex = printer.duplex();
    settings.paper = printer.pageLayout().pageSize();
    settings.colour = printer.colorMode();
    return settings;
}

CupsPrintJob::CupsPrintJob(PrintJobSettings settings) : m_settings(std::move(settings)) {}

void CupsPrintJob::setKeepWaiting(std::function<bool()> keepWaiting)
{
    m_keepWaiting = std::move(keepWaiting);
}

// The first failure is the one the user is told: what follows it comes from it.
bool CupsPrintJob::fail(PrintServerAnswer answer)
{
    if (!m_answer.failed()) m_answer = std::move(answer);
    return false;
}

#ifdef KAVRION_HAVE_CUPS

namespace {

using Kind = PrintServerAnswer::Kind;

QString reasonText(const char *reason)
{
    return reason ? QString::fromUtf8(reason).trimmed() : QString();
}

// The server's answer to the last request of this thread.
PrintServerAnswer lastAnswer()
{
    const ipp_status_t status = cupsLastError();
    Kind kind = Kind::Other;
    switch (status) {
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED: kind = Kind::Refused; break;
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: kind = Kind::Unreachable; break;
        case IPP_STATUS_ERROR_REQUEST_ENTITY: kind = Kind::NoRoom; break;
        case IPP_STATUS_ERROR_FORBIDDEN:
        case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        case IPP_STATUS_ERROR_ACCOUNT_INFO_NEEDED:
        case IPP_STATUS_ERROR_ACCOUNT_CLOSED:
        case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
        case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED: kind = Kind::Forbidden; break;
        case IPP_STATUS_ERROR_NOT_FOUND: kind = Kind::NoSuchPrinter; break;
        default: break;
    }
    QString reason = reasonText(cupsLastErrorString());
    if (reason.isEmpty()) reason = reasonText(ippErrorString(status));
    // libcups says a failed allocation as the system's error text, whatever the status.
    if (reason == reasonText(std::generic_category().message(ENOMEM).c_str())) kind = Kind::NoMemory;
    return {kind, reason};
}

// The answer of the server to a block of the document, or to its end, given as an HTTP status.
PrintServerAnswer httpAnswer(http_status_t status)
{
    switch (status) {
        case HTTP_STATUS_ERROR: {
            // No answer at all: the connection broke or the wait was given up.
            PrintServerAnswer answer = lastAnswer();
            answer.kind = Kind::Lost;
            return answer;
        }
        case HTTP_STATUS_REQUEST_TOO_LARGE: return {Kind::NoRoom, reasonText(httpStatus(status))};
        case HTTP_STATUS_UNAUTHORIZED:
        case HTTP_STATUS_FORBIDDEN: return {Kind::Forbidden, reasonText(httpStatus(status))};
        case HTTP_STATUS_NOT_FOUND: return {Kind::NoSuchPrinter, reasonText(httpStatus(status))};
        default: {
            PrintServerAnswer answer = lastAnswer();
            if (answer.kind == Kind::Other && answer.reason.isEmpty()) answer.reason = reasonText(httpStatus(status));
            return answer;
        }
    }
}

// A connection of its own to the print server that listed the queue (a queue elsewhere, or found
// on the network, is reached through it too).
http_t *connectToServer()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
}

bool accepted(ipp_status_t status)
{
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

const char *sidesKeyword(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
        case QPrinter::DuplexNone: return "one-sided";
        // The report is portrait: its pages turn on their long edge.
        case QPrinter::DuplexAuto:
        case QPrinter::DuplexLongSide: return "two-sided-long-edge";
        case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    return "one-sided";
}

// The paper as the server names it: the common names ("A4", "Letter") CUPS knows, else the size
// in points.
QByteArray mediaName(const QPageSize &paper)
{
    if (!paper.isValid()) return {};
    if (paper.id() != QPageSize::Custom) return paper.key().toUtf8();
    const QSize points = paper.sizePoints();
    return QByteArrayLiteral("Custom.") + QByteArray::number(points.width()) + 'x' +
           QByteArray::number(points.height());
}

}  // namespace

// The destination, its details and the connection the document goes through.
struct CupsPrintJob::Server {
    cups_dest_t *dest = nullptr;
    cups_dinfo_t *info = nullptr;
    http_t *http = nullptr;
    QElapsedTimer waited;

    Server() = default;
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;
    ~Server()
    {
        if (http) httpClose(http);
        if (info) cupsFreeDestInfo(info);
        if (dest) cupsFreeDests(1, dest);
    }
    void closeConnection()
    {
        if (http) httpClose(http);
        http = nullptr;
    }
};

bool printsThroughCups(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

PrinterListing listCupsPrinters()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    PrinterListing listing;
    listing.count = count;
    // No queue and no error is an empty list; no queue after a failed request is not.
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) listing.answer = lastAnswer();
    cupsFreeDests(count, dests);
    return listing;
}

CupsPrintJob::~CupsPrintJob()
{
    if (m_jobId > 0 && !m_finished) cancel();
}

bool CupsPrintJob::begin()
{
    m_server = std::make_unique<Server>();
    const QString name = m_settings.destination.section(QLatin1Char('/'), 0, 0);
    const QString instance = m_settings.destination.section(QLatin1Char('/'), 1);
    m_server->dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(),
                                      instance.isEmpty() ? nullptr : instance.toUtf8().constData());
    if (!m_server->dest) {
        PrintServerAnswer answer = lastAnswer();
        // A server that answers without this queue: the queue is gone.
        if (answer.kind == Kind::Other && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
            answer = {Kind::NoSuchPrinter, {}};
        return fail(answer);
    }
    m_server->http = connectToServer();
    if (!m_server->http) {
        PrintServerAnswer answer = lastAnswer();
        if (answer.kind == Kind::Other) answer.kind = Kind::Unreachable;
        return fail(answer);
    }
    // A wait for the server asks, every half second, whether to go on.
    httpSetTimeout(
        m_server->http, kWaitCheckSeconds,
        [](http_t *, void *data) -> int {
            auto *job = static_cast<CupsPrintJob *>(data);
            if (job->m_server->waited.elapsed() >= kMaxWaitMs) return 0;
            return !job->m_keepWaiting || job->m_keepWaiting() ? 1 : 0;
        },
        this);
    m_server->waited.start();
    m_server->info = cupsCopyDestInfo(m_server->http, m_server->dest);
    if (!m_server->info) return fail(lastAnswer());

    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", QByteArray::number(m_settings.copies).constData(), count, &options);
    if (m_settings.copies > 1) {
        count = cupsAddOption(
            "multiple-document-handling",
            m_settings.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies", count,
            &options);
    }
    count = cupsAddOption("sides", sidesKeyword(m_settings.duplex), count, &options);
    if (const QByteArray media = mediaName(m_settings.paper); !media.isEmpty())
        count = cupsAddOption("media", media.constData(), count, &options);
    count = cupsAddOption("print-color-mode", m_settings.colour == QPrinter::Color ? "color" : "monochrome", count,
                          &options);
    const QByteArray title = m_settings.title.toUtf8();
    const ipp_status_t created =
        cupsCreateDestJob(m_server->http, m_server->dest, m_server->info, &m_jobId, title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (!accepted(created) || m_jobId <= 0) {
        m_jobId = 0;
        return fail(lastAnswer());
    }
    const http_status_t started = cupsStartDestDocument(m_server->http, m_server->dest, m_server->info, m_jobId,
                                                        title.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1);
    if (started != HTTP_STATUS_CONTINUE) return fail(httpAnswer(started));
    m_documentOpen = true;
    return true;
}

bool CupsPrintJob::write(const char *data, std::size_t size)
{
    if (m_answer.failed() || !m_documentOpen) return false;
    m_server->waited.restart();
    const http_status_t status = cupsWriteRequestData(m_server->http, data, size);
    if (status == HTTP_STATUS_CONTINUE) return true;
    if (status == HTTP_STATUS_ERROR) {
        // A server that stops taking the document may have said why before it closed (413 for a
        // spool without room): its answer is read when there is one.
        http_status_t answer = HTTP_STATUS_CONTINUE;
        for (int i = 0; i < 16 && answer == HTTP_STATUS_CONTINUE; ++i) answer = httpUpdate(m_server->http);
        if (answer != HTTP_STATUS_ERROR && answer != HTTP_STATUS_CONTINUE && answer != HTTP_STATUS_OK)
            return fail(httpAnswer(answer));
    }
    return fail(httpAnswer(status));
}

bool CupsPrintJob::finish()
{
    if (m_answer.failed() || !m_documentOpen) return false;
    m_server->waited.restart();
    const ipp_status_t status = cupsFinishDestDocument(m_server->http, m_server->dest, m_server->info);
    m_documentOpen = false;
    if (!accepted(status)) {
        PrintServerAnswer answer = lastAnswer();
        // The connection broke before the server's answer came.
        if (answer.kind == Kind::Other && status == IPP_STATUS_ERROR_INTERNAL) answer.kind = Kind::Lost;
        return fail(answer);
    }
    m_finished = true;
    checkHeld();
    return true;
}

// Whether the accepted job waits in a stopped queue or is held there.
void CupsPrintJob::checkHeld()
{
    const QByteArray jobUri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(m_jobId);
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    ipp_t *response = cupsDoRequest(m_server->http, request, "/jobs/");
    if (!response) return;
    ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const int jobState = state ? ippGetInteger(state, 0) : 0;
    ippDelete(response);
    if (jobState == IPP_JSTATE_HELD) {
        m_held = true;
    } else if (jobState == IPP_JSTATE_PENDING) {
        // A job that waits: in a queue that is stopped, it waits until the queue goes on.
        if (cups_dest_t *now = cupsGetNamedDest(m_server->http, m_server->dest->name, nullptr)) {
            const char *printerState = cupsGetOption("printer-state", now->num_options, now->options);
            m_held = printerState && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
            cupsFreeDests(1, now);
        }
    }
}

bool CupsPrintJob::cancel()
{
    if (m_jobId <= 0 || !m_server) return false;
    // The document's connection is dropped mid-document, which the server discards; the job
    // itself is cancelled over a connection of its own.
    m_server->closeConnection();
    m_documentOpen = false;
    http_t *http = connectToServer();
    if (!http) return false;
    const ipp_status_t status = cupsCancelDestJob(http, m_server->dest, m_jobId);
    httpClose(http);
    m_finished = true;
    return accepted(status) || status == IPP_STATUS_ERROR_NOT_POSSIBLE;
}

#else  // without CUPS: Qt prints

struct CupsPrintJob::Server {};

bool printsThroughCups(const QPrinter &)
{
    return false;
}

PrinterListing listCupsPrinters()
{
    return {};
}

CupsPrintJob::~CupsPrintJob() = default;
bool CupsPrintJob::begin()
{
    return fail({PrintServerAnswer::Kind::Unreachable, {}});
}
bool CupsPrintJob::write(const char *, std::size_t)
{
    return false;
}
bool CupsPrintJob::finish()
{
    return false;
}
bool CupsPrintJob::cancel()
{
    return false;
}
void CupsPrintJob::checkHeld() {}

#endif

CupsJobDevice::CupsJobDevice(CupsPrintJob &job, QObject *parent) : QIODevice(parent), m_job(job)
{
    m_block.reserve(kBlockBytes);
    // The PDF writer writes only to an open device; it is never read.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CupsJobDevice::~CupsJobDevice() = default;

qint64 CupsJobDevice::readData(char *, qint64)
{
    return -1;
}

qint64 CupsJobDevice::writeData(const char *data, qint64 size)
{
    if (m_discarding) return size;
    if (m_failed) return -1;
    m_block.append(data, size);
    if (m_block.size() >= kBlockBytes && !flushToJob()) return -1;
    return size;
}

bool CupsJobDevice::flushToJob()
{
    if (m_failed) return false;
    if (m_discarding || m_block.isEmpty()) return true;
    if (!m_job.write(m_block.constData(), std::size_t(m_block.size()))) m_failed = true;
    m_block.resize(0);  // keeps its room for the next block
    return !m_failed;
}

void CupsJobDevice::discard()
{
    m_discarding = true;
    m_block.clear();
}

}  // namespace kavrion
