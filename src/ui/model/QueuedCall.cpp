/*
 * One flag, set on request and cleared on delivery, merges repeated requests.
 */
#include "ui/model/QueuedCall.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace kavrion {

QueuedCall::QueuedCall(QObject *context, std::function<void()> call) : m_context(context), m_call(std::move(call)) {}

void QueuedCall::request()
{
    if (m_queued) return;
    m_queued = true;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // Cleared first, so a request made during the call queues another.
            m_queued = false;
            m_call();
        },
        Qt::QueuedConnection);
}

}  // namespace kavrion
