/*
 * Binds the chorus, delay, reverb and resonance controls, and turns a change of chorus or reverb
 * type into a change of all the dials that belong to it. Edits arrive in
 * setPsDataValueFromParts(), which passes ordinary ones to the base and follows a type with its
 * preset in each selected row concerned. chorusDials() and reverbDials() serve both that write and
 * the undo list, so the two cover the same dials. Their order is tied to the preset rows.
 */
#include "toneeditor/gui/pages/stagesetting/PatchSystemEffectWidget.h"

#include "ui_PatchSystemEffectWidget.h"

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/pages/stagesetting/SystemEffectPresets.h"

#include <QHash>

#include <iterator>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

constexpr PartsBinding kSystemEffectBindings[] = {
    {"stringResoSend", Id::PATCH_SYSTEM_RESO_STRING_RESONANCE},
    {"damperResoSend", Id::PATCH_SYSTEM_RESO_DAMPER_RESONANCE},
    {"reverbEarlyRef", Id::PATCH_SYS_REV_ER_LEVEL},
    {"reverbHighDamp", Id::PATCH_SYS_REV_DAMP},
    {"reverbTone", Id::PATCH_SYS_REV_TONE},
    {"reverbReturn", Id::PATCH_REVERB_RETURN},
    {"reverbTime", Id::PATCH_SYS_REV_FEEDBACK},
    {"reverbType", Id::PATCH_SYS_REV_TYPE},
    {"chorusDelaySend", Id::PATCH_CHORUS_TO_DELAY},
    {"chorusDelayTime", Id::PATCH_SYS_CHO_DELAY},
    {"chorusLFODepth", Id::PATCH_SYS_CHO_DEPTH},
    {"chorusLFORate", Id::PATCH_SYS_CHO_RATE},
    {"chorusFeedback", Id::PATCH_SYS_CHO_FEEDBACK},
    {"chorusReturn", Id::PATCH_CHORUS_RETURN},
    {"chorusReverbSend", Id::PATCH_CHORUS_TO_REVERB},
    {"chorusTone", Id::PATCH_SYS_CHO_TONE},
    {"chorusType", Id::PATCH_SYS_CHO_TYPE},
    {"delayTime", Id::PATCH_SYS_DEL_TIME},
    {"delayReverbSend", Id::PATCH_DELAY_TO_REVERB},
    {"delayReturn", Id::PATCH_DELAY_RETURN},
    {"delayFeedback", Id::PATCH_SYS_DEL_FEEDBACK},
    {"delayHighDamp", Id::PATCH_SYS_DEL_HIGH_DAMP},
    {"delayLevelC", Id::PATCH_SYS_DEL_LEVEL_CENTER},
    {"delayLevelL", Id::PATCH_SYS_DEL_LEVEL_LEFT},
    {"delayLevelR", Id::PATCH_SYS_DEL_LEVEL_RIGHT},
    {"delayRatioC", Id::PATCH_SYS_DEL_RATIO_CENTER},
    {"delayRatioL", Id::PATCH_SYS_DEL_RATIO_LEFT},
    {"delayRatioR", Id::PATCH_SYS_DEL_RATIO_RIGHT},
    {"delayTempoSync", Id::PATCH_SYS_DEL_TEMPO_SYNC},
};

// Kept out of the main table because this control and the one in the next table are alternatives,
// of which initialize() binds one.
constexpr PartsBinding kDamperNoiseLevel[] = {
    {"damperNoiseLevel", Id::PATCH_ETC_ADDITIONAL_DAMPER_RESONANCE_NOISE_VOLUME},
};
constexpr PartsBinding kDamperNoiseSwitch[] = {
    {"damperNoiseEnable", Id::PATCH_SYSTEM_RESO_DAMPER_RESONANCE_NOISE_ENABLE},
};

} // namespace

PatchSystemEffectWidget::PatchSystemEffectWidget(QWidget *parent)
    : EditorWidgetBase(parent)
    , ui(std::make_unique<Ui::PatchSystemEffectWidget>())
{
    ui->setupUi(this);
}

PatchSystemEffectWidget::~PatchSystemEffectWidget() = default;

EditorWidgetBase::Category PatchSystemEffectWidget::category() const
{
    return PS::Patch;
}

void PatchSystemEffectWidget::initialize()
{
    bindParts(kSystemEffectBindings);
    ui->scrollArea->updateEventFilters();
    // Without a model entry the page shows what the newer firmware has.
    const dman::data::KeyboardInfo *model = dman::data::KeyboardInfo::sm_nowKeyboard.load();
    // One of the two noise parameters is bound and the widget of the other is hidden. The choice
    // follows the model that is current when initialize() runs; a list reload does not revisit it.
    if (!model || model->existPatchDamperNoiseLevel()) {
        ui->damperNoiseWidget->hide();
        bindParts(kDamperNoiseLevel);
    } else {
        ui->damperNoiseVolumeWidget->hide();
        bindParts(kDamperNoiseSwitch);
    }
}

