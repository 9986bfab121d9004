/*
 * Holds the bit-level conversions shared by the SysEx readers and writers, plus the error texts.
 * Single numbers are cut into 7-bit groups by one pair of functions, while bulk data run through
 * another pair as a continuous bit stream. Each decoding function must mirror its encoding partner
 * in group order and length, and the readers trust the caller to have checked that enough bytes
 * are present.
 */
#include "dm/source/midi/sysex/SysExTypes.h"

#include "dm/source/ps/ParameterAttrib.h"

namespace kov {
namespace dman {
namespace sysex {

const char *msg_error::what() const noexcept
{
    switch (m_code) {
    case NoReply: return "no message arrived in time";
    case Malformed: return "malformed message";
    case CrcMismatch: return "CRC-32 mismatch in a bulk packet";
    }
    return "unknown SysEx error";
}

unsigned int bit2byteLength(unsigned char bitWidth)
{
    // Rounds up: 7 bits take one byte, 8 take two, 32 take five, and 0 takes none.
    return (unsigned(bitWidth) + 6) / 7;
}

void encodeTo7bit(QByteArray &out, unsigned char bitWidth, unsigned int value)
{
    // From 32 bits on the mask is skipped, since shifting 1u by 32 would be undefined.
    if (bitWidth < 32)
        value &= (1u << bitWidth) - 1;
    const unsigned int count = bit2byteLength(bitWidth);
    for (unsigned int i = 0; i < count; ++i) {
        // Groups past bit 31 carry nothing; shifting by 32 or more would be
        // undefined.
        const unsigned int shift = 7 * i;
        out.append(char(shift < 32 ? (value >> shift) & 0x7F : 0));
    }
}

unsigned int decodeFrom7bit(const char *p, unsigned char bitWidth)
{
    const unsigned int count = bit2byteLength(bitWidth);
    unsigned int value = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int shift = 7 * i;
        // The fifth group is shifted by 28, so only its low four bits still fit into the result.
        if (shift < 32)
            value |= (static_cast<unsigned int>(static_cast<unsigned char>(p[i])) & 0x7Fu) << shift;
    }
    return value;
}

int parameterBitWidth(int category, unsigned int id)
{
    if (!PS::isCategory(category))
        return 0;
    const auto cat = static_cast<PS::Category>(category);
    if (id >= PS::parameterAttribRowCount(cat))
        return 0;
    return PsGetParameterAttrib(cat, id).bitWidth;
}

int packedLength(int dataLength)
{
    // One byte needs two groups, seven need eight, and eight need ten.
    return dataLength <= 0 ? 0 : (dataLength * 8 + 6) / 7;
}

void packTo7bit(QByteArray &out, const QByteArray &data)
{
    out.reserve(out.size() + packedLength(int(data.size())));
    unsigned int bits = 0;
    int held = 0;
    // At most 6 bits are left over from the byte before, so held never passes 14 and a byte yields
    // one or two groups. FF 01 becomes 7F, then 03, then 00 from the two bits left at the end.
    for (char c : data) {
        bits |= unsigned(static_cast<unsigned char>(c)) << held;
        held += 8;
        while (held >= 7) {
            out.append(char(bits & 0x7F));
            bits >>= 7;
            held -= 7;
        }
    }
    // The last group is filled up with zero bits, which unpacking drops.
    if (held > 0)
        out.append(char(bits & 0x7F));
}

QByteArray unpackFrom7bit(const char *p, int dataLength)
{
    QByteArray data;
    if (dataLength <= 0)
        return data;
    data.reserve(dataLength);
    unsigned int bits = 0;
    int held = 0;
    // Counts bytes produced, not groups read, so it stops after exactly packedLength(dataLength)
    // input bytes.
    for (int i = 0; data.size() < dataLength; ++i) {
        bits |= (unsigned(static_cast<unsigned char>(p[i])) & 0x7Fu) << held;
        held += 7;
        // One test is enough: at most 7 bits wait before a group is added, so 14 is the most held
        // and a second byte cannot be ready.
        if (held >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            held -= 8;
        }
    }
    return data;
}

} // namespace sysex
} // namespace dman
} // namespace kov
