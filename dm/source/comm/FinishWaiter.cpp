/*
 * Turns a command's finished(QVariant) into a bounded, blocking wait: the emitting thread stores
 * the value and the flag under the mutex and wakes whoever sleeps in wait(). watch() has to come
 * before the command can finish, as an earlier signal is not replayed.
 */
#include "dm/source/comm/FinishWaiter.h"

#include "dm/source/comm/AbstractCommand.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace kov {
namespace ted {
namespace comm {

struct FinishWaiter::State {
    QMutex mutex;
    QWaitCondition condition;
    QVariant result;
    bool finished = false;

    void set(const QVariant &value)
    {
        QMutexLocker locker(&mutex);
        result = value;
        finished = true;
        condition.wakeAll();
    }
};

FinishWaiter::FinishWaiter(QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
}

FinishWaiter::~FinishWaiter() = default;

void FinishWaiter::watch(dman::comm::AbstractCommand *command)
{
    // The command, not this waiter, is the connection's context, so destroying the waiter does not
    // cut it.
    std::shared_ptr<State> state = m_state;
    connect(command, qOverload<QVariant>(&dman::comm::AbstractCommand::finished), command,
            [state](const QVariant &value) { state->set(value); }, Qt::DirectConnection);
}

void FinishWaiter::finishSlot(QVariant result)
{
    m_state->set(result);
}

bool FinishWaiter::wait(int timeoutMs)
{
    const QDeadlineTimer deadline{qint64(qMax(0, timeoutMs))};
    QMutexLocker locker(&m_state->mutex);
    // A result set before the call returns at once, and a spurious wake-up goes back to sleep
    // until the same deadline.
    while (!m_state->finished) {
        if (!m_state->condition.wait(&m_state->mutex, deadline))
            break;
    }
    return m_state->finished;
}

bool FinishWaiter::isFinished() const
{
    QMutexLocker locker(&m_state->mutex);
    return m_state->finished;
}

QVariant FinishWaiter::result() const
{
    QMutexLocker locker(&m_state->mutex);
    return m_state->result;
}

} // namespace comm
} // namespace ted
} // namespace kov
