/*
 * Decides which zones are left out when an edit in one zone is repeated in others; a result of
 * true means skip. The instance methods settle the resonance return level first, from the state of
 * the target zone, and leave the rest to isSkipForTone(). They differ in the tone text they hand
 * it: what the source control shows, what a further row's set holds, or the value a step would
 * give the target.
 */
#include "toneeditor/gui/pages/stagesetting/PatchZoneSynchronizer.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

namespace kov {
namespace ted {
namespace gui {

namespace Id = dman::sysex::PS::Id::Patch;

PatchZoneSynchronizer::PatchZoneSynchronizer(data::PsDataContainer *set, QObject *owner)
    : PartsSynchronizer(set, owner)
    , m_owner(owner)
{
}

bool PatchZoneSynchronizer::isSkip(EditorPartsMixin *source, EditorPartsMixin *target)
{
    if (source->psId() == Id::PATCH_PART_RESONANCE_RETURN_LEVEL) {
        // With an owner of another class the cast yields null and no return level is held back.
        // The same goes for a target without a block index, where value() gives -1.
        auto *page = qobject_cast<PatchZoneWidget *>(m_owner);
        const int zone = target->getPsBlock().value(0, -1);
        return page && zone >= 0 && zone < PatchZoneWidget::kZones && !page->getPartResoReturnEnable(unsigned(zone));
    }
    return isSkip(psData(), source, target);
}

bool PatchZoneSynchronizer::isSkipIn(const data::PsDataContainer &set, EditorPartsMixin *source,
                                     EditorPartsMixin *target)
{
    if (source->psId() == Id::PATCH_PART_RESONANCE_RETURN_LEVEL)
        return isSkip(source, target);
    return isSkipForTone(&set, source, target, source->getPsData(&set));
}

bool PatchZoneSynchronizer::isSkipStep(const data::PsDataContainer &set, EditorPartsMixin *source,
                                       EditorPartsMixin *target, const QString &value)
{
    if (source->psId() == Id::PATCH_PART_RESONANCE_RETURN_LEVEL)
        return isSkip(source, target);
    // The zone's own text, read for its own key.
    return isSkipForTone(&set, target, target, value);
}

bool PatchZoneSynchronizer::isSkip(data::PsDataContainer *set, EditorPartsMixin *source, EditorPartsMixin *target)
{
    return isSkipForTone(set, source, target, source->getWidgetValueAsString());
}

bool PatchZoneSynchronizer::isSkipForTone(const data::PsDataContainer *set, EditorPartsMixin *source,
                                          EditorPartsMixin *target, const QString &toneText)
{
    if (!set || source->psId() != Id::PATCH_PART_TONE_NUM)
        return false;
    // A target without a block index counts as part 0, which neither rule below refuses.
    const int part = target->getPsBlock().value(0, 0);
    const unsigned int tone = set->stringToPsValue(toneText, source->makePsDataKey(set));
    dman::sysex::PS::Category kind = dman::sysex::PS::CategoryNone;
    bool preset = false;
    unsigned int area = 0;
    // A number that cannot be assigned to an area is let through.
    if (!dman::data::ToneAreaSwitchInfo::toneNumToMemTypeAndArea(tone, &kind, &preset, &area))
        return false;
    // For a drum set, target part 2 gives true and is left out, while part 4 gives false and takes
    // the number.
    if (kind == dman::sysex::PS::Drum)
        return part >= 1 && part <= 3;
    if (kind == dman::sysex::PS::LayerTone)
        return part >= 2;
    return false;
}

} // namespace gui
} // namespace ted
} // namespace kov
