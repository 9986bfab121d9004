#pragma once

namespace kov {
namespace ted {
namespace comm {
class KeyboardCommunicatorTed;
}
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
    // The same through the given link: an edit's page passes the one its
    // set talks through, so that a set which does not talk sends nothing.
    static bool sendResetAllControllerWithPortamentoRestore(comm::KeyboardCommunicatorTed &comm, int part);
};

} // namespace data
} // namespace ted
} // namespace kov
