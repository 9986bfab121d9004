/*
 * Edits the resonator settings: common values, resonance values held per key and four blocks of
 * damper noise. The ten resonance faders show one key at a time, and choosing a key in the list
 * moves them to its block. Edits arrive in setPsDataValueFromParts(), where two check boxes decide
 * whether a value goes to its own address or is repeated over the four noise blocks or over the
 * keys. A flag held during a key change keeps the values shown then from being repeated as if they
 * were edits.
 */
#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_ResonatorEditorWidget.h"

#include <algorithm>
#include <iterator>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::Resonator;

// Keys are numbered 0 to 87; the position in the key list is used directly as the key's block
// number.
constexpr int kKeys = 88;

// Bound in this order: the top settings, the resonance faders on key 0,
// then the four damper-noise blocks.
constexpr PartsBinding kTopBindings[] = {
    {"Enable", RESONATOR_ENABLE},
    {"DamperAtkRate", RESONATOR_DAMPER_ENV_ATK_RATE},
    {"Volume", RESONATOR_TOTAL_VOLUME},
    {"ResoAtkRate", RESONATOR_RESO_ENV_ATK_RATE},
    {"ResoToneNum", RESONATOR_RESO_TONE_NUMBER},
    {"TouchTbl", RESONATOR_DAMPER_NOISE_TOUCH_TBL},
    {"KeyscalingTbl", RESONATOR_DAMPER_NOISE_KEYSCALING_TBL},
};

// The block {0} is just the starting point: changeResonatorBlock() replaces this one element with
// the chosen key.
constexpr PartsBinding kResoBindings[] = {
    {"DR_HPFCutoff", RESONATOR_DAMPERRESO_HPF_CUTOFF, {0}},
    {"DR_CF_Read", RESONATOR_DAMPERRESO_COMBFILTER_READ, {0}},
    {"DR_CF_Write", RESONATOR_DAMPERRESO_COMBFILTER_WRITE, {0}},
    {"DR_CF_Feedback", RESONATOR_DAMPERRESO_COMBFILTER_FEEDBACK, {0}},
    {"DR_DE_LevelOffset", RESONATOR_DAMPERRESO_DAMPERENV_LEVEL_OFFSET, {0}},
    {"DR_DE_DecayRate", RESONATOR_DAMPERRESO_DAMPERENV_DECAY_RATE, {0}},
    {"DR_DE_ReleaseRate", RESONATOR_DAMPERRESO_DAMPERENV_RELEASE_RATE, {0}},
    {"DR_RE_LevelOffset", RESONATOR_DAMPERRESO_RESOENV_LEVEL_OFFSET, {0}},
    {"DR_RE_DecayRate", RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE, {0}},
    {"DR_RE_ReleaseRate", RESONATOR_DAMPERRESO_RESOENV_RELEASE_RATE, {0}},
};

// The table also defines which faders belong together: rows with the same parameter id are the
// same setting in blocks 0 to 3, and writeToNoiseBlocks() finds them that way. The digit in the
// name agrees with the block.
constexpr PartsBinding kNoiseBindings[] = {
    {"DN_HPFCutoff0", RESONATOR_DAMPERNOISE_HPF_CUTOFF, {0}},
    {"DN_DE_LevelOffset0", RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET, {0}},
    {"DN_DE_DecayRate0", RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE, {0}},
    {"DN_DE_ReleaseRate0", RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE, {0}},
    {"DN_HPFCutoff1", RESONATOR_DAMPERNOISE_HPF_CUTOFF, {1}},
    {"DN_DE_LevelOffset1", RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET, {1}},
    {"DN_DE_DecayRate1", RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE, {1}},
    {"DN_DE_ReleaseRate1", RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE, {1}},
    {"DN_HPFCutoff2", RESONATOR_DAMPERNOISE_HPF_CUTOFF, {2}},
    {"DN_DE_LevelOffset2", RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET, {2}},
    {"DN_DE_DecayRate2", RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE, {2}},
    {"DN_DE_ReleaseRate2", RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE, {2}},
    {"DN_HPFCutoff3", RESONATOR_DAMPERNOISE_HPF_CUTOFF, {3}},
    {"DN_DE_LevelOffset3", RESONATOR_DAMPERNOISE_DAMPERENV_LEVEL_OFFSET, {3}},
    {"DN_DE_DecayRate3", RESONATOR_DAMPERNOISE_DAMPERENV_DECAY_RATE, {3}},
    {"DN_DE_ReleaseRate3", RESONATOR_DAMPERNOISE_DAMPERENV_RELEASE_RATE, {3}},
};

