/*
 * Edits one oscillator of a layer tone: its controls are bound to parameters whose outer block is
 * m_osc. An edit reaches the data set through setPsDataValueFromParts and comes back through
 * reloadWidget. Where a control's scale differs from the stored one, those two and textOf must
 * stay inverse to each other. assignSplitEnvelope overwrites the oscillator with values converted
 * from a Split set, then refreshes the controls. The page opens envelope areas and holds the Init
 * By Wave switch, which a paste turns off for its duration. initialize() must run before edits or
 * reloads, because it fills the lists they consult.
 */
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidget.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsDataConverter.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/pages/graphs/ToneEnvGraphWidgetSub.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidget.h"

#include "ui_LayerToneOscUnitWidget.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPair>

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LayerTone;
namespace Split = PS::Id::Split;

// Every control of the unit, on its oscillator (the outer block); envelope
// steps on their step of it. In binding order.
constexpr PartsBinding kUnitBindings[] = {
    {"pitchKey", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY},
    {"pitchCent", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT},
    {"pitchLFODepth", LAYERTONE_LAYERTONE_OSC_PITCH_LFO_LAYER_DEPTH},
    {"filterLFODepth", LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH},
    {"ampLFODepth", LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH},
    {"onoff", LAYERTONE_LAYERTONE_OSC_ONOFF},
    {"splitUiNumber", LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER},
    {"pan", LAYERTONE_LAYERTONE_OSC_AMP_PAN},
    {"volume", LAYERTONE_LAYERTONE_OSC_AMP_VOLUME},
    {"reverbSend", LAYERTONE_LAYERTONE_OSC_REVERB_SEND},
    {"chorusSend", LAYERTONE_LAYERTONE_OSC_CHORUS_SEND},
    {"delaySend", LAYERTONE_LAYERTONE_OSC_DELAY_SEND},
    {"keyRangeLow", LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW},
    {"keyRangeHigh", LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH},
    {"velocityRangeLow", LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_LOW},
    {"velocityRangeHigh", LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_HIGH},
    {"pronounciationKeyOff", LAYERTONE_LAYERTONE_OSC_PRONOUNCIATION_KEYOFF},
    {"pitchOctaveShift", LAYERTONE_LAYERTONE_OSC_PITCH_OCTAVE_SHIFT},
    {"pitchSplitShift", LAYERTONE_LAYERTONE_OSC_PITCH_SPLIT_SHIFT},
    {"pitchKeyFollowBase", LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW_BASE},
    {"pitchKeyFollow", LAYERTONE_LAYERTONE_OSC_PITCH_KEY_FOLLOW},
    {"filterType", LAYERTONE_LAYERTONE_OSC_FILTER_TYPE},
    {"filterCutoff", LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF},
    {"filterResonance", LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE},
    {"filterTouchSense", LAYERTONE_LAYERTONE_OSC_FILTER_TOUCH_SENSITIVITY},
    {"filterEnvelopeDepth", LAYERTONE_LAYERTONE_OSC_FILTER_ENVELOPE_DEPTH},
    {"filterKeyFollowBase", LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE},
    {"filterKeyFollow", LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW},
    {"ampTouchSense", LAYERTONE_LAYERTONE_OSC_AMP_TOUCH_SENSITIVITY},
    {"ampKeyFollowBase", LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE},
    {"ampKeyFollow", LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW},
    {"dspButton", LAYERTONE_LAYERTONE_OSC_DSP},
    {"pitchInitLevel", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL, {0}},
    {"pitchAttackTime", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME, {1}},
    {"pitchAttackLevel", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL, {1}},
    {"pitchDecayTime", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME, {2}},
    {"pitchDecayLevel", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL, {2}},
    {"pitchReleaseTime", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME, {3}},
    {"pitchReleaseLevel", LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL, {3}},
    {"filterHighKeyFollowBase", LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE},
    {"filterHighKeyFollow", LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW},
    {"ampHighKeyFollowBase", LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE},
    {"ampHighKeyFollow", LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW},
    {"filterInitLevel", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {0}},
    {"filterAttackTime", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {1}},
    {"filterAttackLevel", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {1}},
    {"filterDecay1Time", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {2}},
    {"filterDecay1Level", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {2}},
    {"filterDecay2Time", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {3}},
    {"filterDecay2Level", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {3}},
    {"filterDecay3Time", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {4}},
    {"filterDecay3Level", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {4}},
    {"filterRelease1Time", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {5}},
    {"filterRelease1Level", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {5}},
    {"filterRelease2Time", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, {6}},
    {"filterRelease2Level", LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, {6}},
    {"ampInitLevel", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {0}},
    {"ampAttackTime", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {1}},
    {"ampAttackLevel", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {1}},
    {"ampDecay1Time", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {2}},
    {"ampDecay1Level", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {2}},
    {"ampDecay2Time", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {3}},
    {"ampDecay2Level", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {3}},
    {"ampDecay3Time", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {4}},
    {"ampDecay3Level", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {4}},
    {"ampRelease1Time", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {5}},
    {"ampRelease1Level", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, {5}},
    {"ampRelease2Time", LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, {6}},
};

