/*
 * Runs a byte-wise state machine whose whole state is m_buffer, so a message may span calls: F0
 * 01, then 02 F8 F7, gives F0 01 02 F7.
 */
#include "dm/source/midi/SysExAssembler.h"

namespace kov {
namespace dman {
namespace midi {

void SysExAssembler::feed(const QByteArray &packet, QList<QByteArray> &out)
{
    for (const char c : packet) {
        const quint8 b = quint8(c);
        if (b == 0xF0) {
            m_buffer = QByteArray(1, c);
        } else if (b == 0xF7) {
            if (!m_buffer.isEmpty()) {
                m_buffer.append(c);
                out.append(m_buffer);
                m_buffer.clear();
            }
        } else if (b >= 0xF8) {
            // Real-time bytes may come between any two bytes of a message.
        } else if (b & 0x80) {
            m_buffer.clear();
        } else if (!m_buffer.isEmpty()) {
            // With 4096 bytes held, one more data byte discards the message, and the rest is
            // ignored until the next F0. The closing F7 is not checked against the limit.
            if (m_buffer.size() >= MaxMessageLength)
                m_buffer.clear();
            else
                m_buffer.append(c);
        }
    }
}

QList<QByteArray> SysExAssembler::feed(const QByteArray &packet)
{
    QList<QByteArray> out;
    feed(packet, out);
    return out;
}

} // namespace midi
} // namespace dman
} // namespace kov
