/*
 * Turns rows of constants into window classes, one for each envelope kind. A class template takes
 * the kind as its argument and overrides the virtual accessors of its base window to answer from
 * that kind's row; the base window does all the work of building, binding and drawing. Two
 * templates exist because the Split and Inst pitch envelopes use a different base window from the
 * step envelopes. The macro at the end gives every combination a class name of its own, which
 * pages use to create the window.
 */
#pragma once

#include "toneeditor/gui/developer/instrument/EnvelopeEditorWidget.h"
#include "toneeditor/gui/developer/instrument/PitchEnvelopeEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The envelopes the developer instrument pages edit in windows of their
// own. Each kind is one row of kEnvelopeKinds; its class only answers the
// window's accessors from that row.
struct EnvelopeKindRow {
    dman::sysex::PS::Category category;
    // Read as Latin-1, so it has to stay within that character set.
    const char *title;
    unsigned int levelId;
    unsigned int rateId;
    // A shift of 7 makes one control step worth 128 stored units, a shift of 6 worth 64; 0 shows
    // the stored value unchanged.
    unsigned int levelShift;
    unsigned int rateMax;        // 0: the rate's attribute maximum
    unsigned int loopControlId;  // EnvelopeEditorWidget::kNoLoopControl: none
    // Above 1 the window shows its envelope selector; with 1 the selector is hidden.
    unsigned int envelopes;
    // Sets the number of step columns; 3 also selects the short list of step names.
    unsigned int steps;
    bool centreLine;
    // Handed to the graph as it is. The three-step rows use 255, which matches none of their
    // steps.
    unsigned int sustIndex;
};

// Serves only as a scope for the enumerators. The enum inside is unscoped, so a kind can index the
// table without a cast.
class EnvelopeKind
{
public:
    // The order is the row order of kEnvelopeKinds; both must be changed together.
    enum E {
        SplitTva,
        SplitTvf,
        SplitKff,
        InstTva,
        InstTvf,
        InstKff,
        DrumPitch,
        ToneTva,
        ToneTvf,
        ToneKff,
        TonePitch,
        ToneKeyOffTva,
        ToneKeyOffTvf,
        ToneKeyOffKff,
        ToneKeyOffPitch,
        SplitPitch,
        InstPitch,
        // Stays last, as it gives the table its size.
        Count
    };
};

// The row of a kind.
const EnvelopeKindRow &envelopeKindRow(EnvelopeKind::E kind);

// A step envelope window answering from its row.
template <EnvelopeKind::E Kind>
class StepEnvelopeKind : public EnvelopeEditorWidget
{
    // The kind is fixed at compile time, so no window stores it and the row can't change during
    // its life.
    static const EnvelopeKindRow &row() { return envelopeKindRow(Kind); }

public:
    explicit StepEnvelopeKind(QWidget *parent = nullptr) : EnvelopeEditorWidget(parent) {}

    Category category() const override { return row().category; }
    QString title() const override { return QString::fromLatin1(row().title); }
    unsigned int levelId() const override { return row().levelId; }
    unsigned int levelShift() const override { return row().levelShift; }
    unsigned int rateId() const override { return row().rateId; }
    // There is no matching override for rateShift: it keeps the base value 0, so rates are stored
    // just as the control shows them.
    unsigned int rateMax() const override { return row().rateMax; }
    unsigned int loopEnvelopeControlId() const override { return row().loopControlId; }
    unsigned int envelopeCount() const override { return row().envelopes; }
    unsigned int stepCount() const override { return row().steps; }
    bool horzCenterLineExist() const override { return row().centreLine; }
    unsigned int sustIndex() const override { return row().sustIndex; }
    QStringList s_stepNameList() const override
    {
        // The base list would call step 2 of a three-step envelope "Decay 1", where these
        // envelopes have their release.
        if (row().steps == 3)
            return {QStringLiteral("Initial"), QStringLiteral("Attack"), QStringLiteral("Release")};
        return EnvelopeEditorWidget::s_stepNameList();
    }
};