// The controls a wave change rewrites besides the wave itself.
const char *const kWaveLinkage[] = {
    "filterCutoff", "filterResonance", "filterType", "pitchKey", "pitchCent",
    "pitchInitLevel", "pitchAttackTime", "pitchAttackLevel", "pitchDecayTime", "pitchDecayLevel",
    "pitchReleaseTime", "pitchReleaseLevel",
    "filterInitLevel", "filterAttackTime", "filterAttackLevel", "filterDecay1Time", "filterDecay1Level",
    "filterDecay2Time", "filterDecay2Level", "filterDecay3Time", "filterDecay3Level", "filterRelease1Time",
    "filterRelease1Level", "filterRelease2Time", "filterRelease2Level",
    "ampInitLevel", "ampAttackTime", "ampAttackLevel", "ampDecay1Time", "ampDecay1Level", "ampDecay2Time",
    "ampDecay2Level", "ampDecay3Time", "ampDecay3Level", "ampRelease1Time", "ampRelease1Level", "ampRelease2Time",
};

// The envelopes as the graphs read them: level and time parameters and the
// steps that have them (every step a level but the amp's last, every step
// but the first a time).
struct EnvelopeShape {
    unsigned int levelId;
    unsigned int timeId;
    // Counts the initial step 0 too, so valid steps run from 0 to steps - 1.
    int steps;
    // Index of the one step whose level is not read; -1 matches no step and so means that each has
    // one.
    int stepWithoutLevel;
};
// getEnvelopeData uses its envelope argument as an index here, so the rows must stay in the order
// pitch, filter, amp.
constexpr EnvelopeShape kEnvelopes[] = {
    {LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL, LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME, 4, -1},
    {LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, 7, -1},
    {LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, 7, 6},
};

// Open heights of the three envelope areas, in pixels. They must not be zero, because
// changeEnvelopeSize takes a minimum height of 0 to mean closed.
constexpr int kPitchEnvelopeHeight = 420;
constexpr int kFilterEnvelopeHeight = 620;
constexpr int kAmpEnvelopeHeight = 570;
// Steps the coarse pitch dial may move to either side of its display offset, which makes 49
// positions.
constexpr int kCoarseReach = 24;
// Centre of the fine pitch dial and half its span: positions run from 0 to 2 * 256 - 1 = 511, so
// there are 256 below the centre and 255 above it.
constexpr int kFineOffset = 256;

// One take-over of a single Split value.
struct TakeOver {
    unsigned int splitId;
    unsigned int layerId;
    // When set, the value goes through splitLevelToLevel, so 8192 is written as 64; otherwise it
    // is written unchanged.
    bool level; // shifted down to seven bits
};
// The filter type is taken over too but is not listed here, because it passes as text and these
// rows pass as integers.
constexpr TakeOver kSingleTakeOvers[] = {
    {Split::SPLIT_TVF_CUTOFF, LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF, false},
    {Split::SPLIT_TVF_RESONANCE, LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE, true},
};
constexpr TakeOver kPitchCentreTakeOvers[] = {
    {Split::SPLIT_PITCH_KEYCENT_PITCH_KEY, LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_KEY, false},
    {Split::SPLIT_PITCH_KEYCENT_PITCH_CENT, LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT, false},
};
// The split's three pitch steps land on these layer steps; step 2 is made
// afterwards.
constexpr unsigned short kPitchStepTargets[] = {0, 1, 3};

// The default comes from the parameter's own attributes in the LayerTone category, so an id of
// another category must not be passed in.
unsigned int attributeDefault(unsigned int id)
{
    return PS::PsUtility::categoryInfo(PS::LayerTone).attrib(id).defaultValue;
}

// With no current keyboard the answer is yes, so the high key follow controls stay visible and
// their low/high order is kept.
bool modelHasHighKeyFollow()
{
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard;
    return !model || model->existLayerToneFilterAmpKeyRangeHigh();
}

} // namespace

// The unit starts without a parent widget and keeps the page as a plain pointer that it does not
// own. The page is used without a null check by the envelope buttons, the paste and the Init By
// Wave helpers, so it must be valid and outlive those calls.
LayerToneOscUnitWidget::LayerToneOscUnitWidget(int osc, LayerToneEditorWidget *page)
    : EditorWidgetBase(nullptr)
    , ui(std::make_unique<Ui::LayerToneOscUnitWidget>())
    , m_osc(osc)
    , m_page(page)
{
    ui->setupUi(this);
    QFont font = TypeWriterFontAssigner::get();
    for (LookupComboBox *box : {ui->pitchKeyFollowBase, ui->filterKeyFollowBase, ui->filterHighKeyFollowBase,
                                ui->ampKeyFollowBase, ui->ampHighKeyFollowBase})
        box->setWidgetFont(font);
}

// Defined here, where the generated Ui type is complete, because unique_ptr needs the complete
// type to delete it.
LayerToneOscUnitWidget::~LayerToneOscUnitWidget() = default;

EditorWidgetBase::Category LayerToneOscUnitWidget::category() const
{
    return PS::LayerTone;
}

// This is not the parameter that the wave selector edits: the selector is bound to the split UI
// number, and no control in kUnitBindings holds the split number itself.
unsigned int LayerToneOscUnitWidget::splitNumberPsId() const
{
    return LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER;
}

