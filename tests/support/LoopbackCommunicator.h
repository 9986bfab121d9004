#pragma once

#include "dm/source/comm/KeyboardCommunicator.h"
#include "platform/LoopbackMidiBackend.h"

#include <memory>

namespace kov {
namespace test {

// The process-wide communicator over a loopback MIDI system, looking for no
// keyboard by itself: for tests that queue jobs but talk to no keyboard.
// The caller deletes it.
inline dman::comm::KeyboardCommunicator *newLoopbackCommunicator()
{
    dman::comm::CommunicatorEnvironment env;
    env.midiBackend = std::make_shared<platform::LoopbackMidiBackend>();
    env.searchAtStart = false;
    dman::comm::BaseKeyboardCommunicator::setEnvironment(env);
    return dman::comm::KeyboardCommunicator::instance();
}

} // namespace test
} // namespace kov
