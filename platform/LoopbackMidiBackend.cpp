/*
 * Simulates a MIDI system inside the process. A shared core holds the endpoint lists, the open
 * connections and a queue of packet lists sorted by due time. deliver() fills the queue; the
 * core's own thread takes each list out when due and passes it to the observer, then to the
 * callbacks of that source. Outgoing messages skip the queue, as send() calls the sink directly.
 * Separate mutexes guard the lists and settings, the inputs, and the queue; m_stateMutex may be
 * taken while m_dispatchMutex is held, so never take them in the reverse order.
 */
#include "platform/LoopbackMidiBackend.h"

#include <QHash>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace kov {
namespace platform {

namespace {

struct EndpointEntry {
    MidiEndpoint endpoint;
    LoopbackMidiBackend::Sink sink; // destinations only
};

struct PendingDelivery {
    quint64 sourceId = 0;
    MidiPacketList packets;
};

} // namespace

// Shared by the backend object and every connection, so a connection that
// outlives the backend object stays harmless.
class LoopbackCore
{
public:
    using Clock = LoopbackMidiBackend::Clock;

    LoopbackCore() : m_thread([this] { run(); }) {}

    // Stops the delivery thread and waits for it. Lists still queued are dropped, because run()
    // tests m_stopping before it looks at the queue. The flag is set under m_queueMutex so that
    // the thread cannot miss the wake-up between its test and its wait.
    ~LoopbackCore()
    {
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_stopping = true;
        }
        m_queueChanged.notify_all();
        m_thread.join();
    }

    // Lists and sinks.
    mutable std::mutex m_stateMutex;
    QList<EndpointEntry> m_sources;
    QList<EndpointEntry> m_destinations;
    // Open outputs per destination id; an id without an entry has none.
    QHash<quint64, int> m_openOutputs;
    // Sources and destinations draw from this one counter, so an id is not used again after a
    // removal, and 0 is not handed out.
    quint64 m_nextId = 1;
    bool m_openFails = false;
    LoopbackMidiBackend::DispatchObserver m_observer;

    // Inputs. Held while callbacks run, so closing an input waits for them.
    std::mutex m_dispatchMutex;
    std::multimap<quint64, std::pair<quint64, MidiPacketCallback>> m_inputs; // source -> (token, callback)
    quint64 m_nextToken = 1;

    bool hasSource(quint64 id) const
    {
        for (const EndpointEntry &e : m_sources)
            if (e.endpoint.id == id)
                return true;
        return false;
    }

    // The pointer refers into the list, so it is valid only while the caller keeps m_stateMutex
    // locked.
    const EndpointEntry *destination(quint64 id) const
    {
        for (const EndpointEntry &e : m_destinations)
            if (e.endpoint.id == id)
                return &e;
        return nullptr;
    }

    // The due time is the sort key: a list queued with 50 ms and, right after it, one with 10 ms
    // are dispatched in the opposite order. A negative delay counts as 0.
    void enqueue(quint64 sourceId, const MidiPacketList &packets, int delayMs)
    {
        const Clock::time_point due = Clock::now() + std::chrono::milliseconds(qMax(0, delayMs));
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_queue.emplace(due, PendingDelivery{sourceId, packets});
        }
        // The new list may be due before the one the thread is sleeping for, so it has to look at
        // the queue again.
        m_queueChanged.notify_all();
    }

    // An empty queue is not enough, since the last list leaves it before its callbacks run;
    // m_dispatching covers that gap. For the same reason a callback that waits here can only run
    // into the time-out.
    bool waitIdle(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return m_queue.empty() && !m_dispatching; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_queueMutex);
        for (;;) {
            if (m_stopping)
                return;
            if (m_queue.empty()) {
                m_idle.notify_all();
                m_queueChanged.wait(lock);
                continue;
            }
            auto first = m_queue.begin();
            if (first->first > Clock::now()) {
                // Wakes at the due time or earlier on a new list or a stop; either way the loop
                // starts over and checks everything again.
                m_queueChanged.wait_until(lock, first->first);
                continue;
            }
            // The list is taken out and m_dispatching set under one lock, so waitIdle() sees no
            // idle moment in between. Dispatching then runs unlocked, which lets callbacks call
            // deliver().
            PendingDelivery delivery = std::move(first->second);
            m_queue.erase(first);
            m_dispatching = true;
            lock.unlock();
            dispatch(delivery);
            lock.lock();
            m_dispatching = false;
        }
    }

    // Whether the source still exists is decided here, when the list is due, not when it was
    // queued.
    void dispatch(const PendingDelivery &delivery)
    {
        {
            std::lock_guard<std::mutex> state(m_stateMutex);
            if (!hasSource(delivery.sourceId))
                return;
        }
        // Held until the last callback returns. A callback must therefore not open or close an
        // input of this backend, as both need this mutex.
        std::lock_guard<std::mutex> lock(m_dispatchMutex);
        LoopbackMidiBackend::DispatchObserver observer;
        {
            std::lock_guard<std::mutex> state(m_stateMutex);
            // Copied so that the observer runs without m_stateMutex and may itself list or change
            // endpoints.
            observer = m_observer;
        }
        if (observer)
            observer(delivery.sourceId, delivery.packets, Clock::now());
        auto range = m_inputs.equal_range(delivery.sourceId);
        for (auto it = range.first; it != range.second; ++it)
            it->second.second(delivery.packets);
    }

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::condition_variable m_idle;
    std::multimap<Clock::time_point, PendingDelivery> m_queue; // equal keys keep insertion order
    bool m_stopping = false;
    bool m_dispatching = false;
    // Declared last so that the mutexes, queue and flags exist before run() starts using them.
    std::thread m_thread;
};

