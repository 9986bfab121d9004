/*
 * Edits a single velocity split, found by the pair of melody split and velocity split indexes.
 * initialize binds the controls to that pair and passes the split number box's request for another
 * editor on as this unit's own signal, for the parent to handle. The choices come from the shared
 * item table, filled in reloadListItems_Substance.
 */
#include "toneeditor/gui/developer/voice/LMMelodyVelocitySplitUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include "ui_LMMelodyVelocitySplitUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace {

namespace PS = dman::sysex::PS;
using namespace PS::Id::LMMelody;

// Kept apart from the other rows because this box also gets an editor category and a signal
// connection right after it is bound.
constexpr PartsBinding kSplitNumber[] = {
    {"splitNumber", LMMELODY_MELODY_SPLITS_VELO_SPLITS_NUMBER},
};

constexpr PartsBinding kBindings[] = {
    {"velocityHigh", LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELOCITY_RANGE_HIGH},
    {"velocityLow", LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELOCITY_RANGE_LOW},
    {"maxLevel", LMMELODY_MELODY_SPLITS_VELO_SPLITS_MAX_LEVEL},
    {"veloLevelDepth", LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_DEPTH},
    {"veloLevelCurve", LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_CURVE_TBL},
    {"contLevelDepth", LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_DEPTH},
    {"contLevelCurve", LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_CURVE_TBL},
};

} // namespace

LMMelodyVelocitySplitUnitWidget::LMMelodyVelocitySplitUnitWidget(int split, int velocitySplit, EditorWidgetBase *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::LMMelodyVelocitySplitUnitWidget>())
    , m_split(split)
    , m_velocitySplit(velocitySplit)
{
    ui->setupUi(this);
    ui->groupBox->setTitle(QStringLiteral("Velo Split %1").arg(velocitySplit));
}

LMMelodyVelocitySplitUnitWidget::~LMMelodyVelocitySplitUnitWidget() = default;

EditorWidgetBase::Category LMMelodyVelocitySplitUnitWidget::category() const
{
    return PS::LMMelody;
}

void LMMelodyVelocitySplitUnitWidget::reloadListItems_Substance()
{
    // The lists are keyed by category and id without a block, so the 32 units of a page (8 splits
    // of 4) set the same three entries, and a change made here shows in every unit.
    data::PsItemStringTable &lists = data::PsItemStringTable::s_instance;
    lists.assignPsList({PS::LMMelody, LMMELODY_MELODY_SPLITS_VELO_SPLITS_NUMBER}, PS::Split);
    lists.assignTableList({PS::LMMelody, LMMELODY_MELODY_SPLITS_VELO_SPLITS_VELO_LEVEL_CURVE_TBL});
    lists.assignTableList({PS::LMMelody, LMMELODY_MELODY_SPLITS_VELO_SPLITS_CONT_LEVEL_CURVE_TBL});
}

void LMMelodyVelocitySplitUnitWidget::initialize()
{
    // The order matters: melody split first, then velocity split, so velocity split 1 of split 6
    // is {6, 1}.
    const QVector<unsigned short> block{static_cast<unsigned short>(m_split), static_cast<unsigned short>(m_velocitySplit)};
    bindParts(kSplitNumber, block);
    ui->splitNumber->editorCategory = PS::Split;
    // The signal is given as text, so its argument types must be written exactly as declared; a
    // mismatch shows up only at run time.
    ui->splitNumber->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));
    bindParts(kBindings, block);
    reloadWidget(ui->contLevelCurve);
}

} // namespace gui
} // namespace ted
} // namespace kov
