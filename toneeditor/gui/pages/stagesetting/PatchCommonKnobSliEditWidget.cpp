/*
 * Edits the two assignments of one knob, slider or modulation wheel, and supplies the list of
 * targets that these controllers and the pedals choose from. Initialization ties the six controls
 * of both panes to the parameter ids of the widget's kind, with the assignment number as the last
 * block element. The two buttons only switch which pane is seen and write no parameter. A target
 * edit reads the stored target, writes the new one and then has the controller that the old target
 * drove reset.
 */
#include "toneeditor/gui/pages/stagesetting/PatchCommonKnobSliEditWidget.h"

#include "ui_PatchCommonKnobSliEditWidget.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/stagesetting/ControlChangeNumberName.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonAssignment.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonControllerFunction.h"
#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

// Statics in different source files are set up in no fixed order. These are sound whenever they
// run, because the functions build their strings from literals and read no other static.
const QString PatchCommonKnobSliEditWidget::s_styleSheetOn = PatchCommonAssignment::styleSheetOn();
const QString PatchCommonKnobSliEditWidget::s_styleSheetOff = PatchCommonAssignment::styleSheetOff();

namespace {

// The ids of one kind's assignment fields.
struct KindIds {
    // The tables below fill these fields by position, so both orders must agree. All are unsigned
    // int, so a swapped pair would still compile.
    unsigned int target, msb, lsb, dataType, max, min;
};
constexpr KindIds kKnobIds{Id::PATCH_ETC_KNOB_ASSIGNABLE_PARAM, Id::PATCH_ETC_KNOB_ASSIGNABLE_MSB,
                           Id::PATCH_ETC_KNOB_ASSIGNABLE_LSB, Id::PATCH_ETC_KNOB_ASSIGNABLE_DATATYPE,
                           Id::PATCH_ETC_KNOB_ASSIGNABLE_MAX, Id::PATCH_ETC_KNOB_ASSIGNABLE_MIN};
constexpr KindIds kSliderIds{Id::PATCH_ETC_SLIDER_ASSIGNABLE_PARAM, Id::PATCH_ETC_SLIDER_ASSIGNABLE_MSB,
                             Id::PATCH_ETC_SLIDER_ASSIGNABLE_LSB, Id::PATCH_ETC_SLIDER_ASSIGNABLE_DATATYPE,
                             Id::PATCH_ETC_SLIDER_ASSIGNABLE_MAX, Id::PATCH_ETC_SLIDER_ASSIGNABLE_MIN};
constexpr KindIds kModulationIds{Id::PATCH_ETC_MODULATION_ASSIGNABLE_PARAM, Id::PATCH_ETC_MODULATION_ASSIGNABLE_MSB,
                                 Id::PATCH_ETC_MODULATION_ASSIGNABLE_LSB, Id::PATCH_ETC_MODULATION_ASSIGNABLE_DATATYPE,
                                 Id::PATCH_ETC_MODULATION_ASSIGNABLE_MAX, Id::PATCH_ETC_MODULATION_ASSIGNABLE_MIN};

// The knob and slider counts bound the id arithmetic in setPsDataValueFromParts; the layer and DSP
// counts size the groups in targetItems.
constexpr int kKnobs = 4;
constexpr int kSliders = 6;
constexpr int kLayers = 6;
constexpr int kDspParams = 16;

// One pane's controls, in binding order, by the object names of pane 1 and 2.
const char *const kPaneControls[2][6] = {
    {"Target", "MSB", "LSB", "SendData", "Max", "Min"},
    {"Target_2", "MSB_2", "LSB_2", "SendData_2", "Max_2", "Min_2"},
};

// "Layer  1 Vol": the number right-aligned in three places.
QString layerText(const char *format, int n)
{
    // The format must take exactly one int. Two-digit numbers keep the column: "DSP Param%3d"
    // gives "DSP Param  1" and "DSP Param 16".
    return QString::asprintf(format, n);
}

} // namespace