namespace {

class LoopbackInput : public MidiInputConnection
{
public:
    LoopbackInput(std::shared_ptr<LoopbackCore> core, quint64 sourceId, quint64 token)
        : m_core(std::move(core)), m_sourceId(sourceId), m_token(token) {}

    // Waiting for m_dispatchMutex is what lets a running callback finish first. Several inputs can
    // be open on one source, so the token picks out the entry that belongs to this connection.
    ~LoopbackInput() override
    {
        std::lock_guard<std::mutex> lock(m_core->m_dispatchMutex);
        auto range = m_core->m_inputs.equal_range(m_sourceId);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.first == m_token) {
                m_core->m_inputs.erase(it);
                break;
            }
        }
    }

private:
    std::shared_ptr<LoopbackCore> m_core;
    quint64 m_sourceId;
    quint64 m_token;
};

class LoopbackOutput : public MidiOutputConnection
{
public:
    LoopbackOutput(std::shared_ptr<LoopbackCore> core, quint64 destinationId)
        : m_core(std::move(core)), m_destinationId(destinationId) {}

    ~LoopbackOutput() override
    {
        std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
        // Dropping the entry at zero keeps the table down to destinations with open outputs: with
        // two open, the first close leaves 1 and the second removes the id.
        if (--m_core->m_openOutputs[m_destinationId] <= 0)
            m_core->m_openOutputs.remove(m_destinationId);
    }

    bool send(const QByteArray &message) override
    {
        LoopbackMidiBackend::Sink sink;
        {
            std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
            const EndpointEntry *entry = m_core->destination(m_destinationId);
            if (!entry)
                return false; // unplugged since it was opened
            // The sink is copied and called after unlocking, so it may call back into the backend,
            // and setDestinationSink() can replace it meanwhile.
            sink = entry->sink;
        }
        // Without a sink the message is discarded, yet the send counts as successful.
        if (sink)
            sink(message);
        return true;
    }

private:
    std::shared_ptr<LoopbackCore> m_core;
    quint64 m_destinationId;
};

} // namespace

LoopbackMidiBackend::LoopbackMidiBackend(QObject *parent)
    : MidiBackend(parent), m_core(std::make_shared<LoopbackCore>())
{
}

LoopbackMidiBackend::~LoopbackMidiBackend() = default;

QString LoopbackMidiBackend::backendName() const
{
    return QStringLiteral("Loopback");
}

QList<MidiEndpoint> LoopbackMidiBackend::sources()
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    QList<MidiEndpoint> list;
    for (const EndpointEntry &e : m_core->m_sources)
        list.append(e.endpoint);
    return list;
}

QList<MidiEndpoint> LoopbackMidiBackend::destinations()
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    QList<MidiEndpoint> list;
    for (const EndpointEntry &e : m_core->m_destinations)
        list.append(e.endpoint);
    return list;
}