QWidget *LayerToneOscUnitWidget::contentsWidget() const
{
    return ui->oscWidget;
}

// Undo handling compares controls with this one to decide whether an edit also carries the wave
// linkage.
EditorPartsMixin *LayerToneOscUnitWidget::waveSelector() const
{
    return ui->splitUiNumber;
}

// Meant to run once per unit. A second run would halve the depth dials again and append the same
// dials, menu entries and linkage controls a second time.
void LayerToneOscUnitWidget::initialize()
{
    ui->oscBase->setTitle(QStringLiteral("Osc %1").arg(m_osc + 1));
    // Binding comes first: the code below adjusts ranges on the bound dials and later looks the
    // bound controls up by name.
    bindParts(kUnitBindings, QVector<unsigned short>{quint16(m_osc)});

    EditorPartsDial2 *coarse = ui->pitchKey;
    // The range is set around the dial's own offset: with an offset of 64, for example, it would
    // run from 40 to 88.
    coarse->setRange(coarse->displayOffset() - kCoarseReach, coarse->displayOffset() + kCoarseReach);
    coarse->updateMoveRange();
    EditorPartsDial2 *fine = ui->pitchCent;
    fine->setDisplayOffset(kFineOffset);
    fine->setRange(0, 2 * kFineOffset - 1);
    fine->updateMoveRange();
    for (EditorPartsDial2 *depth : {ui->pitchLFODepth, ui->filterLFODepth, ui->ampLFODepth}) {
        depth->setMinimum(0);
        // The dial shows half the stored scale, so its maximum is halved from whatever it is at
        // this point. A maximum of 127 becomes 63 by integer division; the write path makes up for
        // the lost unit at the top.
        depth->setMaximum(depth->maximum() / 2);
        depth->updateMoveRange();
        // Membership in this list is what makes setPsDataValueFromParts, reloadWidget and textOf
        // apply the factor of two.
        m_depthDials.append(depth);
    }
    // Called by hand because a slider signals only a value that changes: a new range or display
    // offset around an unchanged value would leave the dial's reaction to it undone.
    for (EditorPartsDial2 *dial : {coarse, fine, ui->pitchLFODepth, ui->filterLFODepth, ui->ampLFODepth})
        dial->onDialValueChanged(dial->value());

    data::PsAllParameterHandler::registerPreferentialParam(qMakePair(PS::LayerTone, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER));
    // With the keyboard's Init By Wave on, a wave written has it load the
    // wave's initial settings over the oscillator's own, even the wave it
    // holds already.
    ui->splitUiNumber->loadsOthers = true;
    ui->pronounciationKeyOff->setTitle(QStringLiteral("Start Trigger"));

    // Building the layout on the holder installs it there, and adding the graph makes the holder
    // its parent, so the holder's destruction takes the graph with it.
    const auto place = [this](ToneEnvGraphWidgetSub *graph, QWidget *holder) {
        initializeSubUnit(graph);
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(graph);
    };
    place(new LayerTonePitchEnvGraphWidgetSub(this), ui->pitchEnvelopeGraph);
    place(new LayerToneFilterEnvGraphWidgetSub(this), ui->filterEnvelopeGraph);
    place(new LayerToneAmpEnvGraphWidgetSub(this), ui->ampEnvelopeGraph);

    QFont font = TypeWriterFontAssigner::get();
    ui->keyRangeLow->setWidgetFont(font);
    ui->keyRangeHigh->setWidgetFont(font);

    const QString name = QStringLiteral("Osc %1").arg(m_osc + 1);
    // These slots are looked up by their text at run time, so renaming copyOscBlock or
    // pasteOscBlock still compiles but leaves the menu entry without effect.
    addContextMenuItem(QStringLiteral("Copy %1").arg(name), SLOT(copyOscBlock()), this);
    addContextMenuItem(QStringLiteral("Paste %1").arg(name), SLOT(pasteOscBlock()), this);

    // Without a synchronizer no button is made, which is why setSyncButtonState tests the pointer.
    // The oscillator number is the key under which the button joins.
    if (PartsSynchronizer *sync = synchronizer()) {
        m_syncButton = PartsSyncButton::join(sync, QString::number(m_osc), this, ui->syncButtonBase);
        m_syncButton->setOnOff(false);
    }

    if (psData())
        connect(psData(),
                qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
                this, &LayerToneOscUnitWidget::onChangedPsData);

    // The areas start closed. A fixed height sets the minimum as well as the maximum, and
    // changeEnvelopeSize reads that minimum to tell open from closed.
    for (QWidget *area : {ui->pitchEnvelopeWidget, ui->filterEnvelopeWidget, ui->ampEnvelopeWidget})
        area->setFixedHeight(0);

    // Decided once, by the model current when the page is built.
    if (!modelHasHighKeyFollow()) {
        // Hidden controls stay bound and are still reloaded; only their display goes away. The
        // remaining key follow then needs no name that sets it apart from a high one, so its
        // labels are shortened.
        for (QWidget *w : {ui->filterHighKeyFollowWidget, ui->filterHighKeyFollowBaseWidget, ui->ampHighKeyFollowWidget,
                           ui->ampHighKeyFollowBaseWidget})
            w->hide();
        ui->filterKeyFollowLabel->setText(QStringLiteral("Key Follow"));
        ui->ampKeyFollowLabel->setText(QStringLiteral("Key Follow"));
        ui->filterKeyFollowBaseLabel->setText(QStringLiteral("KeyFollow\nBase"));
        ui->ampKeyFollowBaseLabel->setText(QStringLiteral("KeyFollow\nBase"));
    }

    // By name among the bound controls: a search of the unit's whole tree
    // per name would cost more than the binding.
    QHash<QString, EditorPartsMixin *> bound;
    for (EditorPartsMixin *control : partsList())
        bound.insert(control->asWidget()->objectName(), control);
    // A name that is not among the bound controls would put a null pointer into the linkage list,
    // so each entry of kWaveLinkage must match an object name in kUnitBindings.
    for (const char *linked : kWaveLinkage)
        m_waveLinkage.append(bound.value(QLatin1String(linked)));
}