void PatchSystemEffectWidget::reloadListItems_Substance()
{
    auto &table = data::PsItemStringTable::s_instance;
    // The lists here carry no codes, so the place of an item counts: Off is 0, 1/4 is 1 and the
    // final 2 is 10. A new item in the middle would shift those after it.
    table.assign(qMakePair(PS::Patch, Id::PATCH_SYS_DEL_TEMPO_SYNC),
                 {QStringLiteral("Off"), QStringLiteral("1/4"), QStringLiteral("1/3"), QStringLiteral("3/8"),
                  QStringLiteral("1/2"), QStringLiteral("2/3"), QStringLiteral("3/4"), QStringLiteral("1"),
                  QStringLiteral("4/3"), QStringLiteral("3/2"), QStringLiteral("2")});
    table.assign(qMakePair(PS::Patch, Id::PATCH_SYS_REV_TYPE),
                 {QStringLiteral("Room"), QStringLiteral("Hall1"), QStringLiteral("Hall2"), QStringLiteral("Plate")});
    table.assign(qMakePair(PS::Patch, Id::PATCH_SYS_CHO_TYPE),
                 {QStringLiteral("Light Cho"), QStringLiteral("Chorus"), QStringLiteral("FB Chorus"),
                  QStringLiteral("Flanger")});
}

QList<EditorPartsMixin *> PatchSystemEffectWidget::chorusDials() const
{
    // Entry i receives preset[i], so the first preset value goes to the LFO rate and the eighth to
    // the return level. Reordering this list alone would store values under the wrong parameters.
    return {ui->chorusLFORate, ui->chorusLFODepth, ui->chorusFeedback, ui->chorusTone,
            ui->chorusDelayTime, ui->chorusDelaySend, ui->chorusReverbSend, ui->chorusReturn};
}

QList<EditorPartsMixin *> PatchSystemEffectWidget::reverbDials() const
{
    return {ui->reverbTime, ui->reverbEarlyRef, ui->reverbHighDamp, ui->reverbTone, ui->reverbReturn};
}

// A type change runs in a fixed order: note the old types, store the new one, write the presets,
// refresh the dials. Other controls, and any control while there is no set, take just the base's
// path.
void PatchSystemEffectWidget::setPsDataValueFromParts(QWidget *widget, QString value)
{
    data::PsDataContainer *set = psData();
    const bool chorus = widget == ui->chorusType;
    if (!set || (!chorus && widget != ui->reverbType)) {
        EditorWidgetBase::setPsDataValueFromParts(widget, value);
        return;
    }
    EditorPartsMixin *type = chorus ? static_cast<EditorPartsMixin *>(ui->chorusType) : ui->reverbType;
    const QString typeKey = type->makePsDataKey(set);
    // The type each further selected row held: a row whose type the choice
    // does not change keeps its own dials, as it does shown alone.
    QHash<const data::PsDataContainer *, QString> held;
    // Has to happen before the base stores the new type, because the comparison further down needs
    // the old one.
    for (const data::PsDataContainer *other : set->linksReached())
        held.insert(other, other->getData(typeKey));
    // Lives until the method returns, so the type stored by the base and the preset values written
    // afterwards fall within the same step. It must therefore be created before either write.
    const UndoStep step(this);
    EditorWidgetBase::setPsDataValueFromParts(widget, value);
    const QList<EditorPartsMixin *> dials = chorus ? chorusDials() : reverbDials();
    // The keyboard loads the preset itself from the new type: the dials'
    // values are stored, not sent. Each row takes the preset of its own type.
    editEachReached([&](data::PsDataContainer *each, bool shown) {
        // The shown set takes its preset even if the same type is chosen again. A further row that
        // held type 2 and still holds it is passed over, as is a row of another category.
        if (each->category() != set->category() || (!shown && held.value(each) == each->getData(typeKey)))
            return;
        const unsigned int type = each->getDataAsPsValue(typeKey);
        const unsigned int *preset = chorus ? chorusPreset(type) : reverbPreset(type);
        // The number of dials bounds the index, so a chorus preset must hold at least eight values
        // and a reverb preset at least five.
        for (int i = 0; i < dials.size(); ++i) {
            each->setData(preset[i], dials.at(i)->psId(), dials.at(i)->getPsBlock(), dials.at(i)->psIndex(), false);
        }
    });
    // The preset values went straight into the sets and not through the dials, so the dials are
    // reloaded once all rows are written.
    for (EditorPartsMixin *dial : dials)
        reloadSpecificWidget(dial);
}

// A type change overwrites its dials as well, so they join the base's list and undo can restore
// them together with the type.
QList<EditorPartsMixin *> PatchSystemEffectWidget::getLinkagePartsListForUndo(EditorPartsMixin *control)
{
    QList<EditorPartsMixin *> list = EditorWidgetBase::getLinkagePartsListForUndo(control);
    if (control == ui->chorusType)
        list += chorusDials();
    else if (control == ui->reverbType)
        list += reverbDials();
    return list;
}

} // namespace gui
} // namespace ted
} // namespace kov
