/*
 * Builds the page that edits one Melody set. The plain controls are tied to their ids by a table,
 * while the splits and the two wave pictures are separate units that initialize creates,
 * initialises and places into holders from the form. The list texts for the whole page, including
 * those for the split units' set numbers, are registered under the Melody category in a shared
 * string table.
 */
#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/instrument/MelodySplitUnitWidget.h"
#include "toneeditor/gui/framework/EditorPartsCheckBox.h"
#include "toneeditor/gui/framework/EditorPartsComboBox.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/pages/tone/LFOWaveSelectWidget.h"

#include "ui_MelodyEditorWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
namespace Id = dman::sysex::PS::Id::Melody;

// Each row pairs a control's object name in the form with the id it edits, so renaming a control
// means changing its row. The wave ids and the split ids are missing here because the selectors
// and split units handle them.
constexpr PartsBinding kMelodyBindings[] = {
    {"redamper", Id::MELODY_REDAMPER_ENABLE},
    {"dcoNumber", Id::MELODY_DCO_NUMBER},
    {"panKsTable", Id::MELODY_PAN_KEYSCALING_TBL},
    {"volume", Id::MELODY_VOLUME},
    {"lfoVibRate", Id::MELODY_LFO_VIB_RATE},
    {"lfoVibAutoDelay", Id::MELODY_LFO_VIB_AUTO_DELAY},
    {"lfoVibAutoRise", Id::MELODY_LFO_VIB_AUTO_RISE},
    {"lfoVibAutoDepth", Id::MELODY_LFO_VIB_AUTO_DEPTH},
    {"lfoVibModDepth", Id::MELODY_LFO_VIB_MOD_DEPTH},
    {"lfoVibAfterDepth", Id::MELODY_LFO_VIB_AFTER_DEPTH},
    {"lfoAmpRate", Id::MELODY_LFO_LFO_RATE},
    {"lfoFilterAutoDelay", Id::MELODY_LFO_LFO_FIL_AUTO_DELAY},
    {"lfoFilterAutoRise", Id::MELODY_LFO_LFO_FIL_AUTO_RISE},
    {"lfoFilterAutoDepth", Id::MELODY_LFO_LFO_FIL_AUTO_DEPTH},
    {"lfoFilterModDepth", Id::MELODY_LFO_LFO_FIL_MOD_DEPTH},
    {"lfoFilterAfterDepth", Id::MELODY_LFO_LFO_FIL_AFTER_DEPTH},
    {"lfoAmpAutoDelay", Id::MELODY_LFO_LFO_AMP_AUTO_DELAY},
    {"lfoAmpAutoRise", Id::MELODY_LFO_LFO_AMP_AUTO_RISE},
    {"lfoAmpAutoDepth", Id::MELODY_LFO_LFO_AMP_AUTO_DEPTH},
    {"lfoAmpModDepth", Id::MELODY_LFO_LFO_AMP_MOD_DEPTH},
    {"lfoAmpAfterDepth", Id::MELODY_LFO_LFO_AMP_AFTER_DEPTH},
};

constexpr int kSplits = 8;

} // namespace

MelodyEditorWidget::MelodyEditorWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::MelodyEditorWidget>())
{
    ui->setupUi(this);
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
MelodyEditorWidget::~MelodyEditorWidget() = default;

void MelodyEditorWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    table.assignPsList(qMakePair(PS::Melody, Id::MELODY_MELODY_SPLITS_NUMBER), PS::Split);
    table.assignTableList(qMakePair(PS::Melody, Id::MELODY_PAN_KEYSCALING_TBL));
    table.assignLfoWaveList(qMakePair(PS::Melody, Id::MELODY_LFO_VIB_WAVE));
    table.assignLfoWaveList(qMakePair(PS::Melody, Id::MELODY_LFO_LFO_WAVE));
    // The program-wide table names the two DCOs for the Setup set only;
    // the Melody set numbers them the same way.
    table.assign(qMakePair(PS::Melody, Id::MELODY_DCO_NUMBER), {QStringLiteral("1"), QStringLiteral("2")}, {0, 1});
}

// Meant to run once per page, since each call appends eight more units to m_splits.
void MelodyEditorWidget::initialize()
{
    bindParts(kMelodyBindings);
    auto *splits = new QVBoxLayout;
    for (int index = 0; index < kSplits; ++index) {
        auto *unit = new MelodySplitUnitWidget(index, this);
        initializeSubUnit(unit);
        splits->addWidget(unit);
        m_splits.append(unit);
    }
    // The layout moves the units under the group box, which then owns them; m_splits holds plain
    // pointers for lookup.
    ui->splitGroupBox->setLayout(splits);
    ui->splitGroupBox->setContentsMargins(0, 0, 0, 0);

    const struct {
        QWidget *holder;
        unsigned int id;
    } waves[] = {{ui->lfoVibWave, Id::MELODY_LFO_VIB_WAVE}, {ui->lfoAmpWave, Id::MELODY_LFO_LFO_WAVE}};
    for (const auto &w : waves) {
        auto *selector = new LFOWaveSelectWidget(PS::Melody, int(w.id), this);
        initializeSubUnit(selector);
        // Constructing the layout with the holder installs it there, and the zero margins let the
        // selector fill the holder.
        auto *layout = new QHBoxLayout(w.holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(selector);
    }

    addCopyPasteMenuItem(this, QStringLiteral("All Melody"), QStringLiteral(".+"));
    // The lookahead leaves out the LFO names: "|MELODY_VOLUME" matches, "|MELODY_LFO_VIB_RATE"
    // does not.
    addCopyPasteMenuItem(ui->basicGroupBox, QStringLiteral("Basic"), QStringLiteral("^\\|MELODY_(?!LFO).+"));
    addCopyPasteMenuItem(ui->lfoGroupBox, QStringLiteral("LFO"), QStringLiteral("^\\|MELODY_LFO_"));
    addCopyPasteMenuItem(ui->lfoVibGroupBox, QStringLiteral("Vib"), QStringLiteral("^\\|MELODY_LFO_VIB_"));
    addCopyPasteMenuItem(ui->lfoAmpGroupBox, QStringLiteral("Amp"), QStringLiteral("^\\|MELODY_LFO_LFO_"));
    // Without the leading ^ this also matches names that have text before the bar, unlike the four
    // patterns above it.
    addCopyPasteMenuItem(ui->splitGroupBox, QStringLiteral("All Split"), QStringLiteral("\\|MELODY_MELODY_SPLITS_"));
}

} // namespace gui
} // namespace ted
} // namespace kov
