#pragma once

namespace kov {
namespace dman {
namespace midi {

// Hears, on the input's own thread, that a message was queued.
class IMidiInHandler
{
public:
    virtual ~IMidiInHandler() = default;
    virtual void midiInCallback() = 0;
    virtual void midiInCallbackInternal() = 0;
};

} // namespace midi
} // namespace dman
} // namespace kov
