/*
 * Keeps the linked part parameters in a static list built on the first call; callers get an
 * implicitly shared Qt copy, so changing theirs leaves this one intact.
 */
#include "toneeditor/gui/pages/stagesetting/PatchMixerLinedList.h"

#include "dm/source/ps/PsIds.h"

namespace kov {
namespace ted {
namespace data {

QList<unsigned int> PatchMixerLinedList::get()
{
    namespace Id = dman::sysex::PS::Id::Patch;
    static const QList<unsigned int> lined{
        Id::PATCH_PART_VOLUME,      Id::PATCH_PART_PAN,
        Id::PATCH_PART_FINE_TUNE,   Id::PATCH_PART_COARSE_TUNE,
        Id::PATCH_PART_RESONANCE_ENABLE, Id::PATCH_PART_RESONANCE_RETURN_LEVEL,
    };
    return lined;
}

} // namespace data
} // namespace ted
} // namespace kov
