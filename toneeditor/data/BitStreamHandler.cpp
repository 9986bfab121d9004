/*
 * Reads and writes a bit field by treating the bytes it touches as one little-endian number.
 * Reading joins the bytes, shifts and masks; writing first clears the field's bits and then ORs
 * the value in, so neighbouring fields survive.
 */
#include "toneeditor/data/BitStreamHandler.h"

#include <algorithm>

namespace kov {

namespace {

// A field holds at most 32 bits of value; starting anywhere within a byte
// they span at most five bytes.
constexpr unsigned int kValueBits = 32;

quint64 lowMask(unsigned int bits)
{
    // Shifting a 64-bit number by 64 is undefined, hence the separate case.
    return bits >= 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
}

} // namespace

unsigned int BitStreamHandler::read(const QByteArray &data, unsigned int firstBit, unsigned int lastBit)
{
    if (lastBit < firstBit)
        return 0xFFFFFFFFu;
    const unsigned int bits = std::min(lastBit - firstBit + 1, kValueBits);
    const quint64 firstByte = firstBit / 8;
    // Bits 6 to 13 make 8 bits in bytes 0 and 1; the joined number is shifted right by 6 and
    // masked with 0xFF.
    const quint64 lastByte = (quint64(firstBit) + bits - 1) / 8;
    quint64 joined = 0;
    for (quint64 i = firstByte; i <= lastByte; ++i) {
        if (i >= quint64(data.size()))
            break;
        joined |= quint64(quint8(data.at(qsizetype(i)))) << (8 * (i - firstByte));
    }
    return unsigned(((joined >> (firstBit % 8)) & lowMask(bits)));
}

bool BitStreamHandler::write(QByteArray &data, unsigned int value, unsigned int firstBit, unsigned int lastBit)
{
    if (lastBit < firstBit)
        return false;
    const quint64 needed = quint64(lastBit) / 8 + 1;
    if (needed > MaxImageBytes)
        return false;
    if (quint64(data.size()) < needed)
        data.append(qsizetype(needed - quint64(data.size())), '\0');

    const unsigned int firstByte = firstBit / 8;
    const unsigned int lastByte = lastBit / 8;
    char *bytes = data.data();
    for (unsigned int i = firstByte; i <= lastByte; ++i) {
        const unsigned int lo = i == firstByte ? firstBit % 8 : 0;
        const unsigned int hi = i == lastByte ? lastBit % 8 : 7;
        // For bits 6 to 13 the mask is 0xC0 in byte 0 and 0x3F in byte 1.
        const unsigned int mask = ((0xFFu >> (7 - hi)) & (0xFFu << lo)) & 0xFFu;
        bytes[i] = char(quint8(bytes[i]) & ~mask);
    }

    const unsigned int bits = std::min(lastBit - firstBit + 1, kValueBits);
    const quint64 shifted = (quint64(value) & lowMask(bits)) << (firstBit % 8);
    // 32 bits shifted by at most 7 fit in five bytes; further bytes of a wider field stay cleared.
    for (unsigned int i = 0; i < 5 && firstByte + i <= lastByte; ++i)
        bytes[firstByte + i] = char(quint8(bytes[firstByte + i]) | quint8(shifted >> (8 * i)));
    return true;
}

} // namespace kov
