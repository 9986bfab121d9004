#pragma once

#include <QtGlobal>

namespace kov {
namespace dman {
namespace sysex {
namespace PS {

// The numbers travel in keyboard messages and files, so they are fixed and
// the gaps between them matter. A fixed underlying type keeps a number read
// from outside that names no category a well-defined value of the type.
enum Category : int {
    System = 0,
    Setup = 1,
    Patch = 2,
    Tone = 3,
    Piano = 4,
    Melody = 5,
    Drum = 6,
    LMPiano = 7,
    LMMelody = 8,
    LayerTone = 9,
    Split = 12,
    Inst = 13,
    WaveParam = 14,
    WaveData = 15,
    Dsp = 16,
    Keyscanner = 17,
    ScaleTune = 18,
    StretchTune = 19,
    ExtTbl = 20,
    Table = 21,
    ToneStretchTune = 22,
    SMF = 33,
    ArpeggioDir = 34,
    PhraseDir = 35,
    SongDir = 36,
    LcdController = 40,
    Spec = 42,
    Resonator = 48,
    CategoryNone = 49 // one past the highest category: "no category"
};

enum MemType : int {
    Preset = 0,
    User = 1,
    Preset2 = 2,
    Work = 3,
    MemTypeNone = 4 // one past Work: "no memory type"
};

// One area's number range within a category's serial numbers.
struct PsAreaRange {
    qint32 count = 0;
    qint32 first = 0;
    qint32 last = 0;
};

// Where a serial number lies: the area and the index within it.
struct PsAreaInfo {
    MemType memType = MemTypeNone;
    qint32 index = 0;
};

// True for the 28 numbers that name a category.
constexpr bool isCategory(int number)
{
    switch (number) {
    case System: case Setup: case Patch: case Tone: case Piano: case Melody:
    case Drum: case LMPiano: case LMMelody: case LayerTone: case Split:
    case Inst: case WaveParam: case WaveData: case Dsp: case Keyscanner:
    case ScaleTune: case StretchTune: case ExtTbl: case Table:
    case ToneStretchTune: case SMF: case ArpeggioDir: case PhraseDir:
    case SongDir: case LcdController: case Spec: case Resonator:
        return true;
    default:
        return false;
    }
}

} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