// ---------------------------------------------------------------- writing

// Puts the edited one of a low/high pair back on the other's value when it
// passed it; the control then reports that value as an edit of its own.
bool LayerToneOscUnitWidget::keepLowHigh(QWidget *edited, QWidget *low, QWidget *high)
{
    // The type of the low control decides for both, since the high one is cast without a check: a
    // pair must be two combo boxes or two sliders.
    if (auto *lowBox = qobject_cast<QComboBox *>(low)) {
        auto *highBox = static_cast<QComboBox *>(high);
        // Equal ends count as in order. That also ends the recursion: with low moved to 60 and
        // high at 50, low is put back to 50, and the report from that change finds 50 against 50
        // and returns false here.
        if (highBox->currentIndex() >= lowBox->currentIndex())
            return false;
        if (edited == low)
            lowBox->setCurrentIndex(highBox->currentIndex());
        else
            highBox->setCurrentIndex(lowBox->currentIndex());
        // True tells the caller that the corrected value has already been reported, so the value
        // first edited must not be written after it.
        return true;
    }
    auto *lowDial = static_cast<QAbstractSlider *>(low);
    auto *highDial = static_cast<QAbstractSlider *>(high);
    if (highDial->value() >= lowDial->value())
        return false;
    if (edited == low)
        lowDial->setValue(highDial->value());
    else
        highDial->setValue(lowDial->value());
    return true;
}

void LayerToneOscUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    EditorPartsMixin *control = partsOf(widget);
    if (control && widget == ui->pitchCent) {
        // The fine dial's position is not what is stored; the converter's toPs makes the stored
        // value, and reloadWidget uses its fromPs for the way back.
        const auto stored = data::PsDataConverter::LayerToneOscPitch::toPs(
            static_cast<unsigned long long>(ui->pitchCent->value()));
        control->setValueToPsData(psData(), QString::number(stored));
        return;
    }
    // Pairs are handled ahead of the general write because a range whose low end lies above its
    // high end must not reach the data set.
    if (widget == ui->keyRangeLow || widget == ui->keyRangeHigh) {
        writeOrderedPair(widget, value, ui->keyRangeLow, ui->keyRangeHigh,
                         [&] { return keepLowHigh(widget, ui->keyRangeLow, ui->keyRangeHigh); });
        return;
    } else if (widget == ui->velocityRangeLow || widget == ui->velocityRangeHigh) {
        writeOrderedPair(widget, value, ui->velocityRangeLow, ui->velocityRangeHigh,
                         [&] { return keepLowHigh(widget, ui->velocityRangeLow, ui->velocityRangeHigh); });
        return;
    } else if (control && m_depthDials.contains(widget)) {
        const auto *dial = static_cast<QAbstractSlider *>(widget);
        const quint32 maximum = PS::PsUtility::categoryInfo(PS::LayerTone).attrib(control->psId()).maximum;
        // Twice the position would miss an odd maximum: with a stored maximum of 127 the dial ends
        // at 63, and doubling gives 126. The top position therefore writes the maximum itself,
        // while position 32 writes 64. Reading halves again, so 127 returns to 63.
        const quint32 stored = dial->value() == dial->maximum() ? maximum : quint32(2 * dial->value());
        control->setValueToPsData(psData(), QString::number(stored));
        return;
    } else if (modelHasHighKeyFollow()) {
        const struct {
            EditorPartsComboBox *low;
            EditorPartsComboBox *high;
        } bases[] = {{ui->filterKeyFollowBase, ui->filterHighKeyFollowBase},
                     {ui->ampKeyFollowBase, ui->ampHighKeyFollowBase}};
        for (const auto &pair : bases) {
            if (widget != pair.low && widget != pair.high)
                continue;
            writeOrderedPair(widget, value, pair.low, pair.high, [&] {
                // These combo boxes use their own class's ordering routine in place of
                // keepLowHigh, but its result has the same meaning to writeOrderedPair: true skips
                // the plain write.
                return EditorPartsComboBox::modifyLowHighRelation(static_cast<EditorPartsComboBox *>(widget), pair.low,
                                                                  pair.high, true);
            });
            return;
        }
    }
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
}

