/*
 * Ties one zone's part and zone settings to the patch data, all under the same block path. Edits
 * and reloads pass through overrides that treat the fine tune and the key range specially and
 * leave the rest to the base; textOf() follows the same split so that its text agrees with what a
 * reload shows. Values that changed elsewhere come in through the "WithoutSend" slots, which
 * update the unit without sending. initialize() has to run before the unit is used, as it binds
 * the controls and creates the sync button.
 */
#include "toneeditor/gui/developer/stage/PatchPartUnitWidget.h"

#include "ui_PatchPartUnitWidget.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/developer/stage/StrictKeyRange.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/TypeWriterFontAssigner.h"
#include "toneeditor/gui/pages/stagesetting/PartFineTune.h"
#include "toneeditor/gui/pages/stagesetting/PartPaste.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// Every bound control, in the order of the unit's parts list; the unit
// passes its zone as the block path. The DSP lamp, the pedal switch and the
// tone button are bound to nothing.
constexpr PartsBinding kPartBindings[] = {
    {"fineTune", Id::PATCH_PART_FINE_TUNE},
    {"zoneEnable", Id::PATCH_ETC_ZONE_ZONE_ENABLE},
    {"tone", Id::PATCH_PART_TONE_NUM},
    {"chorusSend", Id::PATCH_PART_CHO_SEND},
    {"reverbSend", Id::PATCH_PART_REV_SEND},
    {"pan", Id::PATCH_PART_PAN},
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
    {"phraseEnable", Id::PATCH_ETC_ZONE_PHRASE_ENABLE},
    {"wheelEnable", Id::PATCH_ETC_ZONE_WHEEL_ENABLE},
    {"bendEnable", Id::PATCH_ETC_ZONE_BENDER_ENABLE},
    {"arpeggioEnable", Id::PATCH_ETC_ZONE_ARPEGGIO_ENABLE},
    {"volume", Id::PATCH_PART_VOLUME},
};

} // namespace

PatchPartUnitWidget::PatchPartUnitWidget(int zone, PatchEditorWidget *owner)
    : EditorWidgetBase(owner)
    , ui(std::make_unique<Ui::PatchPartUnitWidget>())
    , m_owner(owner)
    , m_zone(zone)
{
    ui->setupUi(this);
    // The tone list is what this unit shows; PatchPartUnitWidgetForPublish swaps it for this
    // button under a published editor.
    ui->toneSelect->hide();
    QFont font = TypeWriterFontAssigner::get();
    ui->keyRangeLow->setWidgetFont(font);
    ui->keyRangeHigh->setWidgetFont(font);
}

PatchPartUnitWidget::~PatchPartUnitWidget() = default;

EditorWidgetBase::Category PatchPartUnitWidget::category() const
{
    return PS::Patch;
}

void PatchPartUnitWidget::initialize()
{
    bindParts(kPartBindings, QVector<unsigned short>{static_cast<unsigned short>(m_zone)});
    PartFineTune::setupDial(ui->fineTune);

    ui->tone->editorCategory = PS::Tone;
    // The signal is named by a string that Qt matches at run time, so renaming it would still
    // compile and then fail to connect. The same holds for the menu slots below.
    ui->tone->connectSlot(this, SIGNAL(otherEditorRequired(int,QString)));

    const QString title = QStringLiteral("Zone %1").arg(m_zone + 1);
    ui->partGroupBox->setTitle(title);

    // Without an owner or its synchronizer no button is made and m_syncButton stays null, which
    // setSyncButtonState() allows for. The zone number, as text, identifies this unit to the
    // synchronizer.
    if (PartsSynchronizer *sync = m_owner ? m_owner->zoneUnitSynchronizer : nullptr)
        m_syncButton = PartsSyncButton::join(sync, QString::number(m_zone), this, ui->syncButtonBase);

    addContextMenuItem(QStringLiteral("Copy %1").arg(title), SLOT(copyCurrentPart()), ui->partGroupBox);
    addContextMenuItem(QStringLiteral("Paste %1").arg(title), SLOT(pasteCurrentPart()), ui->partGroupBox);
}

void PatchPartUnitWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    data::PsDataContainer *set = psData();
    if (!set)
        return;
    if (widget == ui->fineTune) {
        // The value argument is ignored here: the dial shows cents, and toStore() derives the
        // stored value from the dial itself.
        ui->fineTune->setValueToPsData(set, PartFineTune::toStore(ui->fineTune));
    } else if (widget == ui->keyRangeLow || widget == ui->keyRangeHigh) {
        // The helper decides whether the write happens. With the high box at index 0 and the low
        // box moved to 5 in a longer list, the low key is written and the high box then moves to
        // 6. In other cases it may move a box and skip the write.
        keepKeyRangeStrict(widget, ui->keyRangeLow, ui->keyRangeHigh,
                           [&] { EditorWidgetBase::setPsDataValueFromParts(widget, value); });
    } else {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
    }
}

