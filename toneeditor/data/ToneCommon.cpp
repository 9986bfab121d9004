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

bool ToneCommon::sendResetAllControllerWithPortamentoRestore(int part)
{
    auto *comm = comm::KeyboardCommunicatorTed::instance();
    return comm && sendResetAllControllerWithPortamentoRestore(*comm, part);
}

bool ToneCommon::sendResetAllControllerWithPortamentoRestore(comm::KeyboardCommunicatorTed &comm, int part)
{
    using namespace dman::sysex::PS;
    const auto number = static_cast<unsigned short>(part);
    bool ok = false;
    const unsigned int portamento = comm.receiveParameter(Tone, Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, 0,
                                                           number, {}, Work, &ok);
    if (!ok)
        return false;
    // Reset all controllers turns the portamento switch off as well; both
    // go out at one priority, so the keyboard gets the switch back after it.
    comm.sendResetAllController(part);
    comm.sendParameter(Tone, Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, portamento, 0, number, {}, Work);
    return true;
}

} // namespace data
} // namespace ted
} // namespace kov