// The shown set's pair is put in order through its controls: an edited end
// that passed the other goes back to it and reports that as its own edit.
// Where the set holds the edited end there already (a Default given once
// more), that report writes and sends nothing. The edit reaches the
// selected rows' sets too; each takes the edited value as far as its own
// other end allows, stored without sending as every linked write is, never
// the shown set's other end.
void LayerToneOscUnitWidget::writeOrderedPair(QWidget *widget, const QString &value, QWidget *low, QWidget *high,
                                              const std::function<bool()> &keepInOrder)
{
    data::PsDataContainer *set = psData();
    EditorPartsMixin *edited = partsOf(widget);
    EditorPartsMixin *other = partsOf(widget == low ? high : low);
    // Converted from the edited text before any control is moved, so other rows are measured
    // against what was asked for and not against what the shown pair allowed.
    const unsigned int chosen = set && edited ? set->stringToPsValue(value, edited->makePsDataKey(set)) : 0;
    editEachReached([&](data::PsDataContainer *row, bool shown) {
        // The shown set is the one the controls display, so only it can be ordered through them;
        // the other rows are ordered by arithmetic further down.
        if (shown) {
            // Compares what the set holds for the edited end with the text of the other end, which
            // is where the edited control would be put back to.
            const bool backToHeld = edited && other
                && set->getData(edited->makePsDataKey(set)) == other->getWidgetValueAsString();
            bool kept = false;
            {
                // The lock covers only the correction, and the braces release it before the plain
                // write that follows. A null argument is passed when the correction does bring a
                // new value and has to be stored.
                const data::PsDataContainer::Locked unchanged(backToHeld ? set : nullptr);
                kept = keepInOrder();
            }
            if (!kept)
                EditorWidgetBase::setPsDataValueFromParts(widget, value);
            return;
        }
        // A row of another category does not have these parameters, so it is passed over.
        if (!edited || !other || row->category() != set->category())
            return;
        const unsigned int end = row->getDataAsPsValue(other->makePsDataKey(row));
        // Limits the edit by this row's own other end. A low end of 70 becomes 64 in a row whose
        // high end is 64, and stays 70 where the high end is 100; a high end is limited from below
        // in the same way.
        const unsigned int own = widget == low ? std::min(chosen, end) : std::max(chosen, end);
        // A row whose end stays where it is takes no write: stored, a key
        // the row lacked would change its file for nothing.
        if (own != row->getDataAsPsValue(edited->makePsDataKey(row)))
            row->setData(own, edited->psId(), edited->getPsBlock(), edited->psIndex(), false);
    });
}

QList<EditorPartsMixin *> LayerToneOscUnitWidget::getLinkagePartsListForUndo(EditorPartsMixin *control)
{
    QList<EditorPartsMixin *> linkage = EditorWidgetBase::getLinkagePartsListForUndo(control);
    // A wave edit can change the linked controls as well, so undo has to cover them together with
    // the wave; other controls keep the base class's linkage.
    if (control == waveSelector())
        linkage += m_waveLinkage;
    return linkage;
}

// ---------------------------------------------------------------- reading

void LayerToneOscUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    QWidget *widget = control->asWidget();
    if (widget == ui->pitchCent) {
        const unsigned long long stored = control->getPsData(psData()).toULongLong(nullptr, 10);
        const auto position = static_cast<long long>(data::PsDataConverter::LayerToneOscPitch::fromPs(stored));
        control->setValueFromString(QString::number(position));
    } else if (m_depthDials.contains(widget)) {
        const unsigned int stored = control->getPsData(psData()).toUInt(nullptr, 10);
        // Halving drops the lowest bit: 64 and 65 both show as 32. Showing a value does not alter
        // it; the odd one is replaced only when the dial is edited.
        control->setValueFromString(QString::number(stored >> 1));
    } else {
        EditorWidgetBase::reloadWidget(control);
    }
}

// Gives the text a control would show for another set, without moving the control. It repeats the
// conversions of reloadWidget, so a change to one belongs in the other.
QString LayerToneOscUnitWidget::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    QWidget *widget = control->asWidget();
    if (widget == ui->pitchCent) {
        const unsigned long long stored = control->getPsData(&set).toULongLong(nullptr, 10);
        const auto position = static_cast<long long>(data::PsDataConverter::LayerToneOscPitch::fromPs(stored));
        return control->textShownFor(QString::number(position));
    }
    if (m_depthDials.contains(widget))
        return control->textShownFor(QString::number(control->getPsData(&set).toUInt(nullptr, 10) >> 1));
    return EditorWidgetBase::textOf(control, set);
}

// Refreshes the unit after a split has been taken over while leaving the wave selector as it
// stands. Nothing happens while reloading is locked or without a data set.
void LayerToneOscUnitWidget::reloadWithoutSplitNumber()
{
    if (isReloadLocked() || !psData())
        return;
    // The set stays locked while the controls and graphs take their values, and no path between
    // here and the unlock may return early.
    psData()->lock();
    for (EditorPartsMixin *control : partsList()) {
        const unsigned int id = control->psId();
        if (id != LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER && id != LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER)
            reloadWidget(control);
    }
    // The graphs are sub-units and not bound controls, so the loop above does not reach them.
    for (EditorWidgetBase *unit : subUnits())
        unit->reload();
    psData()->unlock();
}

