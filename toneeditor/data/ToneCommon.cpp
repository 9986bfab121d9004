#include "toneeditor/data/ToneCommon.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"

namespace kov {
namespace ted {
namespace data {

namespace {
constexpr unsigned short kKeyOnTimbreTypeId = 1; // TONE_TONE_KEYON_TIMBRE_TYPE
}

int ToneCommon::getCurrentTimbre(unsigned int zone)
{
    using namespace dman::sysex::PS;
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return -1;
    bool ok = false;
    const unsigned int type = comm->receiveParameter(Tone, kKeyOnTimbreTypeId, 0, static_cast<unsigned short>(zone),
                                                     {}, Work, &ok);
    return ok ? int(type) : -1;
}

} // namespace data
} // namespace ted
} // namespace kov
