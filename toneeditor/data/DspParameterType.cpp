/*
 * Converts between the number a 7-bit DSP parameter stores and the entry a user picks, supplies
 * the entry texts, and keeps the registry of value types. For display, a stored value goes through
 * midiValueToUserValue() to a list position, and getString() turns that into text; a choice goes
 * back through userValueToMidiValue(). Both conversions are the identity except for the EQ
 * frequencies, which use a lookup table. The text lists and the registry are local statics, built
 * on first use and shared from then on.
 */
#include "toneeditor/data/DspParameterType.h"

#include <QHash>

namespace kov {
namespace ted {
namespace data {

// The default for types whose list order is the stored order. It does no range check; getString()
// is what catches a bad position.
int DspParameterType::midiValueToUserValue(int midiValue) const
{
    return midiValue;
}

// Must stay the inverse of midiValueToUserValue(): a type that overrides one has to override the
// other, or a chosen entry would be stored as a different one.
int DspParameterType::userValueToMidiValue(int userValue) const
{
    return userValue;
}

// Takes a position, not a stored value. For the EQ frequencies, stored 0 must first become 10 to
// give "1.0kHz"; passed directly it would give "100Hz".
QString DspTextParameterType::getString(int userValue) const
{
    const QStringList &list = texts();
    // QStringList::at() requires a valid index, so both bounds are tested first; -1 or a position
    // past the end yields an empty string.
    return userValue >= 0 && userValue < list.size() ? list.at(userValue) : QString();
}

namespace {

QStringList textList(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromLatin1(t));
    return list;
}

// Stored value -> position in the list of texts; the inverse is searched.
constexpr int kEqFrequencyUserValue[] = {10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19};
// Bounds both conversions. It has to equal the number of EQ frequency texts, 20, since the table's
// entries are positions in that list.
constexpr int kEqFrequencyCount = int(sizeof kEqFrequencyUserValue / sizeof kEqFrequencyUserValue[0]);

} // namespace

// Defines texts() for one class. Each expansion has its own static list, built on the first call
// under the language's thread-safe guard, so returning a reference is valid and later calls build
// nothing. The variadic part lets the texts, commas included, pass as one initializer list.
#define KOV_DSP_TEXTS(Class, ...)                                                                  \
    const QStringList &Class::texts() const                                                        \
    {                                                                                              \
        static const QStringList list = textList({__VA_ARGS__});                                   \
        return list;                                                                               \
    }

// The order of the texts is data: the position is the user value and, except for the EQ
// frequencies, also the stored number. Swapping "Stereo" and "Cross" would change what an already
// stored 0 means. The count has to fit the ranges in the algorithm tables, as with the eight tempo
// texts for 0 to 7.
KOV_DSP_TEXTS(DspDelayFeedbackTypeParameterType, "Stereo", "Cross")
KOV_DSP_TEXTS(DspDelayTempoSyncParameterType, "Off", "1/4", "1/3", "3/8", "1/2", "2/3", "3/4", "1")
KOV_DSP_TEXTS(DspDelayTempoSyncDummyParameterType, "Off", "1/4", "1/3", "3/8", "1/2", "2/3", "3/4", "1", "4/3",
              "3/2", "2")
KOV_DSP_TEXTS(DspDistortionRoutingParameterType, "Dist", "Wah", "Wah-Dist", "Dist-Wah")
KOV_DSP_TEXTS(DspDistortionSpeakerParameterType, "Bypass", "TCombo", "FCombo", "ACombo", "BCombo", "JCombo",
              "MStack", "RStack", "BassC", "BassS")
KOV_DSP_TEXTS(DspEqFrequencyParameterType, "100Hz", "125Hz", "160Hz", "200Hz", "250Hz", "315Hz", "400Hz", "500Hz",
              "630Hz", "800Hz", "1.0kHz", "1.3kHz", "1.6kHz", "2.0kHz", "2.5kHz", "3.2kHz", "4.0kHz", "5.0kHz",
              "6.3kHz", "8.0kHz")
KOV_DSP_TEXTS(DspLfoWaveformSinTriParameterType, "Sin", "Tri")
KOV_DSP_TEXTS(DspLfoWaveformSinTriRndParameterType, "Sin", "Tri", "Random")
KOV_DSP_TEXTS(DspLfoWaveformSinTriTraParameterType, "Sin", "Tri", "Tra")
KOV_DSP_TEXTS(DspLidTypeParameterType, "Closed", "Semi Opened", "Full Opened")
KOV_DSP_TEXTS(DspOnOffParameterType, "Off", "On")
KOV_DSP_TEXTS(DspPlusMinusParameterType, "-", "+")
KOV_DSP_TEXTS(DspRotaryBrakeParameterType, "Rotate", "Stop")
KOV_DSP_TEXTS(DspRotarySpeedParameterType, "Slow", "Fast")
KOV_DSP_TEXTS(DspRotaryVibChoParameterType, "Off", "V1", "C1", "V2", "C2", "V3", "C3")

#undef KOV_DSP_TEXTS

int DspEqFrequencyParameterType::midiValueToUserValue(int midiValue) const
{
    // Stored 8 gives position 0, "100Hz". An invalid 20 also gives position 0, so converting it
    // back yields 8, not 20.
    return midiValue >= 0 && midiValue < kEqFrequencyCount ? kEqFrequencyUserValue[midiValue] : 0;
}

// Searches the table backwards instead of keeping a second one that could drift from it. The table
// holds each position 0 to 19 once, so there is at most one match: position 0 is found at index 8,
// position 18 at index 18.
int DspEqFrequencyParameterType::userValueToMidiValue(int userValue) const
{
    for (int midi = 0; midi < kEqFrequencyCount; ++midi) {
        if (kEqFrequencyUserValue[midi] == userValue)
            return midi;
    }
    // Also the proper result for position 10, so a caller cannot tell a bad position from "1.0kHz"
    // by the result.
    return 0;
}

const DspParameterType *DspParameterTypeContainer::get(const QString &name)
{
    // The instances are objects of static storage: they live until the
    // process ends and nothing ever deletes one. The registry is built once,
    // by whichever thread asks first; the language's guard on a local static
    // is the flag tested before and after its lock, and later lookups read
    // the finished hash without locking.
    static const Dsp00_7FParameterType t00_7F{};
    // Behaves exactly like the plain number type. The centring at 64 comes from the parameter's
    // displayOffset, not from this object.
    static const Dsp40CenterParameterType t40Center{};
    static const DspDelayFeedbackTypeParameterType tDelayFeedbackType{};
    static const DspDelayTempoSyncParameterType tDelayTempoSync{};
    // Its first eight texts match those of the type above; it adds "4/3", "3/2" and "2" as
    // positions 8 to 10.
    static const DspDelayTempoSyncDummyParameterType tDelayTempoSyncDummy{};
    static const DspDistortionRoutingParameterType tDistortionRouting{};
    static const DspDistortionSpeakerParameterType tDistortionSpeaker{};
    static const DspEqFrequencyParameterType tEqFrequency{};
    static const DspEqGainParameterType tEqGain{};
    static const DspLfoWaveformSinTriParameterType tLfoWaveformSinTri{};
    static const DspLfoWaveformSinTriRndParameterType tLfoWaveformSinTriRnd{};
    static const DspLfoWaveformSinTriTraParameterType tLfoWaveformSinTriTra{};
    static const DspLidTypeParameterType tLidType{};
    static const DspOnOffParameterType tOnOff{};
    static const DspPitchShifterFineTuneParameterType tPitchShifterFineTune{};
    static const DspPitchShifterPitchParameterType tPitchShifterPitch{};
    static const DspPlusMinusParameterType tPlusMinus{};
    static const DspRotaryBrakeParameterType tRotaryBrake{};
    static const DspRotarySpeedParameterType tRotarySpeed{};
    static const DspRotaryVibChoParameterType tRotaryVibCho{};
    // Holds addresses of the statics above, so a new type needs both an instance and an entry
    // here. The key is what the type column of the algorithm tables spells out: the class name
    // without "Dsp" and "ParameterType".
    static const QHash<QString, const DspParameterType *> map = {
        {QStringLiteral("00_7F"), &t00_7F},
        {QStringLiteral("40Center"), &t40Center},
        {QStringLiteral("DelayFeedbackType"), &tDelayFeedbackType},
        {QStringLiteral("DelayTempoSync"), &tDelayTempoSync},
        {QStringLiteral("DelayTempoSyncDummy"), &tDelayTempoSyncDummy},
        {QStringLiteral("DistortionRouting"), &tDistortionRouting},
        {QStringLiteral("DistortionSpeaker"), &tDistortionSpeaker},
        {QStringLiteral("EqFrequency"), &tEqFrequency},
        {QStringLiteral("EqGain"), &tEqGain},
        {QStringLiteral("LfoWaveformSinTri"), &tLfoWaveformSinTri},
        {QStringLiteral("LfoWaveformSinTriRnd"), &tLfoWaveformSinTriRnd},
        {QStringLiteral("LfoWaveformSinTriTra"), &tLfoWaveformSinTriTra},
        {QStringLiteral("LidType"), &tLidType},
        {QStringLiteral("OnOff"), &tOnOff},
        {QStringLiteral("PitchShifterFineTune"), &tPitchShifterFineTune},
        {QStringLiteral("PitchShifterPitch"), &tPitchShifterPitch},
        {QStringLiteral("PlusMinus"), &tPlusMinus},
        {QStringLiteral("RotaryBrake"), &tRotaryBrake},
        {QStringLiteral("RotarySpeed"), &tRotarySpeed},
        {QStringLiteral("RotaryVibCho"), &tRotaryVibCho},
    };
    // value() on the const hash neither inserts nor detaches, which is what makes concurrent
    // lookups possible without a lock.
    return map.value(name, nullptr);
}

} // namespace data
} // namespace ted
} // namespace kov
