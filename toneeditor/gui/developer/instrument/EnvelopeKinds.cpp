/*
 * Holds the constant table from which the envelope windows learn their category, parameter ids,
 * control scaling, number of envelopes and step layout. A window class carries its kind as a
 * template argument and looks up its row whenever one of its accessors is called, so a value
 * changed here reaches the window without touching its class. The lookup goes by position alone: a
 * new kind needs an enumerator before Count and a row at the same place in the table. Two rows in
 * the wrong order still compile and would make windows edit each other's parameters.
 */
#include "toneeditor/gui/developer/instrument/EnvelopeKinds.h"

#include "dm/source/ps/PsIds.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id;
// Marks a row without a loop control. EnvelopeEditorWidget::initialize compares against this value
// and then hides the control and its label instead of binding them. In the two pitch window rows
// at the end it merely fills the column.
constexpr unsigned int kNone = EnvelopeEditorWidget::kNoLoopControl;

// In EnvelopeKind order. The last two rows are the pitch windows, which use
// only category, title, level, rate and steps.
constexpr EnvelopeKindRow kEnvelopeKinds[EnvelopeKind::Count] = {
    {PS::Split, "SplitTvaEnvelopeEditor", Id::Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL,
     Id::Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE, 7, 1023, Id::Split::SPLIT_LOOP_ENV_CONTROL_TVA_STEP_NUMBER, 4,
     7, false, 5},
    {PS::Split, "SplitTvfEnvelopeEditor", Id::Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_LEVEL,
     Id::Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE, 7, 1023, Id::Split::SPLIT_LOOP_ENV_CONTROL_TVF_STEP_NUMBER, 4,
     7, false, 5},
    {PS::Split, "SplitKffEnvelopeEditor", Id::Split::SPLIT_KFF_ENV_STEP_RATE_GAIN_LEVEL,
     Id::Split::SPLIT_KFF_ENV_STEP_RATE_GAIN_RATE, 6, 1023, Id::Split::SPLIT_LOOP_ENV_CONTROL_KFF_STEP_NUMBER, 4, 7,
     false, 5},
    {PS::Inst, "InstTvaEnvelopeEditor", Id::Inst::INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL,
     Id::Inst::INST_TVA_ENV_STEP_RATE_LEVEL_RATE, 7, 1023, Id::Inst::INST_LOOP_ENV_CONTROL_TVA_STEP_NUMBER, 1, 7,
     false, 5},
    {PS::Inst, "InstTvfEnvelopeEditor", Id::Inst::INST_TVF_ENV_STEP_RATE_LEVEL_LEVEL,
     Id::Inst::INST_TVF_ENV_STEP_RATE_LEVEL_RATE, 7, 1023, Id::Inst::INST_LOOP_ENV_CONTROL_TVF_STEP_NUMBER, 1, 7,
     false, 5},
    {PS::Inst, "InstKffEnvelopeEditor", Id::Inst::INST_KFF_ENV_STEP_RATE_GAIN_LEVEL,
     Id::Inst::INST_KFF_ENV_STEP_RATE_GAIN_RATE, 6, 1023, Id::Inst::INST_LOOP_ENV_CONTROL_KFF_STEP_NUMBER, 1, 7,
     false, 5},
    {PS::Drum, "DrumPitchEnvelopeEditor", Id::Drum::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_LEVEL,
     Id::Drum::DRUM_DRUM_INSTRUMENTS_PITCH_ENVELOPE_RATE, 0, 0, kNone, 1, 3, true, 255},
    {PS::Tone, "ToneTvaEnvelopeEditor", Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE, 0, 0, kNone, 1, 7, true, 5},
    {PS::Tone, "ToneTvfEnvelopeEditor", Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE, 0, 0, kNone, 1, 7, true, 5},
    {PS::Tone, "ToneKffEnvelopeEditor", Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_KFF_ENV_RATE, 0, 0, kNone, 1, 7, true, 5},
    {PS::Tone, "TonePitchEnvelopeEditor", Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE, 0, 0, kNone, 1, 3, true, 255},
    {PS::Tone, "ToneKeyOffTvaEnvelopeEditor", Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVA_ENV_RATE, 0, 0, kNone, 1, 7, true, 5},
    {PS::Tone, "ToneKeyOffTvfEnvelopeEditor", Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_TVF_ENV_RATE, 0, 0, kNone, 1, 7, true, 5},
    {PS::Tone, "ToneKeyOffKffEnvelopeEditor", Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_KFF_ENV_RATE, 0, 0, kNone, 1, 7, true, 5},
    {PS::Tone, "ToneKeyOffPitchEnvelopeEditor", Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL,
     Id::Tone::TONE_TONE_KEYOFF_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE, 0, 0, kNone, 1, 3, true, 255},
    {PS::Split, "SplitPitchEnvelopeEditor", Id::Split::SPLIT_PITCH_ENV_LEVEL, Id::Split::SPLIT_PITCH_ENV_RATE, 0,
     0, kNone, 1, 3, false, 255},
    {PS::Inst, "InstPitchEnvelopeEditor", Id::Inst::INST_PITCH_ENV_LEVEL, Id::Inst::INST_PITCH_ENV_RATE, 0, 0,
     kNone, 1, 3, false, 255},
};

} // namespace

// The reference points into a table with static storage, so it stays valid for the whole run and
// callers may keep it. The titles are string literals and last just as long.
const EnvelopeKindRow &envelopeKindRow(EnvelopeKind::E kind)
{
    // The enumerator is the index, so InstTva, with the value 3, picks the fourth row. There is no
    // range check: kind must be below Count, which the window templates meet by passing a named
    // enumerator.
    return kEnvelopeKinds[kind];
}

} // namespace gui
} // namespace ted
} // namespace kov
