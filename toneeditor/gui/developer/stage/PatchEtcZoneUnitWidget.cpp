/*
 * Connects one zone's controls to the patch data, with the zone number as block path. The
 * key-range dials work in key numbers while the set holds key texts, so an edit goes from number
 * to text through keyText() and a reload goes back from text to number. An edit that would cross
 * the two keys is not written: the dial is moved back to the other key, and that move is then
 * written as an edit of its own. Other controls use the base's path both ways.
 */
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitWidget.h"

#include "ui_PatchEtcZoneUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/PartsBinding.h"

#include <algorithm>
#include <iterator>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// Every bound control, in the order of the unit's parts list; the unit
// passes its zone as the block path.
constexpr PartsBinding kEtcZoneBindings[] = {
    {"zoneEnable", Id::PATCH_ETC_ZONE_ZONE_ENABLE},
    {"keyRangeLow", Id::PATCH_ETC_ZONE_KEYRANGE_LOW},
    {"keyRangeHigh", Id::PATCH_ETC_ZONE_KEYRANGE_HI},
    {"bendRangeLow", Id::PATCH_ETC_ZONE_BENDRANGE_LOW},
    {"bendRangeHigh", Id::PATCH_ETC_ZONE_BENDRANGE_HI},
    {"octaveShift", Id::PATCH_ETC_ZONE_OCTAVESHIFT},
    {"transpose", Id::PATCH_ETC_ZONE_TRANSPOSE},
    {"knob1Enable", Id::PATCH_ETC_ZONE_KNOB1_ENABLE},
    {"knob2Enable", Id::PATCH_ETC_ZONE_KNOB2_ENABLE},
    {"knob3Enable", Id::PATCH_ETC_ZONE_KNOB3_ENABLE},
    {"knob4Enable", Id::PATCH_ETC_ZONE_KNOB4_ENABLE},
    {"wheelEnable", Id::PATCH_ETC_ZONE_WHEEL_ENABLE},
    {"bendEnable", Id::PATCH_ETC_ZONE_BENDER_ENABLE},
    {"arpeggioEnable", Id::PATCH_ETC_ZONE_ARPEGGIO_ENABLE},
};

} // namespace

PatchEtcZoneUnitWidget::PatchEtcZoneUnitWidget(int zone, QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchEtcZoneUnitWidget>())
    , m_zone(zone)
{
    ui->setupUi(this);
}

PatchEtcZoneUnitWidget::~PatchEtcZoneUnitWidget() = default;

EditorWidgetBase::Category PatchEtcZoneUnitWidget::category() const
{
    return PS::Patch;
}

void PatchEtcZoneUnitWidget::initialize()
{
    ui->zoneBase->setTitle(QStringLiteral("Zone %1").arg(m_zone + 1));
    // The block path counts zones from 0, so the unit titled "Zone 1" reads and writes block 0.
    bindParts(kEtcZoneBindings, QVector<unsigned short>{static_cast<unsigned short>(m_zone)});
}

QString PatchEtcZoneUnitWidget::keyText(EditorPartsMixin *dial, int key) const
{
    // Needs a set: psData() is used unchecked here, and the caller has already returned when there
    // is none.
    return psData()->psValueToString(PS::Patch, dial->makePsDataKey(psData()), unsigned(key));
}

void PatchEtcZoneUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    if (!psData())
        return;
    // Low may equal high but not pass it; the dial moved back comes round
    // again as its own edit and writes then.
    if (widget == ui->keyRangeLow || widget == ui->keyRangeHigh) {
        const int key = value.toInt();
        if (widget == ui->keyRangeLow) {
            // With the high key at 60, turning the low dial to 64 moves it back to 60 and writes
            // nothing for 64. The edit that follows carries 60, passes this test because equal
            // keys are allowed, and is written.
            const int high = ui->keyRangeHigh->getWidgetValueAsString().toInt();
            if (high < key) {
                ui->keyRangeLow->setValueFromString(QString::number(high));
                return;
            }
            EditorWidgetBase::setPsDataValueFromParts(widget, keyText(ui->keyRangeLow, key));
        } else {
            // The mirror case: with the low key at 48, turning the high dial to 40 moves it back
            // to 48.
            const int low = ui->keyRangeLow->getWidgetValueAsString().toInt();
            if (key < low) {
                ui->keyRangeHigh->setValueFromString(QString::number(low));
                return;
            }
            EditorWidgetBase::setPsDataValueFromParts(widget, keyText(ui->keyRangeHigh, key));
        }
        return;
    }
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
}

QString PatchEtcZoneUnitWidget::getDefaultValueFromParts(EditorPartsMixin *control)
{
    // Switches are recognised by widget address, so a switch added to the form gets the
    // zone-dependent default only when it is listed here too.
    const QWidget *const switches[] = {ui->zoneEnable,   ui->knob1Enable,  ui->knob2Enable,  ui->knob3Enable,
                                       ui->knob4Enable,  ui->funcSwEnable, ui->sliderEnable, ui->wheelEnable,
                                       ui->bendEnable,   ui->pedalEnable,  ui->arpeggioEnable};
    QWidget *widget = control->asWidget();
    if (psData() && std::find(std::begin(switches), std::end(switches), widget) != std::end(switches)) {
        // Zone 0 gives 1 and zones 1 to 3 give 0. The number is then turned into the set's own
        // text for that switch, since defaults are passed around as text.
        const unsigned int on = m_zone == 0 ? 1 : 0;
        return psData()->psValueToString(PS::Patch, getPsIdFromParts(widget), on,
                                         {static_cast<unsigned short>(m_zone)}, 0);
    }
    return EditorWidgetBase::getDefaultValueFromParts(control);
}

void PatchEtcZoneUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    data::PsDataContainer *set = psData();
    if (set && (control == ui->keyRangeLow || control == ui->keyRangeHigh)) {
        // If the set stores a name for key 60, the dial receives "60". Edits parse the dial's text
        // with toInt(), so a name left in the dial would be read as key 0 when the two keys are
        // compared.
        const unsigned int key = set->stringToPsValue(getPsData(control), control->makePsDataKey(set));
        control->setValueFromString(QString::number(key));
        return;
    }
    EditorWidgetBase::reloadWidget(control);
}

} // namespace gui
} // namespace ted
} // namespace kov
