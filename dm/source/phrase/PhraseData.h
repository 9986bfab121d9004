#pragma once

#include <cstdint>

namespace kov {
namespace dman {
namespace phrase {

// The keyboard's phrase data: a 34-byte little-endian header, then 5-byte
// records in time order, all times in ticks of 96 per quarter note. Byte 0 of
// a record is its delta, byte 1 its kind: a key number (0 to 127) for a note,
// or one of the markers below.
struct PhraseData {
    static constexpr int kHeaderSize = 34;
    static constexpr int kRecordSize = 5;
    // Records that reach this many bytes are refused, so a phrase is at most
    // 34 + 8190 bytes long.
    static constexpr int kRecordBytesLimit = 8192;
    static constexpr int kTicksPerQuarter = 96;
    static constexpr int kSongNameLength = 12;
    static constexpr int kMaxDeltaInRecord = 255;
    static constexpr int kDurationMask = 0x7FFF; // 15 bits

    // Header fields.
    static constexpr int kOffsetFileSize = 4;   // 32-bit: 34 + 5 * records
    static constexpr int kOffsetFixedOne = 8;   // 32-bit: 1
    static constexpr int kOffsetLength = 12;    // 32-bit: phrase length, whole measures
    static constexpr int kOffsetBeatLength = 17; // 8-bit: 96 or 48
    static constexpr int kOffsetBeats = 18;     // 8-bit: beats per measure
    static constexpr int kOffsetSongName = 22;  // 12 bytes, blank padded

    // Byte 1 of a record.
    static constexpr std::uint8_t kChannelMessage = 0x80; // byte 2: 0xB0 or 0xE0
    static constexpr std::uint8_t kExtendedNote = 0xAA;   // followed by a plain note of delta 0
    static constexpr std::uint8_t kEndOfPhrase = 0xFC;
    static constexpr std::uint8_t kLongDelta = 0xFF;      // delta bits 0-7 in byte 0, 8-31 in bytes 2-4

    // A header stands when its beat length is 96 with 2 to 8 beats, or 48
    // with 2 to 16 beats.
    static bool isValidSignature(int beatLength, int beats)
    {
        if (beatLength == kTicksPerQuarter)
            return beats >= 2 && beats <= 8;
        if (beatLength == kTicksPerQuarter / 2)
            return beats >= 2 && beats <= 16;
        return false;
    }

    // The header every phrase starts from: size 44, length 384 (one 4/4
    // measure), beat length 24, 4 beats, song name "Untitled".
    static const std::uint8_t kHeaderTemplate[kHeaderSize];
};

} // namespace phrase
} // namespace dman
} // namespace kov
