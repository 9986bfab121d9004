#pragma once

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/CommandTypes.h"
#include "dm/source/comm/CommunicationThread.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QRecursiveMutex>
#include <QSharedPointer>
#include <QString>

#include <atomic>
#include <memory>

namespace kov {
namespace platform {
class MidiBackend;
}
namespace dman {
namespace midi {
class DeviceHandler;
}
namespace comm {

// What the one communicator is built with. The program uses the defaults;
// tests install a loopback MIDI system and short time-outs before the first
// instance() call.
struct CommunicatorEnvironment {
    // Null: the system's own MIDI.
    std::shared_ptr<platform::MidiBackend> midiBackend;
    // How long a command awaits one reply.
    int replyTimeoutMs = AbstractCommand::DEFAULT_REPLY_TIMEOUT_MS;
    // Longest time a caller blocks on a command of its own (a parameter read);
    // the command is canceled when it passes. It covers the reply time-out
    // plus the commands queued before it.
    int blockingWaitLimitMs = 10000;
    // Whether the constructor runs the automatic device search, and how long
    // it waits for each candidate pair (0: the searcher's own default).
    bool searchAtStart = true;
    int probeTimeoutMs = 0;
    // How long closing, reopening and destroying the communicator wait for a
    // canceled command to end. A command that outlasts it on destruction is
    // left running with its thread and device handler, which are then never
    // freed, rather than hang the program's exit.
    static constexpr int DEFAULT_COMMAND_END_WAIT_MS = 5000;
    int commandEndWaitMs = DEFAULT_COMMAND_END_WAIT_MS;
};

// The core of the process-wide communicator: owns the device handler and the
// communication thread, opens and reopens the MIDI pair, relays the internal
// cancel system.
class BaseKeyboardCommunicator : public QObject
{
    Q_OBJECT
public:
    explicit BaseKeyboardCommunicator(QObject *parent = nullptr);
    // Cancels what is queued and running, stops the thread and waits for it
    // (bounded by the environment's command end wait), then closes the ports.
    ~BaseKeyboardCommunicator() override;

    // Takes effect for the next communicator created. The one injection point
    // for tests.
    static void setEnvironment(const CommunicatorEnvironment &environment);
    static CommunicatorEnvironment environment();

    midi::DeviceHandler *deviceHandler() const { return m_deviceHandler; }
    CommunicationThread *communicationThread() const { return m_thread; }
    bool isDeviceOpen() const { return m_deviceOpen; }

    // These replace the ports under the commands, so a command that runs is
    // canceled and waited for first (bounded); reopening also empties every
    // queue, and queueCleared() follows once the new ports are open (or
    // could not be). Closing leaves a command that needs no keyboard running:
    // a connection attempt that fails while a phrase is being converted ends
    // in close(), and must not take the conversion with it.
    void close();
    bool reopenDevice(const QString &inName, const QString &outName);
    bool reopenDevice();

    // Joins a command to the internal cancel system: when it emits
    // cancelRequested(), this communicator emits cancelRequestedFromCommand(),
    // which cancels every joined command still alive, on the emitting thread
    // before it goes on. The group keeps only a weak reference.
    void connectInternalCancelSystem(const CommandPointer &command);

    // Queues a command; false (and nothing queued) for an out-of-range
    // priority or a stopped thread.
    bool registerCommand(const CommandPointer &command, int priority);
    // Queues a command and blocks the caller until it has finished, at most
    // limitMs. A command given up on is canceled and, when settleMs > 0,
    // awaited that much longer so that it has ended before the caller goes
    // on. True, with the command's result, when it finished in time.
    bool runBlocking(const CommandPointer &command, int priority, int limitMs, QVariant *result = nullptr,
                     int settleMs = 0);
    // Drops what waits in the queue (of one priority); queueCleared() follows.
    void clearQueue()
    {
        m_thread->clear();
        Q_EMIT queueCleared();
    }
    void clearQueue(unsigned int priority)
    {
        m_thread->clear(priority);
        Q_EMIT queueCleared();
    }
    // Takes back the caller's own commands of one priority that still wait,
    // leaving everyone else's queued.
    int removeQueuedCommands(unsigned int priority, const QList<CommandPointer> &commands)
    {
        return m_thread->remove(priority, commands);
    }
    void cancelAllCommands() { m_thread->cancelAll(); }

    // The program's wait for a canceled command, for callers that end
    // commands themselves.
    static constexpr int COMMAND_END_WAIT_MS = CommunicatorEnvironment::DEFAULT_COMMAND_END_WAIT_MS;

    int replyTimeoutMs() const { return m_replyTimeoutMs.load(std::memory_order_relaxed); }
    int blockingWaitLimitMs() const { return m_blockingWaitLimitMs.load(std::memory_order_relaxed); }
    // The reply time-out and blocking limit of the commands made from now on;
    // those made before keep theirs. The program never calls it: tests
    // change it between an answered setup and a keyboard they silence, so
    // that only the reads meant to go unanswered wait the short bound. Any
    // thread (a test's keyboard stand-in calls it while it answers).
    void setReplyTimeouts(int replyTimeoutMs, int blockingWaitLimitMs)
    {
        m_replyTimeoutMs.store(replyTimeoutMs, std::memory_order_relaxed);
        m_blockingWaitLimitMs.store(blockingWaitLimitMs, std::memory_order_relaxed);
    }

Q_SIGNALS:
    void newHeavyCommandRegistered();
    void cancelRequestedFromCommand();
    // Queued commands were dropped: they never run and never answer. Whoever
    // waits for an answer of its own asks again. GUI thread.
    void queueCleared();

protected:
    // Wraps a new command and gives it the reply time-out of this
    // communicator.
    template <typename C, typename... Args>
    QSharedPointer<C> makeCommand(Args &&...args)
    {
        QSharedPointer<C> command(new C(std::forward<Args>(args)...));
        command->setReplyTimeout(replyTimeoutMs());
        return command;
    }

    // The process-wide instance, created on first use as a T; the GUI and
    // communication threads may both ask, so the pointer is published with
    // release semantics after construction.
    template <typename T>
    static T *instanceOf()
    {
        BaseKeyboardCommunicator *p = s_instance.load(std::memory_order_acquire);
        if (!p) {
            QMutexLocker locker(&s_instanceMutex);
            p = s_instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T(QCoreApplication::instance());
                s_instance.store(p, std::memory_order_release);
            }
        }
        return qobject_cast<T *>(p);
    }

    static std::atomic<BaseKeyboardCommunicator *> s_instance;
    static QRecursiveMutex s_instanceMutex;

private:
    // The fan-out of cancelRequestedFromCommand() to the joined commands.
    void cancelJoinedCommands();

    CommunicatorEnvironment m_environment;
    // The environment's two bounds, as tests may change them while commands
    // are made on the GUI and communication threads.
    std::atomic<int> m_replyTimeoutMs;
    std::atomic<int> m_blockingWaitLimitMs;
    midi::DeviceHandler *m_deviceHandler = nullptr;
    CommunicationThread *m_thread = nullptr;
    bool m_deviceOpen = false;
    // The joined commands, by weak reference: membership never keeps a
    // command alive, and one whose last reference has gone is passed over.
    QMutex m_cancelGroupMutex;
    QList<QWeakPointer<AbstractCommand>> m_cancelGroup;
};

} // namespace comm
} // namespace dman
} // namespace kov
