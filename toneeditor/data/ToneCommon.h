#pragma once

namespace kov {
namespace ted {
namespace data {

// What the tone pages share with the rest of the editor.
class ToneCommon
{
public:
    ToneCommon() = delete;

    // The key-on timbre type of the zone's current tone, read from the
    // keyboard (the tone in the zone's Work memory); -1 when the read fails.
    static int getCurrentTimbre(unsigned int zone);
};

} // namespace data
} // namespace ted
} // namespace kov
