#pragma once

#include <QByteArray>

namespace kov {

// One bit field of a byte array. Bit n is bit (n mod 8), counted from the
// least significant bit, of byte (n div 8); a field that spans several bytes
// is stored little-endian. Values are raw unsigned numbers.
class BitStreamHandler
{
public:
    BitStreamHandler() = delete;

    // No image is anywhere near this size (the largest struct is 16 KiB); a
    // field beyond it comes from a damaged table, and writing it would
    // otherwise grow the array by up to half a gigabyte.
    static constexpr unsigned int MaxImageBytes = 1u << 20;

    // The value of bits firstBit to lastBit; bytes beyond the end of data
    // read as 0. 0xFFFFFFFF when lastBit is below firstBit. A field wider
    // than 32 bits gives its low 32 bits.
    static unsigned int read(const QByteArray &data, unsigned int firstBit, unsigned int lastBit);

    // Stores the low bits of value in the field, keeping every other bit,
    // growing data with zero bytes to reach lastBit. False, with data
    // unchanged, when lastBit is below firstBit or beyond MaxImageBytes.
    static bool write(QByteArray &data, unsigned int value, unsigned int firstBit, unsigned int lastBit);
};

} // namespace kov
