#pragma once

#include <functional>

class QObject;

namespace kavrion {

// A call that runs once from the event loop however often it is asked for before then, so that a
// burst of changes is answered by one pass. Bound to its context object: a call still waiting
// when the object goes is dropped. Keep it as a member of that object.
class QueuedCall {
public:
    QueuedCall(QObject *context, std::function<void()> call);
    QueuedCall(const QueuedCall &) = delete;
    QueuedCall &operator=(const QueuedCall &) = delete;

    // Queues the call unless it is waiting already.
    void request();

private:
    QObject *m_context;
    std::function<void()> m_call;
    bool m_queued = false;
};

}  // namespace kavrion
