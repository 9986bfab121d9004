#pragma once

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/PrioritizedQueue.h"

#include <QMutex>
#include <QSharedPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

namespace kov {
namespace dman {
namespace comm {

using CommandPointer = QSharedPointer<AbstractCommand>;

// Runs one command at a time from the prioritised queue: lowest priority
// number first, first come first served within a priority. Each turn passes
// through the thread's event loop, so quit() takes effect between two
// commands. When the queue runs empty the thread does not look again and
// again: it sleeps in its event loop until a new command posts the next turn.
//
// Commands belong to the thread that made them (the GUI thread), where
// buttons are connected to their cancel and suspend slots. The thread never
// drops the last reference to a command that belongs elsewhere: it hands its
// reference back to the thread that created this object, so that a command
// is never deleted while a click is being delivered to it. References not
// yet taken back are dropped when this object is destroyed.
class CommunicationThread : public QThread
{
    Q_OBJECT
public:
    explicit CommunicationThread(QObject *parent = nullptr);
    ~CommunicationThread() override;

    PrioritizedQueue<CommandPointer> &queue() { return m_queue; }

    bool enqueue(const CommandPointer &command, int priority);
    // Dropped commands never run and emit nothing.
    void clear() { m_queue.clear(); }
    void clear(unsigned int priority) { m_queue.clear(priority); }
    // Drops only the given commands of one priority if they still wait.
    int remove(unsigned int priority, const QList<CommandPointer> &commands);

    // The command being run, or null.
    CommandPointer currentCommand() const;
    // Cancels every queued command and the one running.
    void cancelAll();
    // Cancels the running command and waits, at most timeoutMs, until it has
    // ended; true when no command runs any more. Not on the thread itself.
    bool cancelCurrentAndWait(int timeoutMs);
    // The same for a running command that talks to the keyboard; one that
    // needs none (a phrase conversion, a card audio job) goes on.
    bool cancelKeyboardCommandAndWait(int timeoutMs);
    // Ends the loop after the command that runs.
    void stop();

    // Turns taken since start, idle ones included, and whether the thread
    // sleeps with no turn due (for tests of the idle loop).
    quint64 turnCount() const { return m_turns.load(); }
    bool isIdle() const { return m_idle.load(); }

    // Drops a reference to a command: at once when the command belongs to
    // the calling thread, else handed back to the thread that created this
    // object. For references the communication thread took itself.
    void release(CommandPointer command);

Q_SIGNALS:
    void proceed();

public Q_SLOTS:
    void executeCommand();

protected:
    void run() override;

private:
    // Posts the next turn unless one is already due.
    void wakeIfIdle();
    bool cancelAndWait(int timeoutMs, bool keyboardOnly);

    PrioritizedQueue<CommandPointer> m_queue;
    // Set while no turn is due; whoever clears it posts the next turn.
    std::atomic<bool> m_idle{false};
    mutable QMutex m_currentMutex;
    QWaitCondition m_currentEnded;
    CommandPointer m_current;
    std::atomic<bool> m_stopping{false};
    std::atomic<quint64> m_turns{0};
    // Lives on the creating thread; references handed back wait in its event
    // queue, and are dropped with it at the latest.
    std::unique_ptr<QObject> m_releaser;
};

} // namespace comm
} // namespace dman
} // namespace kov
