/*
 * Pastes a copied part into a block as one undo step, in a fixed order: tone number, remaining
 * values, bend limits. The copied pairs are split first so that the tone can go ahead of the rest.
 * The shown set decides on the waiting notice and the controls listed for undo, while each reached
 * set decides for itself whether it takes the tone number.
 */
#include "toneeditor/gui/pages/stagesetting/PartPaste.h"

#include "dm/source/ps/PsIds.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/WaitingNotice.h"

#include <algorithm>

namespace kov {
namespace ted {
namespace gui {

namespace PS = dman::sysex::PS;
namespace Id = PS::Id::Patch;

namespace {

// The part's range sets both bend limits of its zone, as the keyboard sets
// them from it, stored unsent: a range the limits give already leaves them
// as they are.
void storeLimitsOfBendRange(data::PsDataContainer *set, const QVector<unsigned short> &block)
{
    const unsigned int range = set->getDataAsPsValue(Id::PATCH_PART_BEND_RANGE, block, 0);
    // Compared with the larger limit: with limits 2 and 12, a range of 12 changes nothing and the
    // 2 survives, while a range of 7 sets both to 7.
    if (range == std::max(set->getDataAsPsValue(Id::PATCH_ETC_ZONE_BENDRANGE_LOW, block, 0),
                          set->getDataAsPsValue(Id::PATCH_ETC_ZONE_BENDRANGE_HI, block, 0)))
        return;
    set->setData(range, Id::PATCH_ETC_ZONE_BENDRANGE_LOW, block, 0, false);
    set->setData(range, Id::PATCH_ETC_ZONE_BENDRANGE_HI, block, 0, false);
}

} // namespace

void pastePart(EditorWidgetBase *unit, const QVector<unsigned short> &block, const QString &name,
               const QList<EditorPartsMixin *> &toneLinkage)
{
    data::PsDataContainer *shownSet = unit->psData();
    if (!shownSet)
        return;
    EditorWidgetBase::CopyList rest;
    QString tone;
    bool rangePasted = false;
    for (const auto &pair : unit->copyBufferEntry(name)) {
        // The id alone sorts the pair; the target block is given later, when the values are
        // written.
        const unsigned int id = shownSet->extractPsIdFromKey(pair.first);
        if (id == Id::PATCH_PART_TONE_NUM) {
            tone = pair.second;
        } else {
            rangePasted = rangePasted || id == Id::PATCH_PART_BEND_RANGE;
            rest.append(pair);
        }
    }
    // A null tone means that the copy held no tone number; the tone is then neither compared nor
    // written.
    const bool toneChanges = !tone.isNull() && shownSet->getData(Id::PATCH_PART_TONE_NUM, block, 0) != tone;
    // Must be taken before the first write below, or it would hold pasted values instead of the
    // old ones.
    const EditorWidgetBase::SetValuesBefore before(toneChanges ? toneLinkage : QList<EditorPartsMixin *>(), shownSet);

    WaitingNotice waiting(toneChanges);
    EditorWidgetBase::UndoStep step(unit);
    if (!tone.isNull()) {
        unit->editEachReached([&tone, &block](data::PsDataContainer *set, bool send) {
            // The sets reached need not all be stage settings, and this id and block belong to the
            // Patch category only.
            if (set->category() == PS::Patch && set->getData(Id::PATCH_PART_TONE_NUM, block, 0) != tone)
                set->setData(tone, Id::PATCH_PART_TONE_NUM, block, 0, send);
        });
    }
    unit->pasteListToBlock(block, rest);
    if (rangePasted) {
        // Runs after the values are pasted, since each set's limits are derived from the range it
        // holds by then.
        unit->editEachReached([&block](data::PsDataContainer *set, bool) {
            if (set->category() == PS::Patch)
                storeLimitsOfBendRange(set, block);
        });
    }
    before.addTo(step);
}

} // namespace gui
} // namespace ted
} // namespace kov
