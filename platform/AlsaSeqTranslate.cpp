/*
 * Turns the backend's plain copies of ALSA data into what the program works with, without calling
 * ALSA itself. Port lists become sorted, named endpoints for one direction, two such lists are
 * compared into additions and removals, and events become MIDI bytes. An endpoint is known by a
 * 64-bit id packed from its client and port numbers, which the backend unpacks again to connect.
 * The functions share no state.
 */
#include "platform/AlsaSeqTranslate.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <initializer_list>

namespace kov {
namespace platform {
namespace alsaseq {

namespace {

// Both bits of a pair are needed: a port with CapRead but not CapSubsRead is no source, as nobody
// could subscribe to it.
bool inDirection(const SeqPort &port, MidiDirection direction)
{
    if (port.client == SystemClient || (port.capabilities & CapNoExport))
        return false;
    const unsigned need = direction == MidiDirection::Source ? (CapRead | CapSubsRead) : (CapWrite | CapSubsWrite);
    return (port.capabilities & need) == need;
}

// Keeps the top bit clear, since a set one would mark a status byte: 200 becomes 72.
char dataByte(int v)
{
    return char(v & 0x7F);
}

QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), qsizetype(list.size()));
}

} // namespace

// Client 20, port 1 gives 20 * 2^32 + 1 = 85899345921. Going through quint32 keeps a negative port
// from spreading its sign over the client half.
quint64 endpointId(int client, int port)
{
    return (quint64(quint32(client)) << 32) | quint32(port);
}

int endpointClient(quint64 id)
{
    return int(quint32(id >> 32));
}

int endpointPort(quint64 id)
{
    return int(quint32(id & 0xFFFFFFFFu));
}

// A client with one port in this direction goes by its client name; with two or more, the port
// names tell them apart. If the chosen name is empty, the other one steps in.
QList<MidiEndpoint> endpointsFromPorts(const QList<SeqPort> &ports, MidiDirection direction)
{
    QList<SeqPort> chosen;
    QHash<int, int> perClient;
    for (const SeqPort &p : ports) {
        if (inDirection(p, direction)) {
            chosen.append(p);
            ++perClient[p.client];
        }
    }
    std::sort(chosen.begin(), chosen.end(), [](const SeqPort &a, const SeqPort &b) {
        return a.client != b.client ? a.client < b.client : a.port < b.port;
    });
    QList<MidiEndpoint> list;
    for (const SeqPort &p : chosen) {
        const bool alone = perClient.value(p.client) == 1;
        QString name = alone && !p.clientName.isEmpty() ? p.clientName : p.portName;
        if (name.isEmpty())
            name = p.clientName;
        list.append(MidiEndpoint{endpointId(p.client, p.port), name});
    }
    return list;
}

// Compares ids alone, so a new name under the same id is neither an addition nor a removal.
EndpointChanges diffEndpoints(const QList<MidiEndpoint> &before, const QList<MidiEndpoint> &after)
{
    QSet<quint64> beforeIds, afterIds;
    for (const MidiEndpoint &e : before)
        beforeIds.insert(e.id);
    for (const MidiEndpoint &e : after)
        afterIds.insert(e.id);
    EndpointChanges changes;
    for (const MidiEndpoint &e : after)
        if (!beforeIds.contains(e.id))
            changes.added.append(e);
    for (const MidiEndpoint &e : before)
        if (!afterIds.contains(e.id))
            changes.removed.append(e);
    return changes;
}

// Note 60 at velocity 100 on channel 2 (counted from 0) gives 92 3C 64. An empty result means the
// event has no MIDI form.
QByteArray packetFromEvent(const SeqEvent &e)
{
    using T = SeqEvent::Type;
    const char ch = char(e.channel & 0x0F);
    switch (e.type) {
    case T::SysEx:
        return e.data;
    case T::NoteOff:
        return bytes({char(0x80 | ch), dataByte(e.note), dataByte(e.velocity)});
    case T::NoteOn:
        return bytes({char(0x90 | ch), dataByte(e.note), dataByte(e.velocity)});
    case T::KeyPressure:
        return bytes({char(0xA0 | ch), dataByte(e.note), dataByte(e.velocity)});
    case T::Controller:
        return bytes({char(0xB0 | ch), dataByte(e.param), dataByte(e.value)});
    case T::ProgramChange:
        return bytes({char(0xC0 | ch), dataByte(e.value)});
    case T::ChannelPressure:
        return bytes({char(0xD0 | ch), dataByte(e.value)});
    case T::PitchBend: {
        // The sequencer centres the bend on 0; the wire centres it on 8192.
        const int v = qBound(0, e.value + 8192, 16383);
        // Low seven bits first: a centred bend is 8192 and goes out as 00 40.
        return bytes({char(0xE0 | ch), dataByte(v), dataByte(v >> 7)});
    }
    case T::SongPosition: {
        // Clamped to 14 bits, as masking alone would wrap 16384 round to 0.
        const int v = qBound(0, e.value, 16383);
        return bytes({char(0xF2), dataByte(v), dataByte(v >> 7)});
    }
    case T::SongSelect:
        return bytes({char(0xF3), dataByte(e.value)});
    case T::QuarterFrame:
        return bytes({char(0xF1), dataByte(e.value)});
    case T::TuneRequest:
        return QByteArray(1, char(0xF6));
    case T::Clock:
        return QByteArray(1, char(0xF8));
    case T::Start:
        return QByteArray(1, char(0xFA));
    case T::Continue:
        return QByteArray(1, char(0xFB));
    case T::Stop:
        return QByteArray(1, char(0xFC));
    case T::ActiveSensing:
        return QByteArray(1, char(0xFE));
    case T::Reset:
        return QByteArray(1, char(0xFF));
    case T::ClientStart:
    case T::ClientExit:
    case T::PortStart:
    case T::PortExit:
    case T::PortChange:
    case T::Other:
        break;
    }
    return QByteArray();
}

bool changesEndpoints(const SeqEvent &event)
{
    using T = SeqEvent::Type;
    // A renamed or re-capable port can change a list as well.
    return event.type == T::PortStart || event.type == T::PortExit || event.type == T::PortChange;
}

} // namespace alsaseq
} // namespace platform
} // namespace kov
