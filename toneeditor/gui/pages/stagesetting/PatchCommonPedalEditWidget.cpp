/*
 * Edits one pedal's two assignments together with its on rate, off rate and toggle mode, on the
 * same scheme as the knob and slider editor. Both panes are bound once, to the same ids but
 * different assignment numbers, so choosing an assignment merely swaps the visible pane. A write
 * to either target notes the old target first and afterwards has the controller it drove reset.
 * The target list comes from PatchCommonKnobSliEditWidget in its pedal form.
 */
#include "toneeditor/gui/pages/stagesetting/PatchCommonPedalEditWidget.h"

#include "ui_PatchCommonPedalEditWidget.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonAssignment.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonControllerFunction.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonKnobSliEditWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

// Built from literals alone, so these do not depend on the order in which the statics of other
// source files are set up.
const QString PatchCommonPedalEditWidget::s_styleSheetOn = PatchCommonAssignment::styleSheetOn();
const QString PatchCommonPedalEditWidget::s_styleSheetOff = PatchCommonAssignment::styleSheetOff();

namespace {

// Each assignment pane, in binding order; the block is [pedal, assignment].
constexpr PartsBinding kPane1[] = {
    {"Target", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM},
    {"MSB", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MSB},
    {"LSB", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_LSB},
    {"SendData", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_DATATYPE},
    {"maxValue", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MAX},
    {"minValue", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN},
};
// Holds the same ids in the same order as kPane1. Only the object names and the block's last
// element tell the panes apart, so a change to one table belongs in the other too.
constexpr PartsBinding kPane2[] = {
    {"Target2", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM},
    {"MSB2", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MSB},
    {"LSB2", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_LSB},
    {"SendData2", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_DATATYPE},
    {"maxValue2", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MAX},
    {"minValue2", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_MIN},
};
// The pedal's own settings; the block is [pedal]. The mode is one flag per
// pedal that the set keeps in each assignment's record: the selector shows
// and writes the first assignment's, the element a message for the pedal
// alone addresses too, so a loaded mode shows and a saved file keeps it.
constexpr PartsBinding kPedal[] = {
    {"onRate", Id::PATCH_ETC_PEDAL_ON_RATE},
    {"offRate", Id::PATCH_ETC_PEDAL_OFF_RATE},
    {"toggleMode", Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG, {0}},
};

// Limits the pedal number added to PATCH_ETC_ZONE_PEDAL1_ENABLE when a target is edited.
constexpr int kPedals = 2;

} // namespace

PatchCommonPedalEditWidget::PatchCommonPedalEditWidget(PatchCommonUnitWidget *parent, int pedal)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchCommonPedalEditWidget>())
    , m_pedal(pedal)
{
    ui->setupUi(this);
    connect(ui->buttonGroup, &QButtonGroup::idClicked, this, &PatchCommonPedalEditWidget::setAssignId);
}

// Stays in this file, where the Ui class that unique_ptr deletes is complete.
PatchCommonPedalEditWidget::~PatchCommonPedalEditWidget() = default;

EditorWidgetBase::Category PatchCommonPedalEditWidget::category() const
{
    return PS::Patch;
}

void PatchCommonPedalEditWidget::initialize()
{
    ui->buttonGroup->setId(ui->pushButton_1, 0);
    ui->buttonGroup->setId(ui->pushButton_2, 1);
    setAssignId(0);

    const auto pedal = static_cast<unsigned short>(m_pedal);
    // For Pedal 2 (m_pedal 1) the panes get the blocks {1, 0} and {1, 1}.
    bindParts(kPane1, QVector<unsigned short>{pedal, 0});
    bindParts(kPane2, QVector<unsigned short>{pedal, 1});
    // The rates use the pedal number alone, while the toggleMode row carries a 0 of its own that
    // picks the first assignment's record.
    bindParts(kPedal, QVector<unsigned short>{pedal});

    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    // Hidden only when a current model is known to lack the mode; with no model the selector
    // stays. It has been bound by then in either case.
    if (model && !model->existPatchPedalToggleMode())
        ui->toggleModeWidget->hide();
    ui->groupBox->setTitle(QStringLiteral("Pedal %1").arg(m_pedal + 1));
}

void PatchCommonPedalEditWidget::changeParameterEdit()
{
    PatchCommonAssignment::showPane(m_assignment, ui->targetwidget1, ui->targetwidget2);
}

void PatchCommonPedalEditWidget::setAssignId(int id)
{
    // Set before the calls below, since changeParameterEdit takes the pane from it.
    m_assignment = id;
    PatchCommonAssignment::styleButtons(id, ui->pushButton_1, ui->pushButton_2);
    changeParameterEdit();
}

void PatchCommonPedalEditWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    // Other controls, and a pedal number outside 0 and 1, get the plain write without a reset.
    const bool target = (widget == ui->Target || widget == ui->Target2) && m_pedal >= 0 && m_pedal < kPedals;
    // Taken ahead of the write that replaces it; left empty and unused when no target is edited.
    const QString previous = target ? PatchCommonControllerFunction::heldTarget(this, partsOf(widget)) : QString();
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
    // The pedal number is an offset from the first pedal's enable id, so Pedal 2 uses
    // PATCH_ETC_ZONE_PEDAL1_ENABLE + 1.
    if (target)
        PatchCommonControllerFunction::resetByPrevTarget(this, partsOf(widget), previous,
                                                         Id::PATCH_ETC_ZONE_PEDAL1_ENABLE + unsigned(m_pedal));
}

void PatchCommonPedalEditWidget::reloadListItems_Substance()
{
    // The table's keys hold no pedal number, so both pedal editors fill the same entries, and
    // nothing here may depend on m_pedal.
    auto &table = data::PsItemStringTable::s_instance;
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_DATATYPE),
                 {QStringLiteral("MSB"), QStringLiteral("LSB")});
    QStringList texts;
    QList<unsigned int> values;
    // Passing true ends the list with the hold and start/stop functions, 172 to 175, in place of
    // the pedal rates.
    PatchCommonKnobSliEditWidget::targetItems(true, &texts, &values);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_PARAM), texts, values);
    table.assign(qMakePair(PS::Patch, Id::PATCH_ETC_PEDAL_PEDAL_ASSIGNABLE_ADDITIONAL_PEDAL_TOGGLE_FLAG),
                 {QStringLiteral("Momentary"), QStringLiteral("Toggle")});
}

} // namespace gui
} // namespace ted
} // namespace kov
