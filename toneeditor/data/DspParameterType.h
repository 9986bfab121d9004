#pragma once

#include <QPair>
#include <QString>
#include <QStringList>

namespace kov {
namespace ted {
namespace data {

// The value type of a 7-bit DSP parameter: a plain number, or a choice among
// named entries. The stored (MIDI) value is the number the DSP block holds
// and sends; the user value is the entry's position in the list shown. Each
// type has one shared, stateless instance, registered under its name in
// DspParameterTypeContainer and never deleted: the destructor is protected
// and not virtual, so nobody can delete an instance through this base.
class DspParameterType
{
public:
    virtual bool hasStringValue() const = 0;
    // The text of the entry at userValue; empty when there is none.
    virtual QString getString(int userValue) const = 0;
    virtual int midiValueToUserValue(int midiValue) const;
    virtual int userValueToMidiValue(int userValue) const;
    // The stored values that stand for the same entry as midiValue.
    virtual QPair<int, int> midiValueRange(int midiValue) const = 0;

protected:
    DspParameterType() = default;
    ~DspParameterType() = default;
    DspParameterType(const DspParameterType &) = delete;
    DspParameterType &operator=(const DspParameterType &) = delete;
};

// A number shown as it is: no texts, stored and user value the same.
class DspNumberParameterType : public DspParameterType
{
public:
    bool hasStringValue() const override { return false; }
    QString getString(int) const override { return QString(); }
    QPair<int, int> midiValueRange(int midiValue) const override { return {midiValue, midiValue}; }

protected:
    ~DspNumberParameterType() = default;
};

// A choice among the texts of texts(), user value = position.
class DspTextParameterType : public DspParameterType
{
public:
    bool hasStringValue() const override { return true; }
    QString getString(int userValue) const override;
    QPair<int, int> midiValueRange(int midiValue) const override { return {midiValue, midiValue}; }

protected:
    ~DspTextParameterType() = default;
    virtual const QStringList &texts() const = 0;
};

class Dsp00_7FParameterType final : public DspNumberParameterType {};
class Dsp40CenterParameterType final : public DspNumberParameterType {};
class DspEqGainParameterType final : public DspNumberParameterType {};
class DspPitchShifterFineTuneParameterType final : public DspNumberParameterType {};
class DspPitchShifterPitchParameterType final : public DspNumberParameterType {};

class DspDelayFeedbackTypeParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspDelayTempoSyncParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspDelayTempoSyncDummyParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspDistortionRoutingParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspDistortionSpeakerParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspLfoWaveformSinTriParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspLfoWaveformSinTriRndParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspLfoWaveformSinTriTraParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspLidTypeParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspOnOffParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspPlusMinusParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspRotaryBrakeParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspRotarySpeedParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};
class DspRotaryVibChoParameterType final : public DspTextParameterType
{
    const QStringList &texts() const override;
};

// The EQ frequencies: the texts run upward from 100Hz, the stored values in
// the keyboard's own order (0 to 7 are 1.0kHz to 5.0kHz, 8 to 17 100Hz to
// 800Hz, 18 and 19 6.3kHz and 8.0kHz). Both conversions give 0 outside 0..19.
class DspEqFrequencyParameterType final : public DspTextParameterType
{
public:
    int midiValueToUserValue(int midiValue) const override;
    int userValueToMidiValue(int userValue) const override;

private:
    const QStringList &texts() const override;
};

// The registry of the 20 value types by their registered names.
class DspParameterTypeContainer
{
public:
    DspParameterTypeContainer() = delete;
    // The shared instance registered under name (exact, case-sensitive), or
    // null. The first call, from any thread, builds the registry once.
    static const DspParameterType *get(const QString &name);
};

} // namespace data
} // namespace ted
} // namespace kov
