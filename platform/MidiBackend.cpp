#include "platform/MidiBackend.h"

namespace kov {
namespace platform {

namespace {
// Signals carry these types across threads.
const int s_registered = [] {
    qRegisterMetaType<MidiDirection>("kov::platform::MidiDirection");
    qRegisterMetaType<MidiEndpoint>("kov::platform::MidiEndpoint");
    return 0;
}();
} // namespace

MidiBackend::MidiBackend(QObject *parent)
    : QObject(parent)
{
    (void)s_registered;
}

MidiBackend::~MidiBackend() = default;

} // namespace platform
} // namespace kov
