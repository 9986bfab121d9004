/*
 * Builds the page of an LMMelody set. The constructor only sets up the form; initialize binds the
 * set-wide controls, creates the split units, places the wave selectors and adds the copy and
 * paste menus, so the page has no splits before it has run. reloadListItems_Substance supplies the
 * choices of the list parameters through the item table shared by the program.
 */
#include "toneeditor/gui/developer/voice/LMMelodyEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/voice/LMMelodySplitUnitWidget.h"
#include "toneeditor/gui/developer/voice/WaveSelectors.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_LMMelodyEditorWidget.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LMMelody;

constexpr int kSplits = 8;

// Each row ties the object name of a control in the form to a parameter id, so renaming a control
// means changing its row too. The LFO_LFO ids have a single rate, bound to the "lfoAmpRate"
// control, but separate delay, rise and depths for filter and amp.
constexpr PartsBinding kBindings[] = {
    {"redamper", LMMELODY_REDAMPER_ENABLE},
    {"dcoNumber", LMMELODY_DCO_NUMBER},
    {"panKsTable", LMMELODY_PAN_KEYSCALING_TBL},
    {"volume", LMMELODY_VOLUME},
    {"lfoVibRate", LMMELODY_LFO_VIB_RATE},
    {"lfoVibAutoDelay", LMMELODY_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", LMMELODY_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", LMMELODY_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", LMMELODY_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", LMMELODY_LFO_VIB_AFTER_DEPTH},
    {"lfoAmpRate", LMMELODY_LFO_LFO_RATE},
    {"lfoFilterAutoDelay", LMMELODY_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", LMMELODY_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", LMMELODY_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", LMMELODY_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", LMMELODY_LFO_LFO_FIL_AFTER_DEPTH},
    {"lfoAmpAutoDelay", LMMELODY_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", LMMELODY_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", LMMELODY_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", LMMELODY_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", LMMELODY_LFO_LFO_AMP_AFTER_DEPTH},
};

// Read twice, once to fill the wave lists and once to place the selectors, so a new selector needs
// only a row here.
constexpr WaveSelectorPlace kWaveSelectors[] = {
    {LMMELODY_LFO_VIB_WAVE, "lfoVibWave"},
    {LMMELODY_LFO_LFO_WAVE, "lfoAmpWave"},
};

// The copy/paste scopes: a box of the page and the keys it stands for.
struct CopyScope {
    const char *widget; // null: the page itself
    const char *name;
    const char *pattern;
};
// Scopes overlap: "|LMMELODY_LFO_VIB_RATE" matches LFO and Vib, while Basic rejects it because LFO
// follows the prefix; "|LMMELODY_VOLUME" matches Basic. The patterns starting with ^ need the bar
// as the key's first character, whereas All Split also matches keys with text before the bar.
constexpr CopyScope kCopyScopes[] = {
    {nullptr, "All LMMelody", ".+"},
    {"basicGroupBox", "Basic", "^\\|LMMELODY_(?!LFO).+"},
    {"lfoGroupBox", "LFO", "^\\|LMMELODY_LFO_"},
    {"lfoVibGroupBox", "Vib", "^\\|LMMELODY_LFO_VIB_"},
    {"lfoAmpGroupBox", "Amp", "^\\|LMMELODY_LFO_LFO_"},
    {"splitGroupBox", "All Split", "\\|LMMELODY_MELODY_SPLITS_"},
};

} // namespace

LMMelodyEditorWidget::LMMelodyEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LMMelodyEditorWidget>())
{
    ui->setupUi(this);
}

LMMelodyEditorWidget::~LMMelodyEditorWidget() = default;

EditorWidgetBase::Category LMMelodyEditorWidget::category() const
{
    return PS::LMMelody;
}

void LMMelodyEditorWidget::reloadListItems_Substance()
{
    data::PsItemStringTable &lists = data::PsItemStringTable::s_instance;
    lists.assignTableList({PS::LMMelody, LMMELODY_PAN_KEYSCALING_TBL});
    for (const WaveSelectorPlace &selector : kWaveSelectors)
        lists.assignLfoWaveList({PS::LMMelody, selector.psId});
    // The item table names the DCO numbers of the Setup set only; this page
    // shows its own the same way, 1 and 2.
    lists.assign({PS::LMMelody, LMMELODY_DCO_NUMBER}, {QStringLiteral("1"), QStringLiteral("2")}, {0, 1});
}

void LMMelodyEditorWidget::initialize()
{
    // No block is given, as these parameters belong to the whole set; the split units bind their
    // own with a block.
    bindParts(kBindings);

    auto *splits = new QVBoxLayout;
    for (int i = 0; i < kSplits; ++i) {
        // The page is the unit's Qt parent and so deletes it; the layout only arranges it.
        auto *split = new LMMelodySplitUnitWidget(i, this);
        initializeSubUnit(split);
        splits->addWidget(split);
    }
    ui->splitWidget->setLayout(splits);
    ui->splitWidget->setContentsMargins(0, 0, 0, 0);

    placeWaveSelectors(this, kWaveSelectors);

    for (const CopyScope &scope : kCopyScopes) {
        // The search goes through all descendants, the split units included, so a box name used
        // here must not occur again inside them.
        QWidget *widget = scope.widget ? findChild<QWidget *>(QLatin1String(scope.widget)) : this;
        addCopyPasteMenuItem(widget, QLatin1String(scope.name), QLatin1String(scope.pattern));
    }
    // Runs last, when the split units and wave selectors are already on the page.
    ui->scrollArea->updateEventFilters();
}

} // namespace gui
} // namespace ted
} // namespace kov
