#pragma once

// The plain half of the ALSA backend: sequencer ports become endpoints and
// sequencer events become packets here, with no ALSA type in sight, so that
// all of it can be tested on machines without a sequencer. AlsaMidiBackend.cpp
// only copies ALSA's structures into these and back.

#include "platform/MidiBackend.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kov {
namespace platform {
namespace alsaseq {

// Port capabilities we look at, in our own bits.
enum PortCapability : unsigned {
    CapRead = 1u << 0,      // others may read from it
    CapWrite = 1u << 1,     // others may write to it
    CapSubsRead = 1u << 2,  // others may subscribe to read
    CapSubsWrite = 1u << 3, // others may subscribe to write
    CapNoExport = 1u << 4   // private port, not to be listed
};

struct SeqPort {
    int client = 0;
    int port = 0;
    QString clientName;
    QString portName;
    unsigned capabilities = 0;
};

// The system client (timer and announce ports) is never an endpoint.
constexpr int SystemClient = 0;

// Endpoints of one direction, ordered by (client, port). A port we can read
// from is a source, one we can write to a destination. Its name is the
// client's name when the client has exactly one port in that direction (a
// USB keyboard then appears under its product name), else the port's name.
QList<MidiEndpoint> endpointsFromPorts(const QList<SeqPort> &ports, MidiDirection direction);

quint64 endpointId(int client, int port);
int endpointClient(quint64 id);
int endpointPort(quint64 id);

struct EndpointChanges {
    QList<MidiEndpoint> added;
    QList<MidiEndpoint> removed;
};
// What appeared and what went between two lists of one direction (by id).
EndpointChanges diffEndpoints(const QList<MidiEndpoint> &before, const QList<MidiEndpoint> &after);

// A sequencer event reduced to what we use.
struct SeqEvent {
    enum class Type {
        SysEx,
        NoteOff,
        NoteOn,
        KeyPressure,
        Controller,
        ProgramChange,
        ChannelPressure,
        PitchBend,
        SongPosition,
        SongSelect,
        QuarterFrame,
        TuneRequest,
        Clock,
        Start,
        Continue,
        Stop,
        ActiveSensing,
        Reset,
        ClientStart,
        ClientExit,
        PortStart,
        PortExit,
        PortChange,
        Other
    };
    Type type = Type::Other;
    int destinationPort = 0; // which of our ports it came in on
    int channel = 0;
    int note = 0;
    int velocity = 0;
    int param = 0;
    int value = 0;
    QByteArray data;          // SysEx chunk as it arrived
    int subjectClient = 0;    // announce events: the client and port concerned
    int subjectPort = 0;
};

// The raw MIDI bytes the event stands for: a SysEx chunk as it came (a long
// message arrives as several chunks, the first with F0, the last with F7),
// a channel or system message as its status and data bytes; empty for
// events that carry no MIDI bytes (announcements and the like).
QByteArray packetFromEvent(const SeqEvent &event);

// True for the announcements after which the endpoint lists are read again.
// A client can appear before its ports, so the port events are what count.
bool changesEndpoints(const SeqEvent &event);

} // namespace alsaseq
} // namespace platform
} // namespace kov