void PatchPartUnitWidget::reloadWidget(EditorPartsMixin *control)
{
    data::PsDataContainer *set = psData();
    if (control == ui->fineTune && set) {
        // The reverse of the toStore() step in setPsDataValueFromParts(): the stored value is
        // turned back into a dial position in cents.
        PartFineTune::show(ui->fineTune, getPsData(control));
        return;
    }
    if ((control == ui->keyRangeLow || control == ui->keyRangeHigh) && set) {
        const QString stored = getPsData(control);
        // The set's reading of the text is passed along as a fallback for a stored key that names
        // no list item and is no number. A number beyond the list goes to its nearer end: in a
        // list of 128 keys without an item for 200, a stored 200 shows as index 127.
        showStoredKey(control == ui->keyRangeLow ? ui->keyRangeLow : ui->keyRangeHigh, stored,
                      set->stringToPsValue(stored, control->makePsDataKey(set)));
        return;
    }
    EditorWidgetBase::reloadWidget(control);
}

// Reads from the set passed in, which need not be the unit's own, and leaves the controls where
// they are. A special case added to reloadWidget() needs its counterpart here, or the text and the
// control will disagree.
QString PatchPartUnitWidget::textOf(EditorPartsMixin *control, const data::PsDataContainer &set)
{
    if (control == ui->fineTune)
        return PartFineTune::shownCents(ui->fineTune, control->getPsData(&set));
    if (control == ui->keyRangeLow || control == ui->keyRangeHigh) {
        auto *box = control == ui->keyRangeLow ? ui->keyRangeLow : ui->keyRangeHigh;
        const QString stored = control->getPsData(&set);
        return storedKeyText(box, stored, set.stringToPsValue(stored, control->makePsDataKey(&set)));
    }
    return EditorWidgetBase::textOf(control, set);
}

void PatchPartUnitWidget::setSyncButtonState(bool on)
{
    if (m_syncButton)
        m_syncButton->setOnOff(on);
}

void PatchPartUnitWidget::setPart1DspLineWithoutSend(bool on)
{
    data::PsDataContainer *set = psData();
    if (m_zone != 0 || !set)
        return;
    // The counter is lowered only around the lamp change. The two steps must stay paired: a return
    // placed between them would leave the counter lowered for the whole set.
    --set->m_sendCounter;
    ui->dsp->setOnOff(on);
    ++set->m_sendCounter;
}

void PatchPartUnitWidget::setPart1234DataWithoutSend(uint part, uint id, QString value)
{
    data::PsDataContainer *set = psData();
    // The part number is compared with the zone, so part 2 is taken by the unit titled "Zone 3"
    // and ignored by the others.
    if (int(part) != m_zone || !set)
        return;
    EditorPartsMixin *control = nullptr;
    switch (id) {
    case Id::PATCH_PART_TONE_NUM: control = ui->tone; break;
    case Id::PATCH_PART_FINE_TUNE: control = ui->fineTune; break;
    case Id::PATCH_PART_VOLUME: control = ui->volume; break;
    case Id::PATCH_PART_PAN: control = ui->pan; break;
    case Id::PATCH_PART_CHO_SEND: control = ui->chorusSend; break;
    case Id::PATCH_PART_REV_SEND: control = ui->reverbSend; break;
    // Other ids, the zone settings among them, are dropped before anything is stored.
    default: return;
    }
    // Stored before the refresh below, because the control is reloaded from the set and would
    // otherwise show the old value.
    set->setData(value, id, QVector<unsigned short>{static_cast<unsigned short>(part)}, 0, false);
    // Under the set's lock: a control that lands elsewhere than the stored
    // value (a fine tune between two cent steps) must not write its own
    // position back, send it and record it as the user's edit.
    reloadSpecificWidget(control);
}

void PatchPartUnitWidget::copyCurrentPart()
{
    copyFromSelectedBlock({static_cast<unsigned short>(m_zone)}, QStringLiteral("PATCH_PART_"), QStringLiteral("Part"));
}

void PatchPartUnitWidget::pasteCurrentPart()
{
    // A tone choice here lists the tone alone; a paste that loads a tone
    // lists the sends the load gives the part as well.
    QList<EditorPartsMixin *> toneLinkage = getLinkagePartsListForUndo(ui->tone);
    // Extends a local list used for this paste alone, so an ordinary tone edit keeps its shorter
    // undo list.
    toneLinkage << ui->chorusSend << ui->reverbSend;
    pastePart(this, {static_cast<unsigned short>(m_zone)}, QStringLiteral("Part"), toneLinkage);
    // The paste can change several values of the part at once, so the whole unit is refreshed and
    // not just one control.
    reload();
}

} // namespace gui
} // namespace ted
} // namespace kov
