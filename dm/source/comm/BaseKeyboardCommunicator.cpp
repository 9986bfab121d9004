#include "dm/source/comm/BaseKeyboardCommunicator.h"

#include "dm/source/comm/FinishWaiter.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/MidiClient.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutexLocker>

#include <algorithm>
#include <utility>

namespace kov {
namespace dman {
namespace comm {

std::atomic<BaseKeyboardCommunicator *> BaseKeyboardCommunicator::s_instance{nullptr};
QRecursiveMutex BaseKeyboardCommunicator::s_instanceMutex;

namespace {
// Objects a communicator could not free on destruction (see there). Never
// destroyed itself, so that they stay reachable to the end of the process.
QList<QObject *> &abandoned()
{
    static auto *const objects = new QList<QObject *>;
    return *objects;
}

QMutex &environmentMutex()
{
    static QMutex mutex;
    return mutex;
}
CommunicatorEnvironment &storedEnvironment()
{
    static CommunicatorEnvironment environment;
    return environment;
}
} // namespace

void BaseKeyboardCommunicator::setEnvironment(const CommunicatorEnvironment &environment)
{
    QMutexLocker locker(&environmentMutex());
    storedEnvironment() = environment;
}

CommunicatorEnvironment BaseKeyboardCommunicator::environment()
{
    QMutexLocker locker(&environmentMutex());
    return storedEnvironment();
}

BaseKeyboardCommunicator::BaseKeyboardCommunicator(QObject *parent)
    : QObject(parent)
    , m_environment(environment())
    , m_replyTimeoutMs(m_environment.replyTimeoutMs)
    , m_blockingWaitLimitMs(m_environment.blockingWaitLimitMs)
{
    registerCommandMetaTypes();
    if (m_environment.midiBackend)
        midi::MidiClient::setBackend(m_environment.midiBackend);

    m_deviceHandler = new midi::DeviceHandler(nullptr);
    if (m_environment.probeTimeoutMs > 0)
        m_deviceHandler->deviceSearcher().setProbeTimeout(m_environment.probeTimeoutMs);
    if (m_environment.searchAtStart)
        m_deviceOpen = m_deviceHandler->open();

    m_thread = new CommunicationThread(nullptr);
    m_thread->start(QThread::InheritPriority);

    connect(this, &BaseKeyboardCommunicator::cancelRequestedFromCommand, this,
            &BaseKeyboardCommunicator::cancelJoinedCommands, Qt::DirectConnection);
}

BaseKeyboardCommunicator::~BaseKeyboardCommunicator()
{
    // A command that waits for a reply is canceled, so that shutting down
    // never waits for its time-out, and queued ones never start.
    m_thread->clear();
    m_thread->cancelAll();
    m_thread->stop();
    if (m_thread->wait(QDeadlineTimer(qint64(std::max(0, m_environment.commandEndWaitMs))))) {
        delete m_thread;
        m_deviceHandler->close();
        delete m_deviceHandler;
    } else {
        // A command that ignores its cancel still runs on the thread and uses
        // the handler: neither may be destroyed under it. Both are kept where
        // they stay reachable, and the program goes on shutting down.
        qWarning("A keyboard command did not end; its thread is left running.");
        abandoned().append(m_thread);
        abandoned().append(m_deviceHandler);
    }
    m_thread = nullptr;
    m_deviceHandler = nullptr;

    QMutexLocker locker(&s_instanceMutex);
    BaseKeyboardCommunicator *self = this;
    s_instance.compare_exchange_strong(self, nullptr);
}

void BaseKeyboardCommunicator::close()
{
    m_thread->cancelKeyboardCommandAndWait(m_environment.commandEndWaitMs);
    m_deviceHandler->close();
    m_deviceOpen = false;
}

bool BaseKeyboardCommunicator::reopenDevice(const QString &inName, const QString &outName)
{
    m_thread->clear();
    m_thread->cancelCurrentAndWait(m_environment.commandEndWaitMs);
    m_deviceOpen = m_deviceHandler->open(inName, outName);
    Q_EMIT queueCleared();
    return m_deviceOpen;
}

bool BaseKeyboardCommunicator::reopenDevice()
{
    m_thread->clear();
    m_thread->cancelCurrentAndWait(m_environment.commandEndWaitMs);
    m_deviceOpen = m_deviceHandler->open();
    Q_EMIT queueCleared();
    return m_deviceOpen;
}

void BaseKeyboardCommunicator::connectInternalCancelSystem(const CommandPointer &command)
{
    if (!command)
        return;
    connect(command.data(), &AbstractCommand::cancelRequested, this,
            &BaseKeyboardCommunicator::cancelRequestedFromCommand, Qt::DirectConnection);
    QMutexLocker locker(&m_cancelGroupMutex);
    m_cancelGroup.removeIf([](const QWeakPointer<AbstractCommand> &joined) { return joined.isNull(); });
    m_cancelGroup.append(command.toWeakRef());
}

void BaseKeyboardCommunicator::cancelJoinedCommands()
{
    // This runs on the communication thread, while the GUI thread may drop
    // the last reference to any joined command: a finished one handed back,
    // queued ones when the queue is emptied. A direct connection to each
    // command's cancel() would call into an object being destroyed. Each
    // member is therefore first taken by a strong reference: one whose
    // destruction has begun yields none and is passed over, and one taken
    // cannot be destroyed until the reference is let go.
    QList<CommandPointer> members;
    {
        QMutexLocker locker(&m_cancelGroupMutex);
        members.reserve(m_cancelGroup.size());
        for (auto it = m_cancelGroup.begin(); it != m_cancelGroup.end();) {
            if (CommandPointer held = it->toStrongRef()) {
                members.append(std::move(held));
                ++it;
            } else {
                it = m_cancelGroup.erase(it);
            }
        }
    }
    for (const CommandPointer &command : std::as_const(members))
        command->cancel();
    // Where these are the last references, the commands are destroyed on
    // their own thread, as after they have run.
    for (CommandPointer &command : members)
        m_thread->release(std::move(command));
}

bool BaseKeyboardCommunicator::registerCommand(const CommandPointer &command, int priority)
{
    if (!m_thread->isRunning())
        return false;
    return m_thread->enqueue(command, priority);
}

bool BaseKeyboardCommunicator::runBlocking(const CommandPointer &command, int priority, int limitMs,
                                           QVariant *result, int settleMs)
{
    ted::comm::FinishWaiter waiter;
    waiter.watch(command.data());
    if (!registerCommand(command, priority))
        return false;
    bool finished = waiter.wait(limitMs);
    if (!finished) {
        // Given up: the command ends at once when it runs, or while it waits.
        command->cancel();
        if (settleMs > 0)
            finished = waiter.wait(settleMs);
    }
    if (finished && result)
        *result = waiter.result();
    return finished;
}

} // namespace comm
} // namespace dman
} // namespace kov
