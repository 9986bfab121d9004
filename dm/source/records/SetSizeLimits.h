#pragma once

#include "dm/source/ps/PsTypes.h"
#include "dm/source/records/FileLimits.h"

#include <QtGlobal>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

// The byte size of each category's struct, indexed by category number (0
// where a number names no category): fixed data of the keyboard's firmware.
// The struct-size resource the binary codec reads is generated from this
// table.
constexpr quint32 kStructSizes[CategoryNone] = {
    596, 14, 11612, 412, 6182, 70, 6936, 16416, 358, 536, // 0-9
    0, 0, 546, 118, 180, 8, 116, 3032, 52, 1408,          // 10-19
    512, 128, 176, 0, 0, 0, 0, 0, 0, 0,                   // 20-29
    0, 0, 0, 20, 24, 24, 24, 0, 0, 0,                     // 30-39
    385, 0, 80, 0, 0, 0, 0, 0, 1804,                      // 40-48
};

constexpr quint32 structSize(int category)
{
    return category >= 0 && category < int(CategoryNone) ? kStructSizes[category] : 0;
}

// The largest parameter-set image the keyboard may announce for a category.
// The directories of songs, phrases and arpeggios and the Standard MIDI file
// carry a head of their struct size followed by data of their own length:
// for those the largest user-data body is the bound. Every other set is its
// struct, exactly.
constexpr qint64 maxSetImageSize(int category)
{
    switch (category) {
    case SMF:
    case ArpeggioDir:
    case PhraseDir:
    case SongDir:
        return file::kMaxUserDataBodySize;
    default:
        return structSize(category);
    }
}

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