PatchCommonKnobSliEditWidget::PatchCommonKnobSliEditWidget(PatchCommonUnitWidget *parent, int index,
                                                           ControllerType kind)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchCommonKnobSliEditWidget>())
    , m_index(index)
    , m_kind(kind)
{
    ui->setupUi(this);
    // The signal carries the button's id in the group, which initialize sets to 0 or 1 to match
    // the assignment numbers.
    connect(ui->buttonGroup, &QButtonGroup::idClicked, this, &PatchCommonKnobSliEditWidget::setAssignId);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
PatchCommonKnobSliEditWidget::~PatchCommonKnobSliEditWidget() = default;

EditorWidgetBase::Category PatchCommonKnobSliEditWidget::category() const
{
    return PS::Patch;
}

void PatchCommonKnobSliEditWidget::initialize()
{
    ui->buttonGroup->setId(ui->pushButton_1, 0);
    ui->buttonGroup->setId(ui->pushButton_2, 1);
    setAssignId(0);

    const KindIds *ids = nullptr;
    switch (m_kind) {
    case Modulation:
        ui->groupBox->setTitle(QStringLiteral("Modulation"));
        ids = &kModulationIds;
        break;
    case Slider:
        ui->groupBox->setTitle(QStringLiteral("Slider %1").arg(m_index + 1));
        ids = &kSliderIds;
        break;
    case Knob:
        ui->groupBox->setTitle(QStringLiteral("Knob %1").arg(m_index + 1));
        ids = &kKnobIds;
        break;
    }
    // Stays null for a kind outside the three cases, and then nothing is bound.
    if (ids) {
        for (int a = 0; a < 2; ++a) {
            const unsigned int fields[] = {ids->target, ids->msb, ids->lsb, ids->dataType, ids->max, ids->min};
            // There is one wheel, so its block is [assignment] alone; knobs and sliders use
            // [index, assignment]. The second assignment of Slider 3 is {2, 1}.
            const QVector<unsigned short> block = m_kind == Modulation
                ? QVector<unsigned short>{static_cast<unsigned short>(a)}
                : QVector<unsigned short>{static_cast<unsigned short>(m_index), static_cast<unsigned short>(a)};
            for (int f = 0; f < 6; ++f) {
                // f indexes both tables, so fields must keep the order of kPaneControls: f = 4
                // pairs "Max" or "Max_2" with ids->max.
                const PartsBinding row{kPaneControls[a][f], fields[f]};
                bindParts(&row, 1, block);
            }
        }
    }
    changeParameterEdit();
}

void PatchCommonKnobSliEditWidget::changeParameterEdit()
{
    PatchCommonAssignment::showPane(m_assignment, ui->parameter1, ui->parameter2);
}

void PatchCommonKnobSliEditWidget::setAssignId(int id)
{
    // Stored first, because changeParameterEdit reads the member to pick the pane.
    m_assignment = id;
    PatchCommonAssignment::styleButtons(id, ui->pushButton_1, ui->pushButton_2);
    changeParameterEdit();
}

void PatchCommonKnobSliEditWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    // Stays 0 for controls other than the two targets and for a knob or slider index out of range;
    // the edit is then a plain write with no reset.
    unsigned int enableId = 0;
    if (widget == ui->Target || widget == ui->Target_2) {
        // The enable ids are taken as consecutive from the first knob's or slider's, so Knob 3
        // (m_index 2) uses PATCH_ETC_ZONE_KNOB1_ENABLE + 2. The range check keeps the sum from
        // running into other ids.
        if (m_kind == Knob && m_index >= 0 && m_index < kKnobs)
            enableId = Id::PATCH_ETC_ZONE_KNOB1_ENABLE + unsigned(m_index);
        else if (m_kind == Slider && m_index >= 0 && m_index < kSliders)
            enableId = Id::PATCH_ETC_ZONE_SLIDER1_ENABLE + unsigned(m_index);
        else if (m_kind == Modulation)
            enableId = Id::PATCH_ETC_ZONE_WHEEL_ENABLE;
    }
    // Must be read before the write, after which the set no longer tells the old target.
    const QString previous =
        enableId != 0 ? PatchCommonControllerFunction::heldTarget(this, partsOf(widget)) : QString();
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
    if (enableId != 0)
        PatchCommonControllerFunction::resetByPrevTarget(this, partsOf(widget), previous, enableId);
}