// Supplies the graphs with one envelope value. Requests without an answer give 0: no data set, an
// unknown envelope, a step out of range, the time of step 0 and the level of the amp's last step.
int LayerToneOscUnitWidget::getEnvelopeData(int step, unsigned int envelope, bool level)
{
    if (!psData() || envelope >= std::size(kEnvelopes))
        return 0;
    const EnvelopeShape &shape = kEnvelopes[envelope];
    if (step < 0 || step >= shape.steps)
        return 0;
    if ((level && step == shape.stepWithoutLevel) || (!level && step == 0))
        return 0;
    const unsigned int id = level ? shape.levelId : shape.timeId;
    const unsigned int stored = psData()->getData(id, {quint16(m_osc), quint16(step)}, 0).toUInt();
    // Pitch levels span 0 to 511 and are brought down to the 0 to 127 of the other envelopes: the
    // centre 256 becomes 64 and 511 becomes 127.
    return int(envelope == PitchEnvelope && level ? stored >> 2 : stored);
}

// ---------------------------------------------------------------- split tracking

void LayerToneOscUnitWidget::onChangedPsData(PS::Category category, uint id, const dman::sysex::BlockNumber &block,
                                             uint)
{
    // Lets through only a split number change on this unit's own oscillator. The empty test has to
    // precede first(), which needs at least one element.
    if (category != PS::LayerTone || id != LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER || block.isEmpty()
        || block.first() != m_osc || !psData())
        return;
    psData()->getDataAsPsValue(id, {quint16(m_osc)}, 0);
}

void LayerToneOscUnitWidget::renewChangedPsData()
{
    // The arguments are built to pass the test in onChangedPsData, as if this oscillator's split
    // number had just changed.
    onChangedPsData(category(), LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, {quint16(m_osc)}, 0);
}

// ---------------------------------------------------------------- envelope areas

void LayerToneOscUnitWidget::changeEnvelopeSize(QWidget *area, int height, QWidget *button, QWidget *envelopeBox,
                                                QWidget *section)
{
    // Each call flips the area, and its present height is the only record of the state. Units
    // meant to move together must therefore start out alike.
    const bool open = area->minimumHeight() == 0;
    area->setFixedHeight(open ? height : 0);
    // Set from the area and not left to the click, because the area can also be changed without
    // this unit's button having been pressed.
    static_cast<QAbstractButton *>(button)->setChecked(open);
    // Minimum heights are renewed from the inside out, since a containing box depends on the
    // height of what it contains.
    for (QWidget *w : {envelopeBox, section, static_cast<QWidget *>(ui->oscBase), static_cast<QWidget *>(this)})
        setWidgetSizeMinimumHeight(w);
}

void LayerToneOscUnitWidget::execPitchEnvelopeWidgetSizeChange()
{
    changeEnvelopeSize(ui->pitchEnvelopeWidget, kPitchEnvelopeHeight, ui->pitchEnvelopeButton,
                       ui->pitchEnvelopeGroupBox, ui->pitchGroupBox);
}

void LayerToneOscUnitWidget::execFilterEnvelopeWidgetSizeChange()
{
    changeEnvelopeSize(ui->filterEnvelopeWidget, kFilterEnvelopeHeight, ui->filterEnvelopeButton,
                       ui->filterEnvelopeGroupBox, ui->filterGroupBox);
}

void LayerToneOscUnitWidget::execAmpEnvelopeWidgetSizeChange()
{
    changeEnvelopeSize(ui->ampEnvelopeWidget, kAmpEnvelopeHeight, ui->ampEnvelopeButton, ui->ampEnvelopeGroupBox,
                       ui->ampGroupBox);
}

// The click goes to the page so that the oscillators can change together; this unit's own share is
// done by execPitchEnvelopeWidgetSizeChange. Qt connects the slot by its name, so it has to follow
// the button's object name.
void LayerToneOscUnitWidget::on_pitchEnvelopeButton_clicked()
{
    m_page->changeAllPitchEnvelopeWidgetSize();
}

void LayerToneOscUnitWidget::on_filterEnvelopeButton_clicked()
{
    m_page->changeAllFilterEnvelopeWidgetSize();
}

void LayerToneOscUnitWidget::on_ampEnvelopeButton_clicked()
{
    m_page->changeAllAmpEnvelopeWidgetSize();
}

// ---------------------------------------------------------------- split take-over

int LayerToneOscUnitWidget::splitRateToTime(int rate)
{
    // The pieces join without a gap: 736 gives 15 - 11 = 4 and 735 gives 27 - 22 = 5; 96 gives 132
    // - 24 = 108 and 95 gives 140 - 31 = 109. Moving a limit without its constant would break that
    // steady rise. The shifts grow finer as the rate falls, so slow rates are told apart more
    // closely.
    if (rate >= 929)
        return 0;
    if (rate >= 865)
        return 1;
    if (rate >= 736)
        return 15 - (rate >> 6);
    if (rate >= 608)
        return 27 - (rate >> 5);
    if (rate >= 480)
        return 46 - (rate >> 4);
    if (rate >= 448)
        return 76 - (rate >> 3);
    if (rate >= 96)
        return 132 - (rate >> 2);
    if (rate >= 42)
        return 140 - rate / 3;
    // Rates below 42 end at the longest time; 42 itself gives 140 - 14 = 126.
    return 127;
}