// The resonance parameters "Sync All" repeats over the keys: all but the
// comb filter's.
constexpr unsigned int kSyncedResoIds[] = {
    RESONATOR_DAMPERRESO_HPF_CUTOFF,
    RESONATOR_DAMPERRESO_DAMPERENV_LEVEL_OFFSET,
    RESONATOR_DAMPERRESO_DAMPERENV_DECAY_RATE,
    RESONATOR_DAMPERRESO_DAMPERENV_RELEASE_RATE,
    RESONATOR_DAMPERRESO_RESOENV_LEVEL_OFFSET,
    RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE,
    RESONATOR_DAMPERRESO_RESOENV_RELEASE_RATE,
};

// A check box's state as a switch: unchecked off, checked on, else as it was.
void applyCheckState(int state, bool &flag)
{
    if (state == Qt::Unchecked)
        flag = false;
    else if (state == Qt::Checked)
        flag = true;
}

} // namespace

ResonatorEditorWidget::ResonatorEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::ResonatorEditorWidget>())
{
    ui->setupUi(this);
    // Connected before initialize() fills the list, because the selection made by the first entry
    // has to reach the slot.
    connect(ui->DR_AssignKeySelect, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ResonatorEditorWidget::changeResonatorBlock);
    connect(ui->DamperNoiseSync, &QCheckBox::stateChanged, this, &ResonatorEditorWidget::ChangeSyncNoise);
    // stateChanged reports changes only, so the state the form starts with is read once by hand.
    m_syncNoise = ui->DamperNoiseSync->isChecked();
    connect(ui->DamperResoSync, &QCheckBox::stateChanged, this, &ResonatorEditorWidget::ChangeSyncReso);
    m_syncReso = ui->DamperResoSync->isChecked();
}

ResonatorEditorWidget::~ResonatorEditorWidget() = default;

EditorWidgetBase::Category ResonatorEditorWidget::category() const
{
    return PS::Resonator;
}

// The faders have to be bound before the key list is filled: filling it calls
// changeResonatorBlock(), which skips faders that are not bound.
void ResonatorEditorWidget::initialize()
{
    bindParts(kTopBindings);
    bindParts(kResoBindings);
    bindParts(kNoiseBindings);
    // The first name selects key 0, which binds the resonance faders to it.
    ui->DR_AssignKeySelect->addItems(data::MidiNoteName88::get());
}

// Writes an edited value to the set. With noise sync on, a noise fader is handled entirely by
// writeToNoiseBlocks(), its own block included; in the other cases the value goes to the widget's
// own address first, and a synced resonance value is then repeated over the keys.
void ResonatorEditorWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    EditorPartsMixin *control = partsOf(widget);
    if (!control || !m_syncNoise || !writeToNoiseBlocks(control, value))
        m_psData->setData(getPsKeyFromParts(widget), value);
    // Repeating is for user edits. While the key is being changed the faders announce the values
    // of the new key, and without the flag those would overwrite all 88 keys. The block must
    // consist of the key alone, since writeToResoBlocks() builds its addresses that way.
    if (control && m_syncReso && !m_changingBlock
        && std::find(std::begin(kSyncedResoIds), std::end(kSyncedResoIds), control->psId()) != std::end(kSyncedResoIds)
        && control->getPsBlock().size() == 1)
        writeToResoBlocks(control, value);
}