// Fills two parallel lists, so texts and values must grow together. A row is not its value: the
// extended targets, 176 and up, are slotted in beside related ones, so "Zone On/Off" (176) stands
// between 101 and 102.
void PatchCommonKnobSliEditWidget::targetItems(bool pedal, QStringList *texts, QList<unsigned int> *values)
{
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    // With no current model the extended targets are left out.
    const bool extended = model && model->existExtendedPatchAssignableParam();
    texts->clear();
    values->clear();
    auto add = [&](const QString &text, unsigned int value) {
        *texts << text;
        *values << value;
    };
    // Values rise by one along each group in display order.
    auto addGroup = [&](const char *format, int count, unsigned int first) {
        // Names count from 1 and values from first: the Pan group runs from 116 for layer 1 to 121
        // for layer 6, just below the 122 that starts the next group.
        for (int n = 1; n <= count; ++n)
            add(layerText(format, n), first + unsigned(n - 1));
    };

    add(QStringLiteral("No Assign"), 0);
    const QStringList controlChanges = data::ControlChangeNumberName::get(data::ControlChangeNumberName::TwoDigit);
    // The shift by one leaves 0 for "No Assign": control change 64 becomes 65, and
    // resetByPrevTarget subtracts the one again. Since NRPN is 99, there is room for control
    // changes 0 to 97.
    for (int cc = 0; cc < controlChanges.size(); ++cc)
        add(controlChanges.at(cc), unsigned(cc) + 1);
    add(QStringLiteral("NRPN"), 99);
    add(QStringLiteral("RPN"), 100);
    add(QStringLiteral("Ch Pressure"), 101);
    if (extended)
        add(QStringLiteral("Zone On/Off"), 176);
    const char *const functions[] = {"Tempo", "EQ Low Gain", "EQ Mid1 Gain", "EQ Mid2 Gain", "EQ High Gain",
                                     "DSP Bypass"};
    // The last of the six, "DSP Bypass", gets 107, right below the 108 of "Ext.Volume".
    for (unsigned int i = 0; i < std::size(functions); ++i)
        add(QLatin1String(functions[i]), 102 + i);
    if (extended) {
        add(QStringLiteral("SysFx Bypass"), 177);
        add(QStringLiteral("MasFx Bypass"), 178);
    }
    add(QStringLiteral("Ext.Volume"), 108);
    if (extended)
        add(QStringLiteral("Audio Volume"), 179);
    add(QStringLiteral("Layer Detune"), 109);
    if (extended)
        addGroup("Layer%3d On/Off", kLayers, 180);
    addGroup("Layer%3d Vol", kLayers, 110);
    addGroup("Layer%3d Pan", kLayers, 116);
    addGroup("Layer%3dOctShift", kLayers, 122);
    addGroup("Layer%3dDSPOnOff", kLayers, 128);
    addGroup("Layer%3dLfoPitch", kLayers, 134);
    addGroup("Layer%3dLfoFiltr", kLayers, 140);
    addGroup("Layer%3d Lfo Amp", kLayers, 146);
    addGroup("DSP Param%3d", kDspParams, 152);
    // Only the tail depends on the kind of controller: pedals get 172 to 175, the others the pedal
    // rates 168 to 171.
    if (pedal) {
        add(QStringLiteral("Arp HoldOn/Off"), 172);
        add(QStringLiteral("Song Str/Stp"), 173);
        add(QStringLiteral("Phrase Str/Stp"), 174);
        add(QStringLiteral("Audio Str/Stp"), 175);
    } else {
        add(QStringLiteral("Pedal1 On Rate"), 168);
        add(QStringLiteral("Pedal1 OffRate"), 169);
        add(QStringLiteral("Pedal2 On Rate"), 170);
        add(QStringLiteral("Pedal2 OffRate"), 171);
    }
}

void PatchCommonKnobSliEditWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    const QStringList sendData{QStringLiteral("MSB"), QStringLiteral("LSB")};
    QStringList texts;
    QList<unsigned int> values;
    targetItems(false, &texts, &values);
    // Covers all three kinds whatever this widget's own kind, since the table is keyed by
    // parameter id and not by widget.
    for (const KindIds *ids : {&kKnobIds, &kSliderIds, &kModulationIds}) {
        table.assign(qMakePair(PS::Patch, ids->dataType), sendData);
        // The values go along because the rows of this list do not match them.
        table.assign(qMakePair(PS::Patch, ids->target), texts, values);
    }
}

} // namespace gui
} // namespace ted
} // namespace kov