// A pitch envelope window answering from its row.
template <EnvelopeKind::E Kind>
class PitchEnvelopeKind : public PitchEnvelopeEditorWidget
{
    // The accessors below read five columns; changing any other column of a pitch window's row has
    // no effect on it.
    static const EnvelopeKindRow &row() { return envelopeKindRow(Kind); }

public:
    explicit PitchEnvelopeKind(QWidget *parent = nullptr) : PitchEnvelopeEditorWidget(parent) {}

    Category category() const override { return row().category; }
    QString title() const override { return QString::fromLatin1(row().title); }
    unsigned int levelId() const override { return row().levelId; }
    unsigned int rateId() const override { return row().rateId; }
    unsigned int stepCount() const override { return row().steps; }
};

// Makes real classes rather than aliases, so a header can forward-declare them by name, as the
// drum page's does. They have no Q_OBJECT and share the meta-object of their base window, so
// signals and slots belong in that base.
#define KOV_ENVELOPE_KIND(Name, Base, Kind)                                                                            \
    class Name : public Base<EnvelopeKind::Kind>                                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(QWidget *parent = nullptr) : Base(parent) {}                                                    \
    };

// The second argument must suit the row: the drum and tone pitch envelopes are step windows, and
// only SplitPitch and InstPitch take the pitch window.
KOV_ENVELOPE_KIND(SplitTvaEnvelopeEditorWidget, StepEnvelopeKind, SplitTva)
KOV_ENVELOPE_KIND(SplitTvfEnvelopeEditorWidget, StepEnvelopeKind, SplitTvf)
KOV_ENVELOPE_KIND(SplitKffEnvelopeEditorWidget, StepEnvelopeKind, SplitKff)
KOV_ENVELOPE_KIND(InstTvaEnvelopeEditorWidget, StepEnvelopeKind, InstTva)
KOV_ENVELOPE_KIND(InstTvfEnvelopeEditorWidget, StepEnvelopeKind, InstTvf)
KOV_ENVELOPE_KIND(InstKffEnvelopeEditorWidget, StepEnvelopeKind, InstKff)
KOV_ENVELOPE_KIND(DrumPitchEnvelopeEditorWidget, StepEnvelopeKind, DrumPitch)
KOV_ENVELOPE_KIND(ToneTvaEnvelopeEditorWidget, StepEnvelopeKind, ToneTva)
KOV_ENVELOPE_KIND(ToneTvfEnvelopeEditorWidget, StepEnvelopeKind, ToneTvf)
KOV_ENVELOPE_KIND(ToneKffEnvelopeEditorWidget, StepEnvelopeKind, ToneKff)
KOV_ENVELOPE_KIND(TonePitchEnvelopeEditorWidget, StepEnvelopeKind, TonePitch)
KOV_ENVELOPE_KIND(ToneKeyOffTvaEnvelopeEditorWidget, StepEnvelopeKind, ToneKeyOffTva)
KOV_ENVELOPE_KIND(ToneKeyOffTvfEnvelopeEditorWidget, StepEnvelopeKind, ToneKeyOffTvf)
KOV_ENVELOPE_KIND(ToneKeyOffKffEnvelopeEditorWidget, StepEnvelopeKind, ToneKeyOffKff)
KOV_ENVELOPE_KIND(ToneKeyOffPitchEnvelopeEditorWidget, StepEnvelopeKind, ToneKeyOffPitch)
KOV_ENVELOPE_KIND(SplitPitchEnvelopeEditorWidget, PitchEnvelopeKind, SplitPitch)
KOV_ENVELOPE_KIND(InstPitchEnvelopeEditorWidget, PitchEnvelopeKind, InstPitch)

#undef KOV_ENVELOPE_KIND

} // namespace gui
} // namespace ted
} // namespace kov
