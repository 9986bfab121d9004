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

    // Resets every controller of the part (0 to 15) but keeps its tone's
    // portamento switch: reads the switch (blocking until the answer or the
    // read time-out), then queues the reset and the switch's value in that
    // order. False when the read failed; nothing is sent then.
    static bool sendResetAllControllerWithPortamentoRestore(int part);
};

} // namespace data
} // namespace ted
} // namespace kov
