#pragma once

// The parameter ids by their dictionary names: one constant per named row of
// PsParameterRows.inc, in a namespace per category, so code writes
//   PS::Id::Patch::PATCH_PART_TONE_NUM
// where it would otherwise write 225. A row renamed or taken out of the
// dictionary then stops the build at every use instead of quietly pointing
// the code at another parameter. Ids that name no parameter get no constant.

namespace kov {
namespace dman {
namespace sysex {
namespace PS {
namespace Id {

#define KOV_PS_TABLE(category) namespace category {
#define KOV_PS_ROW(id, name, ...) constexpr unsigned int name = id;
#define KOV_PS_GAP(id)
#define KOV_PS_END(category) }
#include "dm/source/ps/PsParameterRows.inc"
#undef KOV_PS_TABLE
#undef KOV_PS_ROW
#undef KOV_PS_GAP
#undef KOV_PS_END

} // namespace Id
} // namespace PS
} // namespace sysex
} // namespace dman
} // namespace kov
