/*
 * Holds the DSP algorithms as constant tables and turns them into the list that the rest of the
 * program searches. Each algorithm has a table of 7-bit rows, a table of long rows, or neither,
 * and kAlgorithms ties those tables to an id and two names. DspAlgorithmList::initialize() walks
 * kAlgorithms, and algorithmFrom() and the two parameterFrom() overloads copy each row into Qt
 * value types, looking up the value type of a 7-bit row by its name. Until initialize() has run
 * the list is empty, so both searches return null. The searches hand out pointers into the list
 * itself, not copies.
 */
#include "toneeditor/data/DspAlgorithmList.h"

#include "toneeditor/data/DspParameterType.h"

namespace kov {
namespace ted {
namespace data {

namespace {

// One 7-bit parameter: names, minimum, maximum, display offset, default (a
// stored value), value-type name.
struct ShortRow {
    // Becomes DspParameter::name. It can differ from longName: the tremolo row "Rate" has the long
    // name "LFO Rate".
    const char *name;
    const char *longName;
    // The range is inclusive at both ends and in stored values. For a type with texts, maximum -
    // minimum + 1 must equal the number of texts: "RotaryVibCho" runs 0 to 6 and has seven texts.
    int minimum;
    int maximum;
    // Subtracted for display. An EQ gain of 52 to 76 with offset 64 therefore reads -12 to +12,
    // and its default 64 reads 0.
    int displayOffset;
    // For "EqFrequency" this is not a position in the list of texts: the EQ1 default 1 converts to
    // position 11, which is "1.3kHz".
    int defaultValue;
    // Must match a key of DspParameterTypeContainer exactly, including case. The compiler cannot
    // check this; a name that is not registered leaves the parameter's type null.
    const char *type;
};

// One long parameter: the same numbers as 20-bit words, no value type.
struct LongRow {
    const char *name;
    const char *longName;
    int minimum;
    int maximum;
    // Added to the fader position here, whereas in a ShortRow it is subtracted from the stored
    // value. The sum wraps at 0x100000.
    int displayOffset;
    // A stored number, so it may lie outside minimum..maximum, which limit the fader position. The
    // enhancer's LowPhase stores 0x90000 by default; less the offset 0x80000 that is position
    // 0x10000, inside 0x8001..0x80000.
    int defaultValue;
};

// A view of a constant table: pointer and length, no ownership. A default-made view has a null
// pointer and count 0, so begin() equals end() and a range-for over it does nothing; the {}
// entries in kAlgorithms rely on this.
template <class Row>
struct Rows {
    const Row *first = nullptr;
    int count = 0;
    const Row *begin() const { return first; }
    const Row *end() const { return first + count; }
};

// Takes the table by reference so that N is deduced from the array, 9 for kEqualizer7, and no
// length has to be kept by hand. The view keeps the address, so the table must outlive it; the
// namespace-scope tables do, and their static storage also lets kAlgorithms be constexpr.
template <class Row, int N>
constexpr Rows<Row> rows(const Row (&table)[N])
{
    return {table, N};
}

// Ties one algorithm's identity to its two parameter tables. An algorithm without parameters of
// one kind gives {} for that view.
struct AlgorithmRow {
    int id;
    const char *name;
    // The text searchByName() compares with. It often differs from name: id 5 is "Reflection"
    // inside and "Early Reflection" here.
    const char *displayName;
    Rows<ShortRow> parameters7;
    Rows<LongRow> parameters16;
};

// The algorithms, one table of 7-bit and one of long parameters each; the
// position in a table is the element index in the block's array.

// 1 "Equalizer"
constexpr ShortRow kEqualizer7[] = {
    {"Eq1Frequency", "EQ1 Frequency", 0, 19, 0, 1, "EqFrequency"},
    {"Eq1Gain", "EQ1 Gain", 52, 76, 64, 64, "EqGain"},
    {"Eq2Frequency", "EQ2 Frequency", 0, 19, 0, 3, "EqFrequency"},
    {"Eq2Gain", "EQ2 Gain", 52, 76, 64, 64, "EqGain"},
    {"Eq3Frequency", "EQ3 Frequency", 0, 19, 0, 7, "EqFrequency"},
    {"Eq3Gain", "EQ3 Gain", 52, 76, 64, 64, "EqGain"},
    {"InputLevel", "Input Level", 0, 127, 0, 127, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 127, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};

// 2 "Compressor"
constexpr ShortRow kCompressor7[] = {
    {"Attack", "Attack", 0, 127, 0, 0, "00_7F"},
    {"Release", "Release", 0, 127, 0, 126, "00_7F"},
    {"Depth", "Depth", 0, 127, 0, 96, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 106, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};
// With offset 0 the fader position and the stored number are the same, as in most long rows.
constexpr LongRow kCompressor16[] = {
    {"Sense", "Sense", 0x0, 0x7FFFF, 0x0, 0x7FFFF},
    {"Rate", "Rate", 0x0, 0x7FFFF, 0x0, 0x7FF80},
    {"Threshold", "Threshold", 0x0, 0x7FFFF, 0x0, 0x2000},
    {"Attack2", "Attack2", 0x0, 0x7FFFF, 0x0, 0x7FFFF},
    {"Release2", "Release2", 0x0, 0x7FFFF, 0x0, 0x4000},
};

// 3 "Limiter"
constexpr ShortRow kLimiter7[] = {
    {"Limit", "Limit", 0, 127, 0, 10, "00_7F"},
    {"Attack", "Attack", 0, 127, 0, 0, "00_7F"},
    {"Release", "Release", 0, 127, 0, 112, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 90, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};
// Names shared with kCompressor16 do not share positions: Attack2 is element 2 here and element 3
// there. An element index therefore has a meaning only together with its algorithm.
constexpr LongRow kLimiter16[] = {
    {"Sense", "Sense", 0x0, 0x7FFFF, 0x0, 0x7FFFF},
    {"Rate", "Rate", 0x0, 0x7FFFF, 0x0, 0x7F000},
    {"Attack2", "Attack2", 0x0, 0x7FFFF, 0x0, 0x7FFFF},
    {"Release2", "Release2", 0x0, 0x7FFFF, 0x0, 0x1000},
    {"Ratio", "Ratio", 0x0, 0x7FFFF, 0x0, 0x7FFFF},
};

// 4 "Enhancer"
constexpr ShortRow kEnhancer7[] = {
    {"LowFrequency", "Low Frequency", 0, 127, 0, 40, "00_7F"},
    {"LowGain", "Low Gain", 0, 127, 0, 45, "00_7F"},
    {"HighFrequency", "High Frequency", 0, 127, 0, 25, "00_7F"},
    {"HighGain", "High Gain", 0, 127, 0, 98, "00_7F"},
    {"InputLevel", "Input Level", 0, 127, 0, 120, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 120, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};
// LowPhase shows the wrap: position 0x8001 stores 0x88001, while the top position 0x80000 gives
// 0x100000, which wraps to 0. Without the modulo the top of the range would need a 21st bit.
constexpr LongRow kEnhancer16[] = {
    {"LowPhase", "LowPhase", 0x8001, 0x80000, 0x80000, 0x90000},
    {"HighPhase", "HighPhase", 0x0, 0x77FFF, 0x0, 0x70000},
    {"DirectLevel", "DirectLevel", 0x0, 0x7FFFF, 0x0, 0x78000},
};

// 5 "Early Reflection"
constexpr ShortRow kReflection7[] = {
    {"WetLevel", "Wet Level", 0, 127, 0, 108, "00_7F"},
    {"Feedback", "Feedback", 0, 127, 0, 48, "00_7F"},
    {"Tone", "Tone", 0, 127, 0, 120, "00_7F"},
    {"InputLevel", "Input Level", 0, 127, 0, 96, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 108, "00_7F"},
};

// 6 "Phaser"
constexpr ShortRow kPhaser7[] = {
    {"Resonance", "Resonance", 0, 127, 0, 64, "00_7F"},
    {"Manual", "Manual", 0, 127, 64, 101, "40Center"},
    {"LfoRate", "LFO Rate", 0, 127, 0, 8, "00_7F"},
    {"LfoDepth", "LFO Depth", 0, 127, 0, 111, "00_7F"},
    {"LfoWaveform", "LFO Waveform", 0, 2, 0, 0, "LfoWaveformSinTriRnd"},
    {"InputLevel", "Input Level", 0, 127, 0, 102, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 120, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 120, "00_7F"},
};
// The range starts at 0x3FFFF rather than 0, so a zeroed element is outside what this row allows.
constexpr LongRow kPhaser16[] = {
    {"ModLimit", "ModLimit", 0x3FFFF, 0x7FFFF, 0x0, 0x5FFFF},
};

// 7 "Chorus"
constexpr ShortRow kChorus7[] = {
    {"LfoRate", "LFO Rate", 0, 127, 0, 32, "00_7F"},
    {"LfoDepth", "LFO Depth", 0, 127, 0, 48, "00_7F"},
    {"LfoWaveform", "LFO Waveform", 0, 1, 0, 0, "LfoWaveformSinTri"},
    {"Feedback", "Feedback", 0, 127, 64, 64, "40Center"},
    {"WetLevel", "Wet Level", 0, 127, 0, 112, "00_7F"},
    {"Polarity", "Polarity", 0, 1, 0, 1, "PlusMinus"},
    {"InputLevel", "Input Level", 0, 127, 0, 112, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 112, "00_7F"},
};
// The left and right ranges are the same width but 0x400 apart and do not overlap. Both defaults
// sit at the top of their range.
constexpr LongRow kChorus16[] = {
    {"DelayTimeL", "DelayTimeL", 0x201, 0x3FF, 0x0, 0x3FF},
    {"DelayTimeR", "DelayTimeR", 0x601, 0x7FF, 0x0, 0x7FF},
};

// 8 "Flanger"
constexpr ShortRow kFlanger7[] = {
    {"LfoRate", "LFO Rate", 0, 127, 0, 32, "00_7F"},
    {"LfoDepth", "LFO Depth", 0, 127, 0, 48, "00_7F"},
    {"LfoWaveform", "LFO Waveform", 0, 2, 0, 0, "LfoWaveformSinTriRnd"},
    {"Feedback", "Feedback", 0, 127, 64, 104, "40Center"},
    {"WetLevel", "Wet Level", 0, 127, 0, 112, "00_7F"},
    {"InputLevel", "Input Level", 0, 127, 0, 96, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 112, "00_7F"},
};
// The delay ranges equal those of kChorus16, but the defaults lie near the bottom, 0x204 and
// 0x604. Polarity has equal minimum and maximum, so 0x80001 is the one value it can take; the row
// still occupies element 2.
constexpr LongRow kFlanger16[] = {
    {"DelayTimeL", "DelayTimeL", 0x201, 0x3FF, 0x0, 0x204},
    {"DelayTimeR", "DelayTimeR", 0x601, 0x7FF, 0x0, 0x604},
    {"Polarity", "Polarity", 0x80001, 0x80001, 0x0, 0x80001},
};

// 9 "Tremolo"
constexpr ShortRow kTremolo7[] = {
    {"Rate", "LFO Rate", 0, 127, 0, 58, "00_7F"},
    {"Depth", "LFO Depth", 0, 127, 0, 64, "00_7F"},
    {"LfoWaveform", "LFO Waveform", 0, 2, 0, 0, "LfoWaveformSinTriTra"},
    {"WetLevel", "Wet Level", 0, 127, 0, 127, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};

// 10 "Auto Pan"
constexpr ShortRow kAutoPan7[] = {
    {"Rate", "LFO Rate", 0, 127, 0, 24, "00_7F"},
    {"Depth", "LFO Depth", 0, 127, 0, 96, "00_7F"},
    {"LfoWaveform", "LFO Waveform", 0, 2, 0, 0, "LfoWaveformSinTriTra"},
    {"Manual", "Manual", 0, 127, 64, 64, "40Center"},
    {"WetLevel", "Wet Level", 0, 127, 0, 127, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};

// 11 "Rotary"
constexpr ShortRow kRotary7[] = {
    {"Speed", "Speed", 0, 1, 0, 1, "RotarySpeed"},
    {"Brake", "Brake", 0, 1, 0, 0, "RotaryBrake"},
    {"FallAccel", "Fall Accel", 0, 127, 0, 10, "00_7F"},
    {"RiseAccel", "Rise Accel", 0, 127, 0, 18, "00_7F"},
    {"SlowRate", "Slow Rate", 0, 127, 0, 16, "00_7F"},
    {"FastRate", "Fast Rate", 0, 127, 0, 80, "00_7F"},
    {"VibCho", "Vibrato/Chorus", 0, 6, 0, 0, "RotaryVibCho"},
    {"WetLevel", "Wet Level", 0, 127, 0, 100, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};
// PhaserManual covers both signs if the 20-bit word is read as two's complement: position 0x1
// stores 0x80001, 0x80000 stores 0, and 0xFFFFF stores 0x7FFFF. The last three rows have equal
// minimum and maximum, which pins elements 7 to 9 to their defaults.
constexpr LongRow kRotary16[] = {
    {"PhaserDepth", "PhaserDepth", 0x2000, 0x7FFFF, 0x0, 0x12000},
    {"PhaserManual", "PhaserManual", 0x1, 0xFFFFF, 0x80000, 0xE0000},
    {"ChorusDepth", "ChorusDepth", 0x0, 0x7FFF, 0x0, 0x900},
    {"Resonance", "Resonance", 0x8000, 0x7FFFF, 0x0, 0x7FFFF},
    {"LpfCutoff", "LpfCutoff", 0xB000, 0x7FFFF, 0x0, 0x2C000},
    {"ChorusLevel", "ChorusLevel", 0x0, 0x7FFFF, 0x0, 0x60000},
    {"PhaserLevel", "PhaserLevel", 0x0, 0x7FFFF, 0x0, 0x60000},
    {"FixedInput", "FixedInput", 0x40000, 0x40000, 0x0, 0x40000},
    {"FixedDrive", "FixedDrive", 0x0, 0x0, 0x0, 0x0},
    {"FixedVolume", "FixedVolume", 0x20000, 0x20000, 0x0, 0x20000},
};

// 12 "Drive Rotary"
constexpr ShortRow kRotaryDrive7[] = {
    {"OverdriveGain", "Overdrive Gain", 0, 127, 0, 80, "00_7F"},
    {"OverdriveLevel", "Overdrive Level", 0, 127, 0, 33, "00_7F"},
    {"Speed", "Speed", 0, 1, 0, 1, "RotarySpeed"},
    {"Brake", "Brake", 0, 1, 0, 0, "RotaryBrake"},
    {"FallAccel", "Fall Accel", 0, 127, 0, 10, "00_7F"},
    {"RiseAccel", "Rise Accel", 0, 127, 0, 18, "00_7F"},
    {"SlowRate", "Slow Rate", 0, 127, 0, 16, "00_7F"},
    {"FastRate", "Fast Rate", 0, 127, 0, 80, "00_7F"},
    {"VibCho", "Vibrato/Chorus", 0, 6, 0, 0, "RotaryVibCho"},
    {"WetLevel", "Wet Level", 0, 127, 0, 100, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};
// The same seven rows as the start of kRotary16, without the three pinned ones. The 7-bit tables
// are shifted against each other: two overdrive rows come first in kRotaryDrive7, so Speed is
// element 2 there and element 0 in kRotary7.
constexpr LongRow kRotaryDrive16[] = {
    {"PhaserDepth", "PhaserDepth", 0x2000, 0x7FFFF, 0x0, 0x12000},
    {"PhaserManual", "PhaserManual", 0x1, 0xFFFFF, 0x80000, 0xE0000},
    {"ChorusDepth", "ChorusDepth", 0x0, 0x7FFF, 0x0, 0x900},
    {"Resonance", "Resonance", 0x8000, 0x7FFFF, 0x0, 0x7FFFF},
    {"LpfCutoff", "LpfCutoff", 0xB000, 0x7FFFF, 0x0, 0x2C000},
    {"ChorusLevel", "ChorusLevel", 0x0, 0x7FFFF, 0x0, 0x60000},
    {"PhaserLevel", "PhaserLevel", 0x0, 0x7FFFF, 0x0, 0x60000},
};

// 13 "LFO Wah"
constexpr ShortRow kLfoWah7[] = {
    {"InputLevel", "Input Level", 0, 127, 0, 91, "00_7F"},
    {"Resonance", "Resonance", 0, 127, 0, 111, "00_7F"},
    {"Manual", "Manual", 0, 127, 0, 22, "00_7F"},
    {"LfoRate", "LFO Rate", 0, 127, 0, 26, "00_7F"},
    {"LfoDepth", "LFO Depth", 0, 127, 0, 117, "00_7F"},
    {"LfoWaveform", "LFO Waveform", 0, 2, 0, 0, "LfoWaveformSinTriRnd"},
    {"WetLevel", "Wet Level", 0, 127, 0, 127, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};

// 14 "Auto Wah"
constexpr ShortRow kAutoWah7[] = {
    {"InputLevel", "Input Level", 0, 127, 0, 91, "00_7F"},
    {"Resonance", "Resonance", 0, 127, 0, 111, "00_7F"},
    {"Manual", "Manual", 0, 127, 0, 33, "00_7F"},
    {"Depth", "Depth", 0, 127, 64, 120, "40Center"},
    {"WetLevel", "Wet Level", 0, 127, 0, 120, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};
// Long parameters that the LFO wah does not have; its entry in kAlgorithms has an empty long view.
constexpr LongRow kAutoWah16[] = {
    {"Sensitivity", "Sensitivity", 0x0, 0x7FFFF, 0x0, 0x60000},
    {"KeyboardFollow", "KeyboardFollow", 0x0, 0x7FFFF, 0x0, 0x30000},
};

// 15 "Distortion"
constexpr ShortRow kDistortion7[] = {
    {"Gain", "Dist Gain", 0, 127, 0, 42, "00_7F"},
    {"Level", "Dist Level", 0, 127, 0, 22, "00_7F"},
    {"Low", "Dist Low", 0, 127, 0, 64, "00_7F"},
    {"High", "Dist High", 0, 127, 0, 64, "00_7F"},
    {"WahDepth", "Wah Depth", 0, 127, 64, 64, "40Center"},
    {"WahManual", "Wah Manual", 0, 127, 0, 58, "00_7F"},
    {"Routing", "Routing", 0, 3, 0, 3, "DistortionRouting"},
    {"Speaker", "Amp", 0, 9, 0, 0, "DistortionSpeaker"},
    {"WetLevel", "Wet Level", 0, 127, 0, 100, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};

// 16 "Pitch Shifter"
constexpr ShortRow kPitchShifter7[] = {
    {"Pitch", "Pitch", 40, 88, 64, 78, "PitchShifterPitch"},
    {"HighDamp", "High Damp", 0, 127, 0, 96, "00_7F"},
    {"Feedback", "Feedback", 0, 127, 0, 0, "00_7F"},
    {"InputLevel", "Input Level", 0, 127, 0, 112, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 112, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 112, "00_7F"},
    {"Fine", "Fine", 14, 114, 64, 64, "PitchShifterFineTune"},
};

// 17 "Multi Chorus"
constexpr ShortRow kMultiChorus7[] = {
    {"LfoRate", "LFO Rate", 0, 127, 0, 32, "00_7F"},
    {"LfoDepth", "LFO Depth", 0, 127, 0, 48, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 112, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 112, "00_7F"},
};

// 18 "Ring Modulator"
constexpr ShortRow kRingModulator7[] = {
    {"OscFrequency", "OSC Frequency", 0, 127, 0, 104, "00_7F"},
    {"LfoRate", "LFO Rate", 0, 127, 0, 64, "00_7F"},
    {"LfoDepth", "LFO Depth", 0, 127, 0, 0, "00_7F"},
    {"Tone", "Tone", 0, 127, 0, 96, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 127, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 0, "00_7F"},
};

// 19 "Delay"
constexpr ShortRow kDelay7[] = {
    {"DelayTime", "Delay Time", 0, 127, 0, 96, "00_7F"},
    {"DelayRatioL", "Delay Ratio L", 0, 127, 0, 48, "00_7F"},
    {"DelayRatioR", "Delay Ratio R", 0, 127, 0, 64, "00_7F"},
    {"DelayLevelL", "Delay Level L", 0, 127, 0, 112, "00_7F"},
    {"DelayLevelR", "Delay Level R", 0, 127, 0, 112, "00_7F"},
    {"FeedbackType", "Feedback Type", 0, 1, 0, 0, "DelayFeedbackType"},
    {"Feedback", "Feedback", 0, 127, 0, 64, "00_7F"},
    {"HighDamp", "High Damp", 0, 127, 0, 112, "00_7F"},
    {"TempoSync", "Tempo Sync", 0, 7, 0, 0, "DelayTempoSync"},
    {"InputLevel", "Input Level", 0, 127, 0, 112, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 112, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 127, "00_7F"},
};

// 20 "Piano Effect"
constexpr ShortRow kPianoFx7[] = {
    {"LidType", "Lid Type", 0, 2, 0, 1, "LidType"},
    {"ReflectionLevel", "Reflection Level", 0, 127, 0, 0, "00_7F"},
    {"InputLevel", "Input Level", 0, 127, 0, 127, "00_7F"},
    {"WetLevel", "Wet Level", 0, 127, 0, 112, "00_7F"},
    {"DryLevel", "Dry Level", 0, 127, 0, 32, "00_7F"},
};

// Row order matters: initialize() copies the rows as they stand, without sorting or checking, so
// an id equals its list position just because row n carries id n. A new algorithm belongs at the
// end with the next number; inserting one in the middle would break that match or change the ids
// after it.
constexpr AlgorithmRow kAlgorithms[] = {
    {0, "Through", "Through", {}, {}},
    {1, "Equalizer", "Equalizer", rows(kEqualizer7), {}},
    {2, "Compressor", "Compressor", rows(kCompressor7), rows(kCompressor16)},
    {3, "Limiter", "Limiter", rows(kLimiter7), rows(kLimiter16)},
    {4, "Enhancer", "Enhancer", rows(kEnhancer7), rows(kEnhancer16)},
    {5, "Reflection", "Early Reflection", rows(kReflection7), {}},
    {6, "Phaser", "Phaser", rows(kPhaser7), rows(kPhaser16)},
    {7, "Chorus", "Chorus", rows(kChorus7), rows(kChorus16)},
    {8, "Flanger", "Flanger", rows(kFlanger7), rows(kFlanger16)},
    {9, "Tremolo", "Tremolo", rows(kTremolo7), {}},
    {10, "AutoPan", "Auto Pan", rows(kAutoPan7), {}},
    {11, "Rotary", "Rotary", rows(kRotary7), rows(kRotary16)},
    {12, "RotaryDrive", "Drive Rotary", rows(kRotaryDrive7), rows(kRotaryDrive16)},
    {13, "LfoWah", "LFO Wah", rows(kLfoWah7), {}},
    {14, "AutoWah", "Auto Wah", rows(kAutoWah7), rows(kAutoWah16)},
    {15, "Distortion", "Distortion", rows(kDistortion7), {}},
    {16, "PitchShifter", "Pitch Shifter", rows(kPitchShifter7), {}},
    {17, "MultiChorus", "Multi Chorus", rows(kMultiChorus7), {}},
    {18, "RingModulator", "Ring Modulator", rows(kRingModulator7), {}},
    {19, "Delay", "Delay", rows(kDelay7), {}},
    {20, "PianoFx", "Piano Effect", rows(kPianoFx7), {}},
};

// algorithmFrom() reaches this overload or the next by the row's type. The numbers are copied
// unchecked, so a row must already satisfy minimum <= default <= maximum.
DspParameter parameterFrom(const ShortRow &row)
{
    DspParameter p;
    p.name = QString::fromLatin1(row.name);
    p.longName = QString::fromLatin1(row.longName);
    p.minimum = row.minimum;
    p.maximum = row.maximum;
    p.displayOffset = row.displayOffset;
    p.defaultValue = row.defaultValue;
    // Resolves the type name to the shared instance. The first lookup in the process also builds
    // the registry.
    p.setType(QString::fromLatin1(row.type));
    p.isLong = false;
    return p;
}

// A LongRow names no value type, so type keeps its initial null, and code that handles both kinds
// has to test isLong or type before using it.
DspParameter parameterFrom(const LongRow &row)
{
    DspParameter p;
    p.name = QString::fromLatin1(row.name);
    p.longName = QString::fromLatin1(row.longName);
    p.minimum = row.minimum;
    p.maximum = row.maximum;
    p.displayOffset = row.displayOffset;
    p.defaultValue = row.defaultValue;
    // Has to be set here because the default is false; a long parameter left so would be taken for
    // a 7-bit one, whose offset works the other way.
    p.isLong = true;
    return p;
}

// Appends in table order, which keeps each parameter's list index equal to its element index in
// the block's array. Skipping or sorting rows here would attach parameters to the wrong elements.
DspAlgorithm algorithmFrom(const AlgorithmRow &row)
{
    DspAlgorithm a;
    a.id = row.id;
    a.name = QString::fromLatin1(row.name);
    a.displayName = QString::fromLatin1(row.displayName);
    for (const ShortRow &p : row.parameters7)
        a.parameters.parameters7.append(parameterFrom(p));
    // Does nothing for an algorithm with an empty view, such as "Through", whose two lists both
    // stay empty.
    for (const LongRow &p : row.parameters16)
        a.parameters.parameters16.append(parameterFrom(p));
    return a;
}

} // namespace

// Overwrites the previous type even when the name is unknown, in which case the parameter ends up
// with null rather than its old type.
void DspParameter::setType(const QString &typeName)
{
    type = DspParameterTypeContainer::get(typeName);
}

// Its id is 0, the same as that of "Through", so the id cannot tell the two apart; the name can.
// The display name stays empty.
DspAlgorithm DspAlgorithm::createNull()
{
    DspAlgorithm a;
    a.name = QStringLiteral("//NA");
    return a;
}

// Can be called again to rebuild the list, but that ends the life of the elements earlier search
// results point to.
void DspAlgorithmList::initialize()
{
    // Without this a second call would append the 21 algorithms again and break the match between
    // id and position.
    m_algorithms.clear();
    m_algorithms.reserve(int(sizeof kAlgorithms / sizeof kAlgorithms[0]));
    for (const AlgorithmRow &row : kAlgorithms)
        m_algorithms.append(algorithmFrom(row));
}

// Goes by the id field, not by list position, so it would still be right if the two came apart. An
// id outside the table, such as 21 or -1, gives null, and callers must test for it.
const DspAlgorithm *DspAlgorithmList::searchById(int id) const
{
    // The loop variable has to be a reference: its address is returned, and that of a copy would
    // dangle as soon as the loop moved on.
    for (const DspAlgorithm &a : m_algorithms) {
        if (a.id == id)
            return &a;
    }
    return nullptr;
}

// Expects the display name: "Early Reflection" finds id 5, while the internal name "Reflection"
// gives null.
const DspAlgorithm *DspAlgorithmList::searchByName(const QString &text) const
{
    for (const DspAlgorithm &a : m_algorithms) {
        if (a.displayName == text)
            return &a;
    }
    return nullptr;
}

} // namespace data
} // namespace ted
} // namespace kov
