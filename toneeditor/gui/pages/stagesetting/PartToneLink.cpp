/*
 * Ties a zone's tone to its part: which tone keys matter to the part, which part send follows
 * which tone send, and whether the tone has resonance. Resonance can be asked of the keyboard or
 * of a tone set, and either switch, string or damper, is enough for a yes.
 */
#include "toneeditor/gui/pages/stagesetting/PartToneLink.h"

#include "dm/source/comm/MessageRequest.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsKeyboardLink.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace ToneId = PS::Id::Tone;

bool PartToneLink::concernsPart(const QString &toneKey)
{
    // A plain text test, so a caller can drop unrelated keys before taking them apart. The name
    // and switch patterns close with a bar and match a whole field; the send pattern is left open
    // so that one test covers the sends.
    return toneKey.contains(QLatin1String("|TONE_TONE_NAME|"))
        || toneKey.contains(QLatin1String("|TONE_TONE_SYS_FX_SEND_"))
        || toneKey.contains(QLatin1String("|TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE|"))
        || toneKey.contains(QLatin1String("|TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE|"));
}

unsigned int PartToneLink::partSendOf(unsigned int toneId)
{
    switch (toneId) {
    case ToneId::TONE_TONE_SYS_FX_SEND_REV_SEND: return PS::Id::Patch::PATCH_PART_REV_SEND;
    case ToneId::TONE_TONE_SYS_FX_SEND_CHO_SEND: return PS::Id::Patch::PATCH_PART_CHO_SEND;
    case ToneId::TONE_TONE_SYS_FX_SEND_DEL_SEND: return PS::Id::Patch::PATCH_PART_DEL_SEND;
    default: return 0;
    }
}

bool PartToneLink::toneHasResonance(int zone)
{
    // The zone is passed as a number of its own beside an empty block path, unlike a part's
    // parameters, whose part number is the block path.
    const auto number = static_cast<unsigned short>(zone);
    unsigned int string = 0;
    unsigned int damper = 0;
    auto *link = data::PsKeyboardLink::current();
    // Both reads must succeed: a string switch that reads 1 still ends in false when the damper
    // read fails.
    if (!link->receiveParameter(PS::Tone, ToneId::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE, 0, number, {}, PS::Work,
                                &string)
        || !link->receiveParameter(PS::Tone, ToneId::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE, 0, number, {},
                                   PS::Work, &damper)) {
        dman::comm::requestMessage(dman::comm::MessageKind::CommunicationError);
        return false;
    }
    return string != 0 || damper != 0;
}

bool PartToneLink::isResonanceSwitch(unsigned int toneId)
{
    return toneId == ToneId::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE
        || toneId == ToneId::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE;
}

bool PartToneLink::setHasResonance(const data::PsDataContainer &tone)
{
    // Read at the empty block path and index 0; string 0 with damper 1 gives true.
    return tone.getDataAsPsValue(ToneId::TONE_TONE_ACOUSTIC_SIM_STRING_RESO_ENABLE, {}, 0) != 0
        || tone.getDataAsPsValue(ToneId::TONE_TONE_ACOUSTIC_SIM_DAMPER_RESO_ENABLE, {}, 0) != 0;
}

} // namespace gui
} // namespace ted
} // namespace kov
