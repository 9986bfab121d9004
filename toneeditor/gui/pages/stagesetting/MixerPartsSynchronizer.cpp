/*
 * Decides whether a change to one part's control is kept from the matching control of a part
 * synchronized with it. The two resonance ids are settled first, by the partner's part number and
 * the page's word on its return level; other ids go to PatchZoneSynchronizer. The three questions
 * differ in the tone number they judge by: isSkip asks with the synchronizer's own set, isSkipIn
 * with what the given set holds for the source, and isSkipStep with the text passed in.
 */
#include "toneeditor/gui/pages/stagesetting/MixerPartsSynchronizer.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneSynchronizer.h"

namespace kov {
namespace ted {
namespace gui {

namespace Id = dman::sysex::PS::Id::Patch;

namespace {

// Parts 0 to 3 are the zones' parts.
constexpr int kZoneParts = 4;

} // namespace

MixerPartsSynchronizer::MixerPartsSynchronizer(data::PsDataContainer *set, QObject *owner)
    : PartsSynchronizer(set, owner)
    , m_owner(owner)
{
}

bool MixerPartsSynchronizer::isSkip(EditorPartsMixin *source, EditorPartsMixin *partner)
{
    const unsigned int id = source->psId();
    // An empty block path reads as part 0 and so counts as a zone's part.
    const int part = partner->getPsBlock().value(0, 0);
    if (id == Id::PATCH_PART_RESONANCE_ENABLE)
        return part >= kZoneParts;
    if (id == Id::PATCH_PART_RESONANCE_RETURN_LEVEL) {
        if (part >= kZoneParts)
            return true;
        // Part 5 is skipped before the page is asked; part 2 is skipped only when the page reports
        // its return level disabled. An owner that is not a mixer page gives null here, and the
        // return level then passes.
        auto *page = qobject_cast<MixerEditorWidget *>(m_owner);
        return page && !page->getPartResoReturnEnable(unsigned(part));
    }
    return PatchZoneSynchronizer::isSkip(psData(), source, partner);
}

bool MixerPartsSynchronizer::isSkipIn(const data::PsDataContainer &set, EditorPartsMixin *source,
                                      EditorPartsMixin *partner)
{
    const unsigned int id = source->psId();
    // The resonance answers depend on the part and the page, not on the values in the given set.
    if (id == Id::PATCH_PART_RESONANCE_ENABLE || id == Id::PATCH_PART_RESONANCE_RETURN_LEVEL)
        return isSkip(source, partner);
    return PatchZoneSynchronizer::isSkipForTone(&set, source, partner, source->getPsData(&set));
}

bool MixerPartsSynchronizer::isSkipStep(const data::PsDataContainer &set, EditorPartsMixin *source,
                                        EditorPartsMixin *partner, const QString &value)
{
    const unsigned int id = source->psId();
    if (id == Id::PATCH_PART_RESONANCE_ENABLE || id == Id::PATCH_PART_RESONANCE_RETURN_LEVEL)
        return isSkip(source, partner);
    // The part's own text, read for its own key.
    return PatchZoneSynchronizer::isSkipForTone(&set, partner, partner, value);
}

} // namespace gui
} // namespace ted
} // namespace kov
