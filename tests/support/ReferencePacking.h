#pragma once

// The data packets of bulk sessions written and read as the protocol states
// them, independent of the program's SysEx codec: the 7-bit packing one
// 7-byte group at a time, and the frame and CRC of a data packet (HBS) with
// zlib's CRC-32. The emulator speaks through these, so that a fault of the
// codec that would cancel out between the program's packing and unpacking
// shows instead; the codec's own tests compare against them.

#include "dm/source/midi/sysex/SysExTypes.h"

#include <QByteArray>
#include <QtGlobal>

#include <zlib.h>

namespace kov {
namespace test {

// 7-bit groups: bytes d0..d6 become wire bytes w0..w7 with
// w0 = d0 & 7F, wk = (d(k-1) >> (8-k)) | ((dk & (7F >> k)) << k), w7 = d6 >> 1;
// a short last group of n bytes takes (8n + 6) / 7 wire bytes.
inline QByteArray referencePack(const QByteArray &data)
{
    QByteArray out;
    for (int g = 0; g < data.size(); g += 7) {
        const int n = qMin(7, int(data.size()) - g);
        auto d = [&](int k) { return k < n ? quint8(data.at(g + k)) : quint8(0); };
        const int wire = (n * 8 + 6) / 7;
        for (int k = 0; k < wire; ++k) {
            quint8 b;
            if (k == 0)
                b = d(0) & 0x7F;
            else if (k == 7)
                b = d(6) >> 1;
            else
                b = quint8((d(k - 1) >> (8 - k)) | ((d(k) & (0x7F >> k)) << k));
            out.append(char(b));
        }
    }
    return out;
}

inline int referencePackedLength(int size)
{
    return size / 7 * 8 + (size % 7 ? (size % 7 * 8 + 6) / 7 : 0);
}

// The reader's formula: data k = (wire k >> k) | ((wire k+1 & (2^(k+1) - 1)) << (7 - k)).
// The caller makes sure that the wire holds referencePackedLength(size) bytes.
inline QByteArray referenceUnpack(const QByteArray &wire, int size)
{
    QByteArray out;
    for (int g = 0; out.size() < size; g += 8) {
        for (int k = 0; k < 7 && out.size() < size; ++k) {
            const quint8 a = quint8(wire.at(g + k)) & 0x7F;
            const quint8 b = g + k + 1 < wire.size() ? quint8(wire.at(g + k + 1)) & 0x7F : 0;
            out.append(char(quint8((a >> k) | ((b & ((1 << (k + 1)) - 1)) << (7 - k)))));
        }
    }
    return out;
}

// A value in 7-bit groups, lowest group first.
inline void referenceAppend7bit(QByteArray &out, quint32 value, int groups)
{
    for (int i = 0; i < groups; ++i)
        out.append(char(7 * i < 32 ? (value >> (7 * i)) & 0x7F : 0));
}

inline quint32 referenceRead7bit(const QByteArray &in, int offset, int groups)
{
    quint32 value = 0;
    for (int i = 0; i < groups; ++i) {
        if (7 * i < 32)
            value |= quint32(quint8(in.at(offset + i)) & 0x7F) << (7 * i);
    }
    return value;
}

// A data packet: F0, the four protocol bytes, HBS, category, memory type,
// number (2 groups), data size (2 groups), the packed data, the CRC-32 of
// everything from the manufacturer byte to the last packed byte (5 groups),
// F7.
inline QByteArray referenceHbs(int category, int memType, int number, const QByteArray &data)
{
    QByteArray out;
    out.append(char(dman::sysex::SYSEX_START));
    out.append(char(dman::sysex::MANUFACTURER_ID));
    out.append(char(dman::sysex::PROTOCOL_BYTE_1));
    out.append(char(dman::sysex::PROTOCOL_BYTE_2));
    out.append(char(dman::sysex::PROTOCOL_BYTE_3));
    out.append(char(dman::sysex::HBS));
    out.append(char(category & 0x7F));
    out.append(char(memType & 0x7F));
    referenceAppend7bit(out, quint32(number), 2);
    referenceAppend7bit(out, quint32(data.size()), 2);
    out.append(referencePack(data));
    const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef *>(out.constData() + 1), uInt(out.size() - 1));
    referenceAppend7bit(out, quint32(crc), 5);
    out.append(char(dman::sysex::SYSEX_END));
    return out;
}

// Reads a data packet: its data, or the error the receiver reports for it
// (Malformed for a wrong length, CrcMismatch for a damaged one).
inline bool readReferenceHbs(const QByteArray &message, QByteArray *data, dman::sysex::ErrorCode *error)
{
    constexpr int kDataOffset = 12;
    constexpr int kTrailer = 6; // five CRC groups and F7
    if (message.size() < kDataOffset + kTrailer) {
        *error = dman::sysex::Malformed;
        return false;
    }
    const int size = int(referenceRead7bit(message, 10, 2));
    const int packed = referencePackedLength(size);
    if (message.size() != kDataOffset + packed + kTrailer
        || quint8(message.at(message.size() - 1)) != dman::sysex::SYSEX_END) {
        *error = dman::sysex::Malformed;
        return false;
    }
    const uLong crc =
        ::crc32(0L, reinterpret_cast<const Bytef *>(message.constData() + 1), uInt(kDataOffset - 1 + packed));
    if (quint32(crc) != referenceRead7bit(message, kDataOffset + packed, 5)) {
        *error = dman::sysex::CrcMismatch;
        return false;
    }
    *data = referenceUnpack(message.mid(kDataOffset, packed), size);
    return true;
}

} // namespace test
} // namespace kov