// Returns false, with nothing written, when the control is not a noise fader, which tells the
// caller to write the value itself. For DN_DE_DecayRate2 the matching rows are DN_DE_DecayRate0 to
// DN_DE_DecayRate3, so blocks 0 to 3 get the value.
bool ResonatorEditorWidget::writeToNoiseBlocks(EditorPartsMixin *control, const QString &value)
{
    const QString name = control->asWidget()->objectName();
    const auto own = std::find_if(std::begin(kNoiseBindings), std::end(kNoiseBindings),
                                  [&](const PartsBinding &row) { return name == QLatin1String(row.objectName); });
    if (own == std::end(kNoiseBindings))
        return false;
    for (const PartsBinding &row : kNoiseBindings) {
        if (row.psId != own->psId)
            continue;
        EditorPartsMixin *fader = findParts(QLatin1String(row.objectName));
        // The address comes from the sibling fader's own binding, so the same value lands in a
        // different block on each pass.
        m_psData->setData(getPsKeyFromParts(fader->asWidget()), value);
        reload();
    }
    return true;
}

// The fader stays bound to the selected key: the other keys are written
// through their keys alone.
void ResonatorEditorWidget::writeToResoBlocks(EditorPartsMixin *control, const QString &value)
{
    const unsigned int id = control->psId();
    const unsigned int index = control->psIndex();
    // Runs over keys 0 to 87 including the selected one, which the caller has already written with
    // the same value.
    for (unsigned short key = 0; key < kKeys; ++key)
        m_psData->setData(m_psData->getKey(id, {key}, index), value);
}

void ResonatorEditorWidget::changeResonatorBlock(int key)
{
    // A combo box reports -1 when nothing is selected; the faders then stay on the key they had.
    if (key < 0)
        return;
    // The order in which the faders write their shown values back.
    static const char *const kOrder[] = {
        "DR_HPFCutoff",    "DR_CF_Feedback",    "DR_CF_Read",        "DR_CF_Write",     "DR_DE_LevelOffset",
        "DR_DE_DecayRate", "DR_DE_ReleaseRate", "DR_RE_LevelOffset", "DR_RE_DecayRate", "DR_RE_ReleaseRate",
    };
    // Each fader's value goes back to its new block and to the keyboard,
    // unchanged: a write of the set shown alone, which the sets of further
    // selected rows, holding values of their own, never take.
    const data::PsDataContainer::LinksHeld shownSetOnly;
    // Set for the whole loop, as each reload below can come back through
    // setPsDataValueFromParts(). With sync on, going to a key whose decay rate is 12 would
    // otherwise set 12 on every key.
    m_changingBlock = true;
    // The list names the same ten faders as kResoBindings. A resonance fader added there has to be
    // added here too, or it would stay on key 0 when another key is chosen.
    for (const char *name : kOrder) {
        EditorPartsMixin *fader = findParts(QLatin1String(name));
        if (!fader || !fader->isBound())
            continue;
        QVector<unsigned short> block = fader->getPsBlock();
        block[0] = static_cast<unsigned short>(key);
        fader->setPsBlock(block);
        // Comes after the new block is set: reloaded earlier, the fader would still show the value
        // of the previous key.
        reloadWidget(fader);
    }
    m_changingBlock = false;
}

// Only changes how later edits are written: switching the sync on does not level out blocks that
// already differ.
void ResonatorEditorWidget::ChangeSyncNoise(int state)
{
    applyCheckState(state, m_syncNoise);
}

// As with the noise sync, the keys keep their values until the next edit of a synced fader.
void ResonatorEditorWidget::ChangeSyncReso(int state)
{
    applyCheckState(state, m_syncReso);
}

} // namespace gui
} // namespace ted
} // namespace kov
