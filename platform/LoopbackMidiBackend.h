#pragma once

#include "platform/MidiBackend.h"

#include <chrono>
#include <functional>
#include <memory>

namespace kov {
namespace platform {

class LoopbackCore;

// An in-process MIDI system for tests. Endpoints are scripted; what is sent
// to a destination goes to that destination's sink, called on the sender's
// thread; packet lists handed to deliver() reach every input open on the
// source from a delivery thread of the backend, in order, optionally after a
// delay. Adding and removing endpoints announces the change at once, on the
// calling thread.
class LoopbackMidiBackend : public MidiBackend
{
    Q_OBJECT
public:
    using Sink = std::function<void(const QByteArray &message)>;
    using Clock = std::chrono::steady_clock;
    using DispatchObserver = std::function<void(quint64 sourceId, const MidiPacketList &packets, Clock::time_point when)>;

    explicit LoopbackMidiBackend(QObject *parent = nullptr);
    ~LoopbackMidiBackend() override;

    QString backendName() const override;
    QList<MidiEndpoint> sources() override;
    QList<MidiEndpoint> destinations() override;
    std::unique_ptr<MidiInputConnection> openInput(const MidiEndpoint &source, MidiPacketCallback callback) override;
    std::unique_ptr<MidiOutputConnection> openOutput(const MidiEndpoint &destination) override;

    // Endpoints are listed in the order they were added.
    MidiEndpoint addSource(const QString &name);
    MidiEndpoint addDestination(const QString &name, Sink sink = {});
    void setDestinationSink(quint64 destinationId, Sink sink);
    bool removeSource(quint64 sourceId);
    bool removeDestination(quint64 destinationId);

    // Hands a packet list to the inputs open on the source, delayMs after now.
    // Lists due at the same time keep their order. Nothing happens for a
    // source without an open input or one removed before the list is due.
    void deliver(quint64 sourceId, const MidiPacketList &packets, int delayMs = 0);
    // Blocks until every list handed to deliver() has been dispatched, or the
    // time-out; true when idle.
    bool waitUntilDelivered(int timeoutMs);

    // Called on the delivery thread just before the inputs get a list.
    void setDispatchObserver(DispatchObserver observer);

    // Makes every following open of an input or output fail while set.
    void setOpenFails(bool fail);
    int openInputCount(quint64 sourceId) const;
    int openOutputCount(quint64 destinationId) const;

private:
    std::shared_ptr<LoopbackCore> m_core;
};

} // namespace platform
} // namespace kov
