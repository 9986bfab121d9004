#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kov {
namespace platform {

enum class MidiDirection {
    Source,     // the system sends to us: we open an input on it
    Destination // we send to it: we open an output on it
};

// One endpoint as the backend lists it. The id is opaque and only means
// something to the backend that handed it out; the name is what users see.
struct MidiEndpoint {
    quint64 id = 0;
    QString name;

    friend bool operator==(const MidiEndpoint &a, const MidiEndpoint &b) { return a.id == b.id && a.name == b.name; }
    friend bool operator!=(const MidiEndpoint &a, const MidiEndpoint &b) { return !(a == b); }
};

// Bytes as the system hands them over: a list of packets, each a run of raw
// MIDI bytes. A SysEx message may be split over several packets and one
// packet may hold several messages; putting them together is the caller's job.
using MidiPacketList = QList<QByteArray>;
using MidiPacketCallback = std::function<void(const MidiPacketList &)>;

// An open input. The callback runs on a thread of the backend, never on the
// GUI thread. Destroying the connection disconnects it and waits for a
// callback that is running, so no callback starts or runs afterwards.
class MidiInputConnection
{
public:
    virtual ~MidiInputConnection() = default;
};

// An open output.
class MidiOutputConnection
{
public:
    virtual ~MidiOutputConnection() = default;
    // Sends one whole message at once. False when it did not leave: the
    // destination is gone or the system refused it.
    virtual bool send(const QByteArray &message) = 0;
};

// The small MIDI interface the rest of the program uses in place of the
// system's own. Lists are snapshots in a stable order; endpoint changes are
// announced on the thread that owns the backend object (or, for the
// loopback, on the thread that changed the list).
class MidiBackend : public QObject
{
    Q_OBJECT
public:
    explicit MidiBackend(QObject *parent = nullptr);
    ~MidiBackend() override;

    virtual QString backendName() const = 0;
    virtual QList<MidiEndpoint> sources() = 0;
    virtual QList<MidiEndpoint> destinations() = 0;

    // Null when the port cannot be opened; the callback is not called then.
    virtual std::unique_ptr<MidiInputConnection> openInput(const MidiEndpoint &source, MidiPacketCallback callback) = 0;
    virtual std::unique_ptr<MidiOutputConnection> openOutput(const MidiEndpoint &destination) = 0;

Q_SIGNALS:
    void endpointAdded(kov::platform::MidiDirection direction, const kov::platform::MidiEndpoint &endpoint);
    void endpointRemoved(kov::platform::MidiDirection direction, const kov::platform::MidiEndpoint &endpoint);
};

// The backend of a normal run: the ALSA sequencer (with no endpoints at all
// where the sequencer cannot be opened).
std::shared_ptr<MidiBackend> createSystemMidiBackend();

} // namespace platform
} // namespace kov

Q_DECLARE_METATYPE(kov::platform::MidiDirection)
Q_DECLARE_METATYPE(kov::platform::MidiEndpoint)
