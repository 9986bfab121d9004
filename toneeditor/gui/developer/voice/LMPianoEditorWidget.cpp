/*
 * Builds the page of an LMPiano set from set-wide controls and a layer unit for each channel.
 * initialize binds the controls, creates the layers and places the wave selectors; the constructor
 * only sets up the form. The choices for waves, pan table, split numbers and tuning tables go into
 * the shared item table, where the layer units and the units below them find theirs under the same
 * ids.
 */
#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/voice/LMPianoLayerWidget.h"
#include "toneeditor/gui/developer/voice/WaveSelectors.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_LMPianoEditorWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LMPiano;

// Channels are numbered from 0, and the number is the first element of the block path below each
// layer, so the two layers use paths starting with 0 and 1.
constexpr int kChannels = 2;

// The control names must match the form's object names. As with the waves below, the LFO_LFO rate
// sits under an "lfoAmp" name although the same id group also holds the filter depths.
constexpr PartsBinding kBindings[] = {
    {"tuneTable1", LMPIANO_TUNE_TBL1},
    {"tuneTable2", LMPIANO_TUNE_TBL2},
    {"semitone", LMPIANO_PITCH_KEYCENT_PITCH_KEY},
    {"cent", LMPIANO_PITCH_KEYCENT_PITCH_CENT},
    {"lfoVibRate", LMPIANO_LFO_VIB_RATE},
    {"lfoVibAutoDelay", LMPIANO_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", LMPIANO_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", LMPIANO_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", LMPIANO_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", LMPIANO_LFO_VIB_AFTER_DEPTH},
    {"lfoAmpRate", LMPIANO_LFO_LFO_RATE},
    {"lfoFilterAutoDelay", LMPIANO_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", LMPIANO_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", LMPIANO_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", LMPIANO_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", LMPIANO_LFO_LFO_FIL_AFTER_DEPTH},
    {"lfoAmpAutoDelay", LMPIANO_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", LMPIANO_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", LMPIANO_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", LMPIANO_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", LMPIANO_LFO_LFO_AMP_AFTER_DEPTH},
};

// The ids here choose the lists to fill and the names choose where the selectors go; both uses
// read the same rows.
constexpr WaveSelectorPlace kWaveSelectors[] = {
    {LMPIANO_LFO_VIB_WAVE, "lfoVibWave"},
    {LMPIANO_LFO_LFO_WAVE, "lfoAmpWave"},
};

} // namespace

LMPianoEditorWidget::LMPianoEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LMPianoEditorWidget>())
{
    ui->setupUi(this);
}

LMPianoEditorWidget::~LMPianoEditorWidget() = default;

EditorWidgetBase::Category LMPianoEditorWidget::category() const
{
    return PS::LMPiano;
}

void LMPianoEditorWidget::reloadListItems_Substance()
{
    data::PsItemStringTable &lists = data::PsItemStringTable::s_instance;
    for (const WaveSelectorPlace &selector : kWaveSelectors)
        lists.assignLfoWaveList({PS::LMPiano, selector.psId});
    // The id has no channel in it, so a single list serves the pan table boxes of both layers.
    lists.assignTableList({PS::LMPiano, LMPIANO_PIANO_CHANNEL_PAN_KEYSCALING_TBL});
    // The split numbers of every split unit name the Split presets.
    lists.assignPsList({PS::LMPiano, LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_NUMBER}, PS::Split);
    // The two tuning tables are separate parameters, so each needs its own list even though both
    // offer stretch tunings.
    lists.assignStretchTuneList({PS::LMPiano, LMPIANO_TUNE_TBL1});
    lists.assignStretchTuneList({PS::LMPiano, LMPIANO_TUNE_TBL2});
}

void LMPianoEditorWidget::initialize()
{
    bindParts(kBindings);

    auto *layers = new QVBoxLayout;
    // Each layer is created, initialized and only then laid out; the page is its Qt parent and
    // deletes it.
    for (int channel = 0; channel < kChannels; ++channel) {
        auto *layer = new LMPianoLayerWidget(channel, this);
        initializeSubUnit(layer);
        layers->addWidget(layer);
    }
    ui->layerPanel->setLayout(layers);

    placeWaveSelectors(this, kWaveSelectors);
    // Left until the layers and wave selectors have been added to the page.
    ui->scrollArea->updateEventFilters();
}

} // namespace gui
} // namespace ted
} // namespace kov