int LayerToneOscUnitWidget::splitLevelToLevel(int level)
{
    // Maps 0 to 16383 onto 0 to 127: 8192 gives 64. The level must not be negative, because the
    // unsigned conversion would turn it into a very large number.
    return int(quint32(level) >> 7);
}

int LayerToneOscUnitWidget::splitPitchLevelToLevel(int level)
{
    // The centre 8192 maps to 256, and 16 split units make one layer unit. Levels from 4096 to
    // 12287 fill the range 0 to 511; those outside are held at its ends, so 0 gives 0 and 16383
    // gives 511.
    return qBound(0, ((level - 8192) >> 4) + 256, 511);
}

int LayerToneOscUnitWidget::TransLayerTonePitchPsLevel(int value)
{
    return splitPitchLevelToLevel(value);
}

// Takes the split over into the shown set and the other sets reached, except those listed in kept.
// Without a split or a shown set nothing changes, and the controls are not reloaded.
void LayerToneOscUnitWidget::assignSplitEnvelope(data::PsDataContainer *split,
                                                 const QList<const data::PsDataContainer *> &kept)
{
    data::PsDataContainer *shownSet = psData();
    if (!split || !shownSet)
        return;
    // Each set takes the split's values itself: a linked copy of the shown
    // set's would reach a row the wave change left as it was, and the steps
    // that repeat another are read from the set they are written to.
    const Category shown = shownSet->category();
    editEachReached([&](data::PsDataContainer *set, bool send) {
        // The shown set is written even if it is in kept, and it alone sends. Others must share
        // its category, because the ids written are those of a layer tone.
        if (send || (set->category() == shown && !kept.contains(set)))
            takeOverSplit(split, set, send);
    });
    // Reloaded once after all sets are written, since the values went into the data directly and
    // not through the controls.
    reloadWithoutSplitNumber();
}

// Reads from the split alone, apart from layer pitch step 2, and writes only this oscillator's
// blocks of the given set.
void LayerToneOscUnitWidget::takeOverSplit(const data::PsDataContainer *split, data::PsDataContainer *set, bool send)
{
    const quint16 o = quint16(m_osc);
    const auto read = [split](unsigned int id, const QVector<unsigned short> &block) {
        // A value that does not parse as a decimal number counts as 0.
        return split->getData(id, block, 0).toInt(nullptr, 10);
    };
    const auto write = [set, send](int value, unsigned int id, const QVector<unsigned short> &block) {
        set->setData(unsigned(value), id, block, 0, send);
    };

    for (const TakeOver &t : kSingleTakeOvers) {
        const int v = read(t.splitId, {});
        write(t.level ? splitLevelToLevel(v) : v, t.layerId, {o});
    }
    // Both parameters share one list of filter types: the text passes as it is.
    set->setData(split->getData(Split::SPLIT_TVF_FILTER_TYPE, {}, 0), LAYERTONE_LAYERTONE_OSC_FILTER_TYPE, {o}, 0, send);
    for (const TakeOver &t : kPitchCentreTakeOvers)
        write(read(t.splitId, {}), t.layerId, {o});
    // Pan and volume are not read from the split; they return to their defaults so that settings
    // made for the earlier wave do not stay.
    write(int(attributeDefault(LAYERTONE_LAYERTONE_OSC_AMP_PAN)), LAYERTONE_LAYERTONE_OSC_AMP_PAN, {o});
    write(int(attributeDefault(LAYERTONE_LAYERTONE_OSC_AMP_VOLUME)), LAYERTONE_LAYERTONE_OSC_AMP_VOLUME, {o});

    constexpr unsigned int levelId = LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL;
    constexpr unsigned int timeId = LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME;
    // Split step 2 lands on layer step 3, the release, because the layer envelope has one step
    // more in between.
    for (quint16 k = 0; k < std::size(kPitchStepTargets); ++k) {
        const QVector<unsigned short> target{o, kPitchStepTargets[k]};
        write(splitRateToTime(read(Split::SPLIT_PITCH_ENV_RATE, {k})), timeId, target);
        write(splitPitchLevelToLevel(read(Split::SPLIT_PITCH_ENV_LEVEL, {k})), levelId, target);
    }
    // Layer step 2 has no split step: it holds step 1 where the split does,
    // and is neutral where it moves on.
    if (read(Split::SPLIT_PITCH_ENV_LEVEL, {1}) == read(Split::SPLIT_PITCH_ENV_LEVEL, {2})) {
        // Read back from the set, so this has to follow the loop that wrote step 1.
        const int level = set->getData(levelId, {o, 1}, 0).toInt();
        const int time = set->getData(timeId, {o, 1}, 0).toInt();
        write(level, levelId, {o, 2});
        write(time, timeId, {o, 2});
    } else {
        write(int(attributeDefault(levelId)), levelId, {o, 2});
        write(int(attributeDefault(timeId)), timeId, {o, 2});
    }

    // Here the split has as many steps as the layer, so they map one to one. All seven are written
    // for both values, even those the graphs do not read, such as the time of step 0.
    for (quint16 i = 0; i < 7; ++i) {
        const QVector<unsigned short> from{0, i};
        const QVector<unsigned short> to{o, i};
        write(splitRateToTime(read(Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_RATE, from)),
              LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_TIME, to);
        write(splitLevelToLevel(read(Split::SPLIT_TVF_ENV_STEP_RATE_LEVEL_LEVEL, from)),
              LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_LEVEL, to);
        write(splitRateToTime(read(Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_RATE, from)),
              LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, to);
        write(splitLevelToLevel(read(Split::SPLIT_TVA_ENV_STEP_RATE_LEVEL_LEVEL, from)),
              LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, to);
    }
}

