#include "toneeditor/data/ToneCommon.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/ps/PsIds.h"

namespace kov {
namespace ted {
namespace data {

int ToneCommon::getCurrentTimbre(unsigned int zone)
{
    using namespace dman::sysex::PS;
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    if (!comm)
        return -1;
    bool ok = false;
    const unsigned int type = comm->receiveParameter(Tone, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, 0, static_cast<unsigned short>(zone),
                                                     {}, Work, &ok);
    return ok ? int(type) : -1;
}

} // namespace data
} // namespace ted
} // namespace kov
