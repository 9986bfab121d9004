#pragma once

namespace kov {
namespace ted {
namespace gui {

class EditorWidgetBase;
class EditorPartsMixin;

namespace PatchCommonControllerFunction {

// After the target of a knob, slider, wheel or pedal assignment has changed:
// when the old target was a controller whose value would stay in effect on
// the keyboard (modulation, expression, hold 1, sostenuto, soft), sends its
// reset value on the part of every zone in which the physical controller is
// enabled, as the keyboard's Work memory says (zoneEnableId, block [zone]).
// The target is the bound selector whose new value has just been written; it
// still remembers the value before the edit. Stops at the first read that
// fails: nothing is reset for the remaining zones. False when a read failed.
bool resetByPrevTarget(EditorWidgetBase *editor, EditorPartsMixin *target, unsigned int zoneEnableId);

} // namespace PatchCommonControllerFunction

} // namespace gui
} // namespace ted
} // namespace kov
