#pragma once

#include <QByteArray>
#include <QList>

namespace kov {
namespace dman {
namespace midi {

// Puts whole SysEx messages together from the packets of one input, however
// the system split or joined them. Every F0 starts a new message (an earlier
// one that never ended is dropped), every message of a packet is kept, bytes
// outside a message are dropped, real-time bytes inside a message are
// skipped, and any other status byte ends an unfinished message unsent, as
// MIDI defines. A message that grows beyond MaxMessageLength is dropped.
class SysExAssembler
{
public:
    // Far above the keyboard's longest message (a bulk packet of 192 bytes).
    static constexpr int MaxMessageLength = 4096;

    // Appends every message the packet completes to out, in order.
    void feed(const QByteArray &packet, QList<QByteArray> &out);
    QList<QByteArray> feed(const QByteArray &packet);

    // Bytes of an unfinished message so far (empty outside a message).
    QByteArray pending() const { return m_buffer; }
    void reset() { m_buffer.clear(); }

private:
    QByteArray m_buffer; // empty exactly when outside a message
};

} // namespace midi
} // namespace dman
} // namespace kov