// An empty callback is refused because dispatch() calls what is registered without testing it. The
// state lock is released before m_dispatchMutex is taken, to respect the lock order. If the source
// is removed in between, the input still opens but receives nothing.
std::unique_ptr<MidiInputConnection> LoopbackMidiBackend::openInput(const MidiEndpoint &source, MidiPacketCallback callback)
{
    {
        std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
        if (m_core->m_openFails || !m_core->hasSource(source.id) || !callback)
            return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_core->m_dispatchMutex);
    const quint64 token = m_core->m_nextToken++;
    m_core->m_inputs.emplace(source.id, std::make_pair(token, std::move(callback)));
    return std::make_unique<LoopbackInput>(m_core, source.id, token);
}

std::unique_ptr<MidiOutputConnection> LoopbackMidiBackend::openOutput(const MidiEndpoint &destination)
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    if (m_core->m_openFails || !m_core->destination(destination.id))
        return nullptr;
    ++m_core->m_openOutputs[destination.id];
    return std::make_unique<LoopbackOutput>(m_core, destination.id);
}

MidiEndpoint LoopbackMidiBackend::addSource(const QString &name)
{
    MidiEndpoint endpoint;
    {
        std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
        endpoint = MidiEndpoint{m_core->m_nextId++, name};
        m_core->m_sources.append(EndpointEntry{endpoint, {}});
    }
    // Emitted after unlocking, since a directly connected slot may call sources() or another
    // method that takes the same mutex.
    Q_EMIT endpointAdded(MidiDirection::Source, endpoint);
    return endpoint;
}

MidiEndpoint LoopbackMidiBackend::addDestination(const QString &name, Sink sink)
{
    MidiEndpoint endpoint;
    {
        std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
        endpoint = MidiEndpoint{m_core->m_nextId++, name};
        m_core->m_destinations.append(EndpointEntry{endpoint, std::move(sink)});
    }
    Q_EMIT endpointAdded(MidiDirection::Destination, endpoint);
    return endpoint;
}

// An unknown id changes nothing.
void LoopbackMidiBackend::setDestinationSink(quint64 destinationId, Sink sink)
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    for (EndpointEntry &e : m_core->m_destinations)
        if (e.endpoint.id == destinationId)
            e.sink = std::move(sink);
}

// Inputs open on the source stay registered until their connections are destroyed; they just get
// no more lists. False means that the id is not listed, and then no signal is sent.
bool LoopbackMidiBackend::removeSource(quint64 sourceId)
{
    MidiEndpoint removed;
    {
        std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
        int index = -1;
        for (int i = 0; i < m_core->m_sources.size(); ++i)
            if (m_core->m_sources.at(i).endpoint.id == sourceId)
                index = i;
        if (index < 0)
            return false;
        removed = m_core->m_sources.takeAt(index).endpoint;
    }
    Q_EMIT endpointRemoved(MidiDirection::Source, removed);
    return true;
}

// Outputs already open stay counted, but their send() returns false from now on.
bool LoopbackMidiBackend::removeDestination(quint64 destinationId)
{
    MidiEndpoint removed;
    {
        std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
        int index = -1;
        for (int i = 0; i < m_core->m_destinations.size(); ++i)
            if (m_core->m_destinations.at(i).endpoint.id == destinationId)
                index = i;
        if (index < 0)
            return false;
        removed = m_core->m_destinations.takeAt(index).endpoint;
    }
    Q_EMIT endpointRemoved(MidiDirection::Destination, removed);
    return true;
}

void LoopbackMidiBackend::deliver(quint64 sourceId, const MidiPacketList &packets, int delayMs)
{
    m_core->enqueue(sourceId, packets, delayMs);
}

bool LoopbackMidiBackend::waitUntilDelivered(int timeoutMs)
{
    return m_core->waitIdle(timeoutMs);
}

void LoopbackMidiBackend::setDispatchObserver(DispatchObserver observer)
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    m_core->m_observer = std::move(observer);
}

void LoopbackMidiBackend::setOpenFails(bool fail)
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    m_core->m_openFails = fail;
}

// Takes the dispatch mutex, so it waits for running callbacks and must not be called from one.
int LoopbackMidiBackend::openInputCount(quint64 sourceId) const
{
    std::lock_guard<std::mutex> lock(m_core->m_dispatchMutex);
    return int(m_core->m_inputs.count(sourceId));
}

int LoopbackMidiBackend::openOutputCount(quint64 destinationId) const
{
    std::lock_guard<std::mutex> lock(m_core->m_stateMutex);
    return m_core->m_openOutputs.value(destinationId, 0);
}

} // namespace platform
} // namespace kov
