#pragma once

#include <QList>

namespace kov {
namespace ted {
namespace data {

// The part parameters that the zone units and the mixer's part units both
// show and keep equal: volume, pan, fine tune, coarse tune, resonance switch,
// resonance return level (Patch ids, in this order).
class PatchMixerLinedList
{
public:
    static QList<unsigned int> get();
};

} // namespace data
} // namespace ted
} // namespace kov
