/*
 * Makes the thread object live in its own thread, so that the queued proceed() runs loop() there.
 * Each pass sleeps a millisecond or emits timeout(), then queues the next one.
 */
#include "dm/source/util/TimerThread.h"

namespace kov {
namespace dman {
namespace etc {

TimerThread::TimerThread(int intervalMs)
    : m_interval(intervalMs)
{
    moveToThread(this);
    connect(this, &TimerThread::proceed, this, &TimerThread::loop, Qt::QueuedConnection);
}

void TimerThread::run()
{
    Q_EMIT proceed();
    exec();
}

void TimerThread::loop()
{
    if (!m_clock.isValid())
        m_clock.start();
    if (m_clock.elapsed() < m_interval) {
        QThread::msleep(1);
    } else {
        Q_EMIT timeout();
        m_clock.restart();
    }
    // Queued rather than called, so the event loop can handle a quit between two passes.
    Q_EMIT proceed();
}

} // namespace etc
} // namespace dman
} // namespace kov
