/*
 * Translates the selection a keyboard reports into the memory type and area an editor page works
 * with, and switches the stage setting by MIDI messages. The base class reads the parameter named
 * by category(), psId() and psBlock(), then lets the subclass convert the value. Tone conversion
 * depends on the current model's table, while the setting rule needs no keyboard at all. A failed
 * read and an unknown number stay apart: the first returns false, the second comes out as
 * kOwnNumber.
 */
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/UimAccessor.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/ToneCommon.h"

namespace kov {
namespace dman {
namespace data {

using namespace sysex::PS;
using ted::comm::KeyboardCommunicatorTed;

namespace {

constexpr unsigned int kFirstUserTone = 370;

// The stage setting is selected by channel messages: program change enable,
// basic channel and the MIDI receive filter that could block them.
constexpr unsigned int kWaitBeforeMs = 300;
constexpr unsigned int kWaitAfterMs = 500;
constexpr unsigned int kLargestDataByte = 127;

// Channel 2, controller 6 and value 64 give the bytes B2 06 40. Nothing is masked here, so the
// caller keeps the channel within 0 to 15 and the value within 0 to 127.
QByteArray controlChange(unsigned int channel, int controller, unsigned int value)
{
    QByteArray message;
    message.append(char(0xB0 | channel)).append(char(controller)).append(char(value));
    return message;
}

// The timbre types of a tone, as the keyboard reports them.
Category pageOfTimbre(int type)
{
    switch (type) {
    case 0: case 1: case 3: case 4:
        return Melody;
    case 2:
        return Drum;
    case 5:
        return LayerTone;
    default:
        return CategoryNone;
    }
}

} // namespace

int AreaSwitchInfo::getCurrentAreaFromKeyboard() const
{
    auto *comm = KeyboardCommunicatorTed::instance();
    if (!comm)
        return -1;
    bool ok = false;
    const unsigned int value = comm->receiveParameter(category(), static_cast<unsigned short>(psId()), 0, 0,
                                                      psBlock(), Work, &ok);
    // The flag decides, not the value, because 0 is a valid selection and must not look like a
    // failed read.
    return ok ? int(value) : -1;
}

bool AreaSwitchInfo::currentFromSelectingValue(MemType *memType, unsigned int *area) const
{
    const int value = getCurrentAreaFromKeyboard();
    if (value < 0)
        return false;
    // The conversion's own result is not passed on: a number outside the table was still read, so
    // the caller gets true with kOwnNumber.
    getMemTypeAndAreaByPsArea(unsigned(value), memType, area);
    return true;
}

// ------------------------------------------------------------------ tones

bool ToneAreaSwitchInfo::toneNumToMemTypeAndArea(unsigned int toneNumber, Category *category, bool *isPreset,
                                                 unsigned int *area)
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard.load();
    if (!model)
        return false;
    const Category timbre = model->toneAreaToTimbreCategory(int(toneNumber));
    const int timbreArea = model->toneAreaToTimbreArea(int(toneNumber));
    const auto *family = (timbre == Melody || timbre == Drum || timbre == LayerTone)
        ? qobject_cast<const ToneDataCategory *>(DataCategory::fromPsId(timbre, 0)) : nullptr;
    if (!family || timbreArea < 0)
        return false;
    const bool preset = toneNumber < kFirstUserTone;
    // User areas follow the presets in the timbre's own count. With 100 presets, timbre area 103
    // becomes user area 3. The out-parameters are written only after this check, so a failure
    // leaves them untouched.
    const int userArea = timbreArea - family->uiPresetDataCount();
    if (!preset && userArea < 0)
        return false;
    *category = timbre;
    *isPreset = preset;
    *area = unsigned(preset ? timbreArea : userArea);
    return true;
}

// Rows count within pageCategory, while the selecting parameter takes a number counted over all
// tones, so the model converts between the two. Without a model or category the row is returned
// unchanged.
unsigned int ToneAreaSwitchInfo::listIndexToArea(unsigned int row) const
{
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard.load();
    const DataCategory *dataCategory = DataCategory::fromPsId(pageCategory, 0);
    if (!model || !dataCategory)
        return row;
    return unsigned(model->correspondingArea(dataCategory, int(row), Tone));
}

Category ToneAreaSwitchInfo::getPageCategoryFromKeyboard() const
{
    return pageOfTimbre(ted::data::ToneCommon::getCurrentTimbre(zone));
}

bool ToneAreaSwitchInfo::getMemTypeAndAreaByPsArea(unsigned int value, MemType *memType, unsigned int *area) const
{
    Category timbre = CategoryNone;
    bool preset = true;
    unsigned int timbreArea = 0;
    if (!toneNumToMemTypeAndArea(value, &timbre, &preset, &timbreArea)) {
        // The keyboard plays a tone the table has no area for: the number is
        // kept, so that selecting it again selects that tone.
        *memType = kOwnNumber;
        *area = value;
        // The out-parameters are already filled although the result is false, which is what lets
        // currentFromSelectingValue() ignore the result.
        return false;
    }
    *memType = preset ? Preset : User;
    *area = timbreArea;
    return true;
}

// ----------------------------------------------------------- stage settings

bool PerformanceAreaSwitchInfo::getMemTypeAndAreaByPsArea(unsigned int value, MemType *memType,
                                                          unsigned int *area) const
{
    *memType = User;
    *area = value;
    return true;
}

// Reads the keyboard state first, then clears the filter, sends the selecting messages between two
// waits and puts the filter back. All reads that can fail come before the filter is changed, so an
// early return of 1 never leaves it cleared.
int PerformanceAreaSwitchInfo::exeSpecialWay(unsigned int number) const
{
    // The number travels as one MIDI data byte.
    if (number > kLargestDataByte)
        return 1;
    auto *comm = KeyboardCommunicatorTed::instance();
    if (!comm || !etc::UimAccessor::goToBase())
        return 1;

    bool ok = false;
    const unsigned int pcEnable = comm->receiveParameter(&ok, Spec, Id::Spec::SPEC_PATCH_PC_ENABLE);
    if (!ok)
        return 1;
    // Four bits are kept so that the channel can be OR-ed into a status byte without changing the
    // message type.
    const unsigned int channel = comm->receiveParameter(&ok, Spec, Id::Spec::SPEC_BASIC_CH) & 0x0F;
    if (!ok)
        return 1;
    const KeyboardInfo *model = KeyboardInfo::sm_nowKeyboard.load();
    const bool filter = model && model->existMidiRxFilterParameter();
    unsigned int keptFilter = 0;
    if (filter) {
        keptFilter = comm->receiveParameter(&ok, Spec, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG);
        if (!ok)
            return 1;
        comm->sendParameter(Spec, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG, 0, 0, 0, {}, Work);
    }

    // Separates clearing the filter from the first channel message; the longer wait further down
    // separates the last message from restoring the filter.
    comm->registerWaitCommand(kWaitBeforeMs, comm::CommandQueue::Normal);
    if (pcEnable != 0) {
        // NRPN 36/0, data entry 64 and the number, then the null RPN.
        comm->sendMidiMessage(controlChange(channel, 99, 36));
        comm->sendMidiMessage(controlChange(channel, 98, 0));
        comm->sendMidiMessage(controlChange(channel, 6, 64));
        comm->sendMidiMessage(controlChange(channel, 38, number));
        // Deselects the parameter, since a later data entry message on this channel would
        // otherwise still address it.
        comm->sendMidiMessage(controlChange(channel, 101, 127));
        comm->sendMidiMessage(controlChange(channel, 100, 127));
    } else {
        // Bank select has to come before the program change, because it takes effect only with the
        // next one. Number 5 on channel 2 ends with the bytes C2 05.
        comm->sendMidiMessage(controlChange(channel, 0, 112));
        comm->sendMidiMessage(controlChange(channel, 32, 0));
        comm->sendMidiMessage(QByteArray().append(char(0xC0 | channel)).append(char(number)));
    }
    comm->registerWaitCommand(kWaitAfterMs, comm::CommandQueue::Normal);
    if (filter)
        comm->sendParameter(Spec, Id::Spec::SPEC_ADDITIONAL_MIDI_RX_FLAG, keptFilter, 0, 0, {}, Work);
    return 0;
}

// ------------------------------------------------------------------ settings

bool SettingAreaSwitchInfo::getMemTypeAndAreaByPsArea(unsigned int, MemType *memType, unsigned int *area) const
{
    *memType = Work;
    *area = 0;
    return true;
}

bool SettingAreaSwitchInfo::getCurrentMemTypeAndAreaFromKeyboard(MemType *memType, unsigned int *area) const
{
    // No keyboard is read, so this succeeds without a communicator too; the 0 passed in is
    // ignored.
    getMemTypeAndAreaByPsArea(0, memType, area);
    return true;
}

// ------------------------------------------------------------- melody types

MelodyUserAreaConverter::MelodyType MelodyUserAreaConverter::melodyType(int area)
{
    // The bounds below are exclusive and tested in rising order, so each test only has to name its
    // upper end: area 19 is Piano, 20 is EPiano, 129 is Guitar, and 130 to 179 are Various.
    if (area < 0 || area > 179)
        return Unknown;
    if (area < 20)
        return Piano;
    if (area < 70)
        return EPiano;
    if (area < 90)
        return Organ;
    if (area < 110)
        return Strings;
    if (area < 130)
        return Guitar;
    return Various;
}

QString MelodyUserAreaConverter::melodyTypeToString(MelodyType type)
{
    switch (type) {
    case Unknown: return QStringLiteral("Unknown");
    case Piano: return QStringLiteral("Piano");
    case EPiano: return QStringLiteral("EPiano");
    case Organ: return QStringLiteral("Organ");
    case Strings: return QStringLiteral("Strings");
    case Guitar: return QStringLiteral("Guitar");
    case Various: return QStringLiteral("Various");
    }
    return QString();
}

} // namespace data
} // namespace dman
} // namespace kov