void LayerToneOscUnitWidget::assignSplitEnvelope(int) {}

// ---------------------------------------------------------------- copy and paste

namespace {
// Each pattern stops before LEVEL or TIME, so one serves both parameters of an envelope.
const char *const kPitchEnvelopePattern = "LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_";
const char *const kFilterEnvelopePattern = "LAYERTONE_LAYERTONE_OSC_FILTER_FILTER_ENVELOPE_";
const char *const kAmpEnvelopePattern = "LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_";
// Step counts for copy and paste; they have to agree with the steps in kEnvelopes, or steps would
// be left out.
constexpr quint16 kPitchSteps = 4;
constexpr quint16 kSteps = 7;
} // namespace

// Buffer names carry the step but not the oscillator, so what is copied from one can be pasted
// into another. The single-valued parameters go under Osc, and each envelope step under a name of
// its own, because its block has a second number.
void LayerToneOscUnitWidget::copyOscBlock()
{
    const quint16 o = quint16(m_osc);
    copyFromSelectedBlock({o}, QStringLiteral(".+"), QStringLiteral("Osc"));
    for (quint16 i = 0; i < kSteps; ++i) {
        if (i < kPitchSteps)
            copyFromSelectedBlock({o, i}, QLatin1String(kPitchEnvelopePattern), QStringLiteral("Osc_PitchEnv%1").arg(i));
        copyFromSelectedBlock({o, i}, QLatin1String(kFilterEnvelopePattern), QStringLiteral("Osc_FilterEnv%1").arg(i));
        copyFromSelectedBlock({o, i}, QLatin1String(kAmpEnvelopePattern), QStringLiteral("Osc_AmpEnv%1").arg(i));
    }
}

void LayerToneOscUnitWidget::pasteOscBlock()
{
    // The oscillator's block and its envelopes' steps are pasted as one step.
    const UndoStep step(this);
    const quint16 o = quint16(m_osc);
    // While the switch is on, writing the wave would load that wave's initial settings over the
    // values being pasted, so it is remembered and turned off first.
    m_savedInitByWave = m_page->isCheckOverride();
    if (m_savedInitByWave)
        m_page->setCheckOverride(false);
    // The keyboard gives an oscillator the split of each wave it is sent:
    // the pasted wave goes once and first, so that the split number pasted
    // after it is the one the keyboard plays, after the paste and after its
    // undo and redo, which send the keys in the order the paste wrote them.
    CopyList singles = copyBufferEntry(QStringLiteral("Osc"));
    if (data::PsDataContainer *set = psData()) {
        // Only the part after the first separator is compared: a key of the form a|b|c is matched
        // by b|c.
        const QString wave = set->getKey(LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, {o}, 0).section(QLatin1Char('|'), 1);
        // The stable form keeps the remaining entries in their copied order. An empty buffer
        // passes through unchanged.
        std::stable_partition(singles.begin(), singles.end(),
                              [&](const auto &pair) { return pair.first.section(QLatin1Char('|'), 1) == wave; });
    }
    pasteListToBlock({o}, singles);
    for (quint16 i = 0; i < kSteps; ++i) {
        // The pitch envelope has only four steps, so steps 4 to 6 have no buffer entry to paste.
        if (i < kPitchSteps)
            pasteToSelectedBlock({o, i}, QStringLiteral("Osc_PitchEnv%1").arg(i));
        pasteToSelectedBlock({o, i}, QStringLiteral("Osc_FilterEnv%1").arg(i));
        pasteToSelectedBlock({o, i}, QStringLiteral("Osc_AmpEnv%1").arg(i));
    }
    reload();
    // Restored last, after the writes and the reload, so that neither runs with the switch on.
    m_page->setCheckOverride(m_savedInitByWave);
}

// Pairs with recoverTempInitByWave and must not be nested: there is one saved state, which
// pasteOscBlock uses too. A second call before the recovery would save the switch as off, and the
// recovery would then leave it off.
void LayerToneOscUnitWidget::backUpAndDisableTempInitByWave()
{
    m_savedInitByWave = m_page->isCheckOverride();
    if (m_savedInitByWave)
        m_page->setCheckOverride(false);
}

// Puts back the state last saved, so it needs an earlier backUpAndDisableTempInitByWave.
void LayerToneOscUnitWidget::recoverTempInitByWave()
{
    m_page->setCheckOverride(m_savedInitByWave);
}

void LayerToneOscUnitWidget::setSyncButtonState(bool on)
{
    if (m_syncButton)
        m_syncButton->setOnOff(on);
}

} // namespace gui
} // namespace ted
} // namespace kov
