#pragma once

#include <QStringList>

namespace kov {
namespace ted {
namespace data {

// The display names of the 128 MIDI notes, four characters each: the pitch
// name padded to two, then the octave right-aligned in two ("C -1", "C#-1",
// "Bb 4", "G  9"). Safe from any thread.
class MidiNoteName
{
public:
    static QStringList get();
};

// The display names of the 88 keys of a piano keyboard, key 0 the lowest A
// (MIDI note 21, "A  0") to key 87 the highest C ("C  8"), spelled as the
// MIDI note names are. The pages that edit one value per key number their
// lists by it. Safe from any thread; callers own their copy.
class MidiNoteName88
{
public:
    static QStringList get();
};

// Opens the editors' MIDI pair by device names. GUI thread.
class MidiDeviceSwitcher
{
public:
    static bool openByName(const QString &inName, const QString &outName);
    static bool openBySetting();
    static void close();
};

} // namespace data
} // namespace ted
} // namespace kov
