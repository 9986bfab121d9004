#pragma once

// Hooks that run the ALSA backend's own event code on events built with
// ALSA's own helpers, for tests on machines without a sequencer device.

#include "platform/AlsaSeqTranslate.h"

#include <QByteArray>
#include <QList>

namespace kov {
namespace platform {
namespace alsaseq {
namespace testing {

// A SysEx event carrying the chunk, as the sequencer delivers it on our port.
SeqEvent sysexEvent(const QByteArray &chunk, int destinationPort);
// The event ALSA's MIDI parser makes of one short message (channel, system
// common or real-time bytes); type Other when the bytes make no event.
SeqEvent eventFromMidiBytes(const QByteArray &bytes);
// A system announcement about a client and port.
SeqEvent announceEvent(SeqEvent::Type type, int client, int port);
// The events the output would hand to the sequencer for one message, each
// read back as the input would read it.
QList<QByteArray> outputRoundTrip(const QByteArray &message);

} // namespace testing
} // namespace alsaseq
} // namespace platform
} // namespace kov
