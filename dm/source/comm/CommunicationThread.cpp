#include "dm/source/comm/CommunicationThread.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

namespace kov {
namespace dman {
namespace comm {

CommunicationThread::CommunicationThread(QObject *parent)
    : QThread(parent)
    , m_queue(CommandQueue::HighestPriority)
    , m_releaser(std::make_unique<QObject>())
{
    registerCommandMetaTypes();
    // The slot runs on the thread itself, one turn per queued call.
    moveToThread(this);
    connect(this, &CommunicationThread::proceed, this, &CommunicationThread::executeCommand, Qt::QueuedConnection);
    m_queue.setEnqueueNotifier([this] { wakeIfIdle(); });
}

CommunicationThread::~CommunicationThread()
{
    if (isRunning()) {
        stop();
        wait();
    }
    // Drops the references handed back and not yet taken, here, on the
    // creating thread.
    m_releaser.reset();
}

bool CommunicationThread::enqueue(const CommandPointer &command, int priority)
{
    if (!command)
        return false;
    return m_queue.enqueue(command, priority);
}

int CommunicationThread::remove(unsigned int priority, const QList<CommandPointer> &commands)
{
    if (commands.isEmpty())
        return 0;
    return m_queue.removeIf(priority, [&commands](const CommandPointer &queued) { return commands.contains(queued); });
}

CommandPointer CommunicationThread::currentCommand() const
{
    QMutexLocker locker(&m_currentMutex);
    return m_current;
}

void CommunicationThread::cancelAll()
{
    const QList<CommandPointer> queued = m_queue.snapshot();
    for (const CommandPointer &c : queued)
        c->cancel();
    if (CommandPointer running = currentCommand())
        running->cancel();
}

bool CommunicationThread::cancelCurrentAndWait(int timeoutMs)
{
    return cancelAndWait(timeoutMs, false);
}

bool CommunicationThread::cancelKeyboardCommandAndWait(int timeoutMs)
{
    return cancelAndWait(timeoutMs, true);
}

bool CommunicationThread::cancelAndWait(int timeoutMs, bool keyboardOnly)
{
    if (QThread::currentThread() == this)
        return false;
    const QDeadlineTimer deadline{qint64(qMax(0, timeoutMs))};
    QMutexLocker locker(&m_currentMutex);
    if (keyboardOnly && m_current && !m_current->needsKeyboard())
        return true;
    if (m_current)
        m_current->cancel();
    while (m_current) {
        if (!m_currentEnded.wait(&m_currentMutex, deadline))
            break;
    }
    return !m_current;
}

void CommunicationThread::stop()
{
    m_stopping.store(true);
    quit();
}

void CommunicationThread::wakeIfIdle()
{
    if (m_idle.exchange(false))
        Q_EMIT proceed();
}

void CommunicationThread::release(CommandPointer command)
{
    if (!command || command->thread() == QThread::currentThread())
        return;
    // Taken back by the creating thread's event loop, which drops the
    // reference when it runs the call. Not left to the functor's
    // destruction: this thread holds the functor too until invokeMethod
    // returns, so the last copy could die here after the call already ran.
    QMetaObject::invokeMethod(
        m_releaser.get(), [held = std::move(command)]() mutable { held.reset(); }, Qt::QueuedConnection);
}

void CommunicationThread::run()
{
    Q_EMIT proceed();
    exec();
}

void CommunicationThread::executeCommand()
{
    if (m_stopping.load())
        return;
    ++m_turns;

    CommandPointer command = m_queue.dequeue();
    if (!command) {
        // Idle until a command comes. A command queued between the look
        // above and this mark is caught by the second look.
        m_idle.store(true);
        if (!m_queue.isEmpty())
            wakeIfIdle();
        return;
    }

    {
        QMutexLocker locker(&m_currentMutex);
        m_current = command;
    }
    command->execute();
    {
        QMutexLocker locker(&m_currentMutex);
        m_current.reset();
        m_currentEnded.wakeAll();
    }
    release(std::move(command));

    if (!m_stopping.load())
        Q_EMIT proceed();
}

} // namespace comm
} // namespace dman
} // namespace kov
