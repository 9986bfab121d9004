/*
 * Builds the page that edits one Piano set. Its own table binds just the LFO controls; everything
 * that belongs to a layer is left to two PianoLayerWidget units, which in turn create their own
 * split units. The texts for the split numbers, pan tables and waves are registered here under the
 * Piano category in the shared string table.
 */
#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/PianoLayerWidget.h"
#include "toneeditor/gui/framework/GrabbableScrollArea.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include "ui_PianoEditorWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Piano;

// The strings are object names in the form and must match it. Rows named lfoAmp and lfoFilter both
// belong to the second LFO, whose single rate is bound to lfoAmpRate.
constexpr PartsBinding kLfoBindings[] = {
    {"lfoVibRate", Id::PIANO_LFO_VIB_RATE},
    {"lfoVibAutoDelay", Id::PIANO_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", Id::PIANO_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", Id::PIANO_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", Id::PIANO_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", Id::PIANO_LFO_VIB_AFTER_DEPTH},
    {"lfoAmpRate", Id::PIANO_LFO_LFO_RATE},
    {"lfoFilterAutoDelay", Id::PIANO_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", Id::PIANO_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", Id::PIANO_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", Id::PIANO_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", Id::PIANO_LFO_LFO_FIL_AFTER_DEPTH},
    {"lfoAmpAutoDelay", Id::PIANO_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", Id::PIANO_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", Id::PIANO_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", Id::PIANO_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", Id::PIANO_LFO_LFO_AMP_AFTER_DEPTH},
};

constexpr int kLayers = 2;

} // namespace

PianoEditorWidget::PianoEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PianoEditorWidget>())
{
    ui->setupUi(this);
}

PianoEditorWidget::~PianoEditorWidget() = default;

void PianoEditorWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    table.assignLfoWaveList(qMakePair(PS::Piano, Id::PIANO_LFO_VIB_WAVE));
    table.assignLfoWaveList(qMakePair(PS::Piano, Id::PIANO_LFO_LFO_WAVE));
    table.assignTableList(qMakePair(PS::Piano, Id::PIANO_PIANO_LAYER_PAN_KEYSCALING_TBL));
    table.assignPsList(qMakePair(PS::Piano, Id::PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_NUMBER), PS::Split);
}

// Expects to run once, as each call creates two more layers and appends them to m_layers.
void PianoEditorWidget::initialize()
{
    bindParts(kLfoBindings);
    auto *layers = new QVBoxLayout;
    for (int layer = 0; layer < kLayers; ++layer) {
        // The layer number becomes the first element of the block that the unit's controls edit.
        auto *unit = new PianoLayerWidget(layer, this);
        initializeSubUnit(unit);
        layers->addWidget(unit);
        m_layers.append(unit);
    }
    // The panel takes ownership of the units through the layout, and m_layers keeps plain pointers
    // to them.
    ui->layerPanel->setLayout(layers);

    const struct {
        QWidget *holder;
        unsigned int id;
    } waves[] = {{ui->lfoVibWave, Id::PIANO_LFO_VIB_WAVE}, {ui->lfoAmpWave, Id::PIANO_LFO_LFO_WAVE}};
    for (const auto &w : waves) {
        auto *selector = new LFOWaveSelectWidget(PS::Piano, int(w.id), this);
        initializeSubUnit(selector);
        auto *layout = new QHBoxLayout(w.holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(selector);
    }
    // Comes last, when the layers and selectors created above are already in place.
    ui->scrollArea->updateEventFilters();
}

} // namespace gui
} // namespace ted
} // namespace kov
