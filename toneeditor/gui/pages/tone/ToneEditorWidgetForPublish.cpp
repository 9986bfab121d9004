/*
 * Binds the controls of one zone's tone page to its Tone set and converts between what they show
 * and what the set stores. Tables pair control names with parameters; initialize() walks them,
 * then puts in the wave, DSP and graph units. Edits come in through setPsDataValueFromParts() and
 * stored values go back to the controls through reloadWidget(); both treat the envelope dials and
 * the halved dials apart, telling them by membership in two lists. The envelope graphs' data comes
 * from the same set through getEnvelopeData(). Sends changed in the stage setting arrive through
 * setPsDataByLink() and are copied into the tone.
 */
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/pages/graphs/ToneEnvGraphWidgetSub.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"
#include "toneeditor/gui/pages/tone/ToneDspEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEnvelopeConversion.h"

#include "ui_ToneEditorWidgetForPublish.h"

#include <QHBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id;
using namespace Id::Tone;

// The tone's own dials and lists, bound first.
constexpr PartsBinding kToneBindings[] = {
    {"level", TONE_TONE_LEVEL},
    {"tvfTouchSense", TONE_TONE_KEYON_PRONOUNCE_TVF_TOUCH_SENS},
    {"tvaTouchSense", TONE_TONE_KEYON_PRONOUNCE_TVA_TOUCH_SENS},
    {"octaveShift", TONE_TONE_OCT_SHIFT},
    {"tvfCutoff", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_CUTOFF},
    {"tvfResonance", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_RESONANCE},
    {"tvfEnvelopeDepth", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENVELOPE_DEPTH},
    {"stretchTuning", TONE_TONE_STRETCH_TUNING},
    {"lfoVibRate", TONE_TONE_LFO_VIB_RATE},
    {"lfoVibAutoDelay", TONE_TONE_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", TONE_TONE_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", TONE_TONE_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", TONE_TONE_LFO_VIB_MOD_DEPTH},
    {"lfoAmpRate", TONE_TONE_LFO_LFO_RATE},
    {"lfoAmpAutoDelay", TONE_TONE_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", TONE_TONE_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", TONE_TONE_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", TONE_TONE_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoFilterAutoDelay", TONE_TONE_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", TONE_TONE_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", TONE_TONE_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", TONE_TONE_LFO_LFO_FIL_MOD_DEPTH},
};

// The common base: what the drum and layer-tone pages take over.
constexpr PartsBinding kCommonBindings[] = {
    {"chorusSend", TONE_TONE_SYS_FX_SEND_CHO_SEND},
    {"reverbSend", TONE_TONE_SYS_FX_SEND_REV_SEND},
    {"delaySend", TONE_TONE_SYS_FX_SEND_DEL_SEND},
    {"dynamicPanning", TONE_TONE_DYNAMIC_PANNING},
    {"panPosition", TONE_TONE_DSPPAN},
    {"keyOffVelocityMode", TONE_TONE_KEYOFF_VELOCITY_SELECTOR},
};

// The envelope dials, each on the step it shows; the order is that of the
// page's envelope dial list.
constexpr PartsBinding kEnvelopeBindings[] = {
    {"pitchInitLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL, {0}},
    {"pitchAttackTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE, {1}},
    {"pitchReleaseTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE, {2}},
    {"pitchReleaseLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL, {2}},
    {"filterInitLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL, {0}},
    {"filterAttackTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE, {1}},
    {"filterAttackLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL, {1}},
    {"filterDecayTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE, {2}},
    {"filterDecayLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL, {2}},
    {"filterReleaseTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE, {5}},
    {"filterReleaseLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL, {5}},
    {"ampInitLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL, {0}},
    {"ampAttackTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE, {1}},
    {"ampAttackLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL, {1}},
    {"ampDecayTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE, {2}},
    {"ampDecayLevel", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL, {2}},
    {"ampReleaseTime", TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE, {5}},
};

// Bound on every model; where the keyboard has no tone portamento, initialize() hides
// portamentoWidget afterwards.
constexpr PartsBinding kPortamentoBindings[] = {
    {"portamentoOnOff", TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF},
    {"portamentoTime", TONE_TONE_ADDITIONAL_PORTAMENTO_TIME},
};

// Dials that show their 8-bit parameter at half resolution.
const char *const kHalvedDials[] = {"tvfCutoff", "tvfResonance"};

// One point of an envelope graph: the stored level and rate it shows, at
// their steps; kNeutral stands for the neutral level (64) or no time (0).
constexpr int kNeutral = -1;
struct EnvelopePoint {
    unsigned int levelId;
    int levelStep;
    unsigned int rateId;
    int rateStep;
};

constexpr unsigned int kPitchLevel = TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_LEVEL;
constexpr unsigned int kPitchRate = TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE;
constexpr unsigned int kFilterLevel = TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_LEVEL;
constexpr unsigned int kFilterRate = TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE;
constexpr unsigned int kAmpLevel = TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL;
constexpr unsigned int kAmpRate = TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_RATE;

// The graphs show the steps the dials edit: Init, Attack, Decay, Release.
constexpr EnvelopePoint kPitchPoints[] = {
    {kPitchLevel, 0, kPitchRate, kNeutral},
    {kPitchLevel, kNeutral, kPitchRate, 1},
    {kPitchLevel, 2, kPitchRate, 2},
};
// Steps 3 and 4 have no point of their own: the Decay dials write them together with step 2, and
// Release goes on at step 5. Graph point 3 therefore reads storage step 5.
constexpr EnvelopePoint kFilterPoints[] = {
    {kFilterLevel, 0, kFilterRate, kNeutral},
    {kFilterLevel, 1, kFilterRate, 1},
    {kFilterLevel, 2, kFilterRate, 2},
    {kFilterLevel, 5, kFilterRate, 5},
};
// No dial edits the amp's release level, so the last point takes the neutral level and only its
// time comes from the set.
constexpr EnvelopePoint kAmpPoints[] = {
    {kAmpLevel, 0, kAmpRate, kNeutral},
    {kAmpLevel, 1, kAmpRate, 1},
    {kAmpLevel, 2, kAmpRate, 2},
    {kAmpLevel, kNeutral, kAmpRate, 5},
};

// The stage setting's send of a zone and the tone's own copy of it.
struct SendMirror {
    unsigned int patchId;
    unsigned int toneId;
};
// Read in one direction, from stage setting to tone, by setPsDataByLink().
constexpr SendMirror kSendMirrors[] = {
    {Id::Patch::PATCH_PART_CHO_SEND, TONE_TONE_SYS_FX_SEND_CHO_SEND},
    {Id::Patch::PATCH_PART_REV_SEND, TONE_TONE_SYS_FX_SEND_REV_SEND},
    {Id::Patch::PATCH_PART_DEL_SEND, TONE_TONE_SYS_FX_SEND_DEL_SEND},
};

// The object name decides which conversion a dial gets: "filterAttackLevel" is a level,
// "filterAttackTime" a time. Renaming a dial in the form can change how its value is stored.
bool isLevelDial(const QString &objectName)
{
    return objectName.contains(QLatin1String("Level"));
}

} // namespace

ToneEditorWidgetForPublish::ToneEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(PS::Tone, TONE_TONE_NAME, parent)
    , ui(std::make_unique<Ui::ToneEditorWidgetForPublish>())
{
    ui->setupUi(this);
    // The replacement is stored back in ui, because the later code reaches the tabs through this
    // pointer.
    ui->tabWidget = replaceWithServiceTabWidget(ui->tabWidget);
    ui->tabWidget->setCurrentIndex(0);
    // Collected here, before initialize() binds anything, so that the overrides below already
    // recognise an envelope dial when its first value is loaded or written.
    for (const PartsBinding &row : kEnvelopeBindings) {
        auto *dial = findChild<EditorPartsDial2 *>(QLatin1String(row.objectName));
        Q_ASSERT(dial);
        m_envelopeDials.append(dial);
    }
}

ToneEditorWidgetForPublish::~ToneEditorWidgetForPublish() = default;

// Puts a unit alone into its holder, without margins, and then initializes it. The holder must not
// have a layout yet, as Qt does not install a second one. Adding the unit to the layout makes the
// holder its parent, which is how a unit created without a parent gets an owner.
template <class Unit>
void ToneEditorWidgetForPublish::placeUnit(Unit *unit, QWidget *holder)
{
    // Placed before it is built: it is styled once, where it stays.
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(unit);
    initializeSubUnit(unit);
}

void ToneEditorWidgetForPublish::initialize()
{
    // psData() has to give the page's set by now: the connection made further down is to that very
    // object, and identifyTabs() takes the zone number from it.
    PublishedEditorPage::initialize();
    bindParts(kToneBindings);
    // Follows bindParts(), since it halves the maximum and display offset the dial has by then: a
    // maximum of 255 becomes 127, and an offset of 128 would become 64. It must run just once per
    // dial, or the range would be halved again.
    for (const char *name : kHalvedDials) {
        auto *dial = findChild<EditorPartsDial2 *>(QLatin1String(name));
        dial->setMinimum(0);
        dial->setMaximum(dial->maximum() / 2);
        dial->setDisplayOffset(dial->displayOffset() / 2);
        dial->setValue(dial->displayOffset());
        dial->updateMoveRange();
        dial->onDialValueChanged(dial->value());
        // From here on the overrides treat the dial as halved; until it is in the list they handle
        // it as an ordinary control.
        m_halvedDials.append(dial);
    }

    placeUnit(new LFOWaveSelectWidget(PS::Tone, TONE_TONE_LFO_VIB_WAVE, this), ui->lfoVibWave);
    placeUnit(new LFOWaveSelectWidget(PS::Tone, TONE_TONE_LFO_LFO_WAVE, this), ui->lfoAmpWave);
    ui->lfoVibWave->setContentsMargins(0, 0, 0, 0);
    ui->lfoAmpWave->setContentsMargins(0, 0, 0, 0);

    bindParts(kCommonBindings);
    ui->panPosition->setTitle(QStringLiteral("Pan Position"));
    ui->keyOffVelocityMode->setMinimumWidth(90);
    // Bound but hidden on the plain tone page; toneBaseSetupForLayerTone() shows it again.
    ui->keyOffVelocityModeGroup->hide();

    // Binds each dial to the step it displays. That step has to be the first one getBlockSeqList()
    // gives for the dial's name, or the dial would show a step other than those it writes.
    for (const PartsBinding &row : kEnvelopeBindings)
        toneEnvsetupParts(findChild<EditorPartsDial2 *>(QLatin1String(row.objectName)), row.psId, row.block.at(0));

    bindParts(kPortamentoBindings);

    m_dsp = new ToneDspEditorWidgetForPublish;
    placeUnit(m_dsp, ui->dspEditorWidgetForPublish);

    // After the envelope dials: the graphs ask for their data at once.
    placeUnit(new TonePitchEnvGraphWidgetSub(this), ui->pitchEnvelopeGraph);
    placeUnit(new ToneFilterEnvGraphWidgetSub(this), ui->filterEnvelopeGraph);
    placeUnit(new ToneAmpEnvGraphWidgetSub(this), ui->ampEnvelopeGraph);

    // The DSP block turns dynamic panning on or off with its algorithm.
    connect(psData(), qOverload<PS::Category, uint, const dman::sysex::BlockNumber &, uint>(&data::PsDataContainer::changed),
            this, [this](PS::Category, uint id, const dman::sysex::BlockNumber &, uint) {
                // Other parameters are let through without a reload; for this one the key finds
                // the control to refresh.
                if (id == TONE_TONE_DYNAMIC_PANNING)
                    reloadSpecificWidget(psData()->getKey(id, {}, 0));
            });

    ui->scrollArea->updateEventFilters();
    ui->portamentoWidget->setContentsMargins(3, 3, 3, 3);
    identifyTabs();

    // Decided once, by the model connected at start-up.
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard;
    // With no model known the portamento controls stay visible.
    if (model && !model->existTonePortamento())
        ui->portamentoWidget->hide();
}

// Gives the tab widget an ID per zone and each tab a title for its detached window. The ID counts
// zones from 0, the title from 1. The first tab's text is replaced by a single space, so for zone
// 0 it becomes "Tone Z1 Tab", while a tab labelled " DSP " becomes "Tone Z1 DSP Tab"; the spaces
// round the name come from the label itself. Without a set, zone 0 is assumed.
void ToneEditorWidgetForPublish::identifyTabs()
{
    QTabWidget *tabs = ui->tabWidget;
    const int zone = psData() ? psData()->m_areaNumber : 0;
    tabs->setProperty("ID", QStringLiteral("ToneEdit%1").arg(zone));
    for (int i = 0; i < tabs->count(); ++i) {
        const QString name = i == 0 ? QStringLiteral(" ") : tabs->tabText(i);
        gui::setDetachedWindowTitle(tabs, tabPage(tabs, i), QStringLiteral("Tone Z%1%2Tab").arg(zone + 1).arg(name));
    }
}

// The reload marks the data as shown by the editor. It is no edit: it is
// neither sent nor announced, so the tab does not show the data as edited.
void ToneEditorWidgetForPublish::reload()
{
    PublishedEditorPage::reload();
    if (!psData())
        return;
    // Counted up and down rather than switched, so that a block already set by a caller outlasts
    // this one. The two steps have to stay paired round setData().
    ++psData()->m_signalBlockCounter;
    psData()->setData(QStringLiteral("1"), TONE_TONE_CHANGED, {}, 0, false);
    --psData()->m_signalBlockCounter;
}

// Assigns the item lists for both wave parameters, with the same call that each
// LFOWaveSelectWidget makes for its own one.
void ToneEditorWidgetForPublish::reloadListItems_Substance()
{
    data::PsItemStringTable::s_instance.assignLfoWaveList({PS::Tone, TONE_TONE_LFO_VIB_WAVE});
    data::PsItemStringTable::s_instance.assignLfoWaveList({PS::Tone, TONE_TONE_LFO_LFO_WAVE});
}

// After the base class has handled the link, carries a changed chorus, reverb or delay send of
// this zone from the Patch set into the tone's copy. The first block number of the Patch key is
// the zone: with m_areaNumber 1, a reverb send in block {1} is copied and one in block {0} is
// ignored. Links from sets of another category end at the first check.
void ToneEditorWidgetForPublish::setPsDataByLink(data::PsDataContainer *source, QString key)
{
    PublishedEditorPage::setPsDataByLink(source, key);
    if (!source || !psData() || source->category() != PS::Patch)
        return;
    unsigned int id = 0;
    QVector<unsigned short> block;
    unsigned int index = 0;
    // The empty test has to precede first(), which needs at least one element.
    if (!source->extractPsInfoFromKey(key, id, block, index) || block.isEmpty()
        || block.first() != psData()->m_areaNumber)
        return;
    for (const SendMirror &send : kSendMirrors) {
        if (send.patchId != id)
            continue;
        // The Patch key does not fit the Tone set, so the value is read under the source's key and
        // written under one made from the tone's parameter. The reload then brings the control in
        // line, since the edit was not made on it.
        const QString toneKey = psData()->getKey(send.toneId, {}, 0);
        psData()->setData(source->getDataAsPsValue(key), toneKey);
        reloadSpecificWidget(toneKey);
        return;
    }
}

QWidget *ToneEditorWidgetForPublish::commonBase() const
{
    return ui->toneBase;
}

// Hands out the holder, not m_dsp, so that the DSP unit moves along with the widget when another
// page takes it over.
QWidget *ToneEditorWidgetForPublish::dspEditorWidget() const
{
    return ui->dspEditorWidgetForPublish;
}

// May already be hidden, when the connected model has no tone portamento.
QWidget *ToneEditorWidgetForPublish::portamentoWidget() const
{
    return ui->portamentoWidget;
}

// Rearranges the common strip for the layer-tone page. To be called after initialize(), which
// hides the key-off group and sets the margins and minimum width replaced here.
void ToneEditorWidgetForPublish::toneBaseSetupForLayerTone()
{
    ui->portamentoWidget->setContentsMargins(0, 0, 0, 0);
    ui->keyOffVelocityModeGroup->show();
    ui->keyOffVelocityMode->setMinimumWidth(100);
    // Adding the widget to this layout takes it out of its former place in the tone page.
    ui->keyOffVelocityModeGroup->layout()->addWidget(ui->stretchTuningWidget);
    ui->toneBase->setFixedHeight(105);
    ui->portamentoWidget->setMaximumHeight(90);
}

// Replaces the zone's ID on the tab widget. It has to come after initialize(), because
// identifyTabs() would write the zone's ID over it.
void ToneEditorWidgetForPublish::setDummyTabWidgetId()
{
    ui->tabWidget->setProperty("ID", QStringLiteral("Dummy"));
}

// The binding tables above hold no timbre number, so there is no control to reload, here or in the
// key-off counterpart.
void ToneEditorWidgetForPublish::reloadKeyOnTimbreNumberWidget(QString) {}

void ToneEditorWidgetForPublish::reloadKeyOffTimbreNumberWidget(QString) {}

void ToneEditorWidgetForPublish::setDetachedWindowVisibles(bool visible)
{
    // The gui:: is needed: without it the name would find this member function, which takes just
    // the flag.
    gui::setDetachedWindowVisibles(ui->tabWidget, visible);
    PublishedEditorPage::setDetachedWindowVisibles(visible);
}

void ToneEditorWidgetForPublish::resetWidgetTabPosition()
{
    ui->tabWidget->setCurrentIndex(0);
}

// ---------------------------------------------------------------- envelope knobs

void ToneEditorWidgetForPublish::toneEnvsetupParts(EditorPartsDial2 *dial, uint psId, uint step)
{
    if (!setupParts(dial, psId, {quint16(step)}, 0))
        return;
    // Level and time dials alike run from -64 to 63 round a centre of 0 instead of over the stored
    // numbers; writeEnvelopeDial() and reloadWidget() convert. The range comes after setupParts()
    // so that this one stands.
    dial->setRange(-64, 63);
    dial->setDefaultValue(0);
    dial->setDisplayOffset(0);
    dial->updateMoveRange();
    // Called directly, because a slider whose value stays the same under the new range emits no
    // valueChanged().
    dial->onDialValueChanged(dial->value());
}

// Gives the storage steps a dial writes, worked out from its object name, case included.
// "filterDecayTime" gives 2, 3 and 4, "ampReleaseTime" gives 5 and 6, and "pitchReleaseLevel"
// gives 2. Pitch has to be tested first, as its Release is step 2 and not 5 and 6. A name with no
// known stage gives an empty list, and then nothing is written.
QList<int> ToneEditorWidgetForPublish::getBlockSeqList(const QString &objectName)
{
    const auto has = [&objectName](const char *part) { return objectName.contains(QLatin1String(part)); };
    if (has("pitch")) {
        if (has("Init"))
            return {0};
        if (has("Attack"))
            return {1};
        if (has("Release"))
            return {2};
        return {};
    }
    if (has("Init"))
        return {0};
    if (has("Attack"))
        return {1};
    if (has("Decay"))
        return {2, 3, 4};
    if (has("Release"))
        return {5, 6};
    return {};
}

// Sends an edit to the writer for its kind of control; whatever is neither an envelope dial nor a
// halved one, or no control at all, goes to the base class. The halved writer reads the slider
// itself and so is not given the text.
void ToneEditorWidgetForPublish::setPsDataValueFromParts(QWidget *widget, QString value)
{
    EditorPartsMixin *control = partsOf(widget);
    if (control && m_envelopeDials.contains(control))
        writeEnvelopeDial(control, value);
    else if (control && m_halvedDials.contains(control))
        writeHalvedDial(control);
    else
        PublishedEditorPage::setPsDataValueFromParts(widget, value);
}

// The other steps a dial stands for keep their values: the keyboard takes
// the one step it is sent, and so does the set. A value already at its
// default is left as it is, unsent.
void ToneEditorWidgetForPublish::partsToDefault(EditorPartsMixin *control)
{
    data::PsDataContainer *set = psData();
    data::PsDataSpecifier spec;
    // Everything but an envelope dial with a readable key takes the base class's way, halved dials
    // included.
    if (!set || !m_envelopeDials.contains(control) || !set->extractPsInfoFromKey(control->makePsDataKey(set), spec)) {
        PublishedEditorPage::partsToDefault(control);
        return;
    }
    const QString key = control->makePsDataKey(set);
    // Runs for each set the edit reaches and compares with that set's own default. A set of
    // another category is passed over. Only the step in the key is written: resetting
    // filterDecayTime changes step 2 and leaves 3 and 4.
    editEachReached([&](data::PsDataContainer *each, bool send) {
        const QString def = each->defaultPsString(key);
        if (each->category() == set->category() && each->getData(key) != def)
            each->setData(def, spec.id, spec.block, spec.index, send);
    });
    // The loop changed the data and not the dial, so the dial is loaded again.
    reloadSpecificWidget(control);
}

// The dial writes every step it stands for. The edit's undo step holds each
// of them with its old value, a drag's from where the drag began.
void ToneEditorWidgetForPublish::writeEnvelopeDial(EditorPartsMixin *dial, const QString &value)
{
    const QString name = dial->asWidget()->objectName();
    bool ok = false;
    // Text that is no number counts as the centre position, 0.
    int position = value.toInt(&ok);
    if (!ok)
        position = 0;
    const QString stored = QString::number(isLevelDial(name) ? envelopeLevelToStored(position)
                                                             : envelopeTimeToRate(position));
    const unsigned int id = dial->psId();
    // One stored number goes to each step in turn, and each is sent: turning filterDecayTime puts
    // the same rate into steps 2, 3 and 4.
    for (int step : getBlockSeqList(name))
        psData()->setData(stored, id, {quint16(step)}, 0, true);
}

// The dial runs 0 to 127 over the parameter's 0 to 255; its top position
// stands for the parameter's maximum, not for 254.
void ToneEditorWidgetForPublish::writeHalvedDial(EditorPartsMixin *dial)
{
    // The cast relies on m_halvedDials holding nothing but dials, as initialize() fills it.
    const auto *slider = static_cast<QAbstractSlider *>(dial->asWidget());
    const quint32 maximum = PS::PsUtility::categoryInfo(PS::Tone).attrib(dial->psId()).maximum;
    // With a maximum of 255, position 100 stores 200 and 126 stores 252, but 127 stores 255, since
    // doubling alone could never reach it.
    const quint32 stored = slider->value() == slider->maximum() ? maximum : quint32(2 * slider->value());
    dial->setValueToPsData(psData(), QString::number(stored));
}

// The way back from the two writers, so its conversions have to stay the reverse of theirs. An
// envelope dial shows the one step it is bound to, even where the other steps it writes hold
// different values.
void ToneEditorWidgetForPublish::reloadWidget(EditorPartsMixin *control)
{
    if (m_envelopeDials.contains(control)) {
        const QString name = control->asWidget()->objectName();
        const int stored = psData()->getData(control->psId(), control->getPsBlock(), 0).toInt();
        const int position = isLevelDial(name) ? envelopeStoredToLevel(stored) : EnvelopeRateToTime4ToneEdit(stored);
        control->setValueFromString(QString::number(position));
    } else if (m_halvedDials.contains(control)) {
        // Halving drops the lowest bit: 255 shows as 127, and both 200 and 201 show as 100.
        // Showing 201 this way does not by itself round the stored value.
        control->setValueFromString(QString::number(psData()->getDataAsPsValue(control->makePsDataKey(psData())) >> 1));
    } else {
        PublishedEditorPage::reloadWidget(control);
    }
}

// Gives one graph point's level or time on a scale where 64 is the middle. The step counts the
// points of the graph, not storage steps: filter point 3 reads step 5. An unknown envelope gives
// 0.
int ToneEditorWidgetForPublish::getEnvelopeData(int step, unsigned int envelope, bool level)
{
    const EnvelopePoint *points = nullptr;
    int count = 0;
    switch (envelope) {
    case PitchEnvelope:
        points = kPitchPoints;
        count = int(std::size(kPitchPoints));
        break;
    case FilterEnvelope:
        points = kFilterPoints;
        count = int(std::size(kFilterPoints));
        break;
    case AmpEnvelope:
        points = kAmpPoints;
        count = int(std::size(kAmpPoints));
        break;
    default:
        return 0;
    }
    // Tested before the set, so that an index beyond the last point gives -1 even while the page
    // has no set; a valid index without a set gives 0.
    if (step < 0 || step >= count)
        return -1;
    if (!psData())
        return 0;
    const EnvelopePoint &point = points[step];
    if (level) {
        if (point.levelStep == kNeutral)
            return 64;
        // Stored levels run to twice the graph's scale: 128 becomes 64, the same height as the
        // neutral level, and 255 becomes 127.
        return int(psData()->getDataAsPsValue(point.levelId, {quint16(point.levelStep)}, 0) / 2);
    }
    if (point.rateStep == kNeutral)
        return 0;
    // The conversion gives the dial's position, from -64 to 63, and adding 64 moves it to 0 to
    // 127; a time dial at its centre is drawn as 64.
    return EnvelopeRateToTime4ToneEdit(int(psData()->getDataAsPsValue(point.rateId, {quint16(point.rateStep)}, 0))) + 64;
}

} // namespace gui
} // namespace ted
} // namespace kov
