#pragma once

#include <QString>

namespace kov {
namespace ted {
namespace gui {

class EditorWidgetBase;
class EditorPartsMixin;

namespace PatchCommonControllerFunction {

// The assignment's target as the editor's set holds it.
QString heldTarget(EditorWidgetBase *editor, EditorPartsMixin *target);

// After the target of a knob, slider, wheel or pedal assignment has been
// written: when the set's target moved away from a controller whose value
// would stay in effect on the keyboard (modulation, expression, hold 1,
// sostenuto, soft), sends its reset value on the part of every zone in
// which the physical controller is enabled, as the keyboard's Work memory
// says (zoneEnableId, block [zone]). previous is heldTarget before the
// write: the control cannot tell it, since a Default shows the new target
// on the control before the write. Where the set still holds previous
// (locked, or standing in for a further selected row) the keyboard's
// target did not move and nothing is read or sent. Stops at the first read
// that fails: nothing is reset for the remaining zones. False when a read
// failed.
bool resetByPrevTarget(EditorWidgetBase *editor, EditorPartsMixin *target, const QString &previous,
                       unsigned int zoneEnableId);

} // namespace PatchCommonControllerFunction

} // namespace gui
} // namespace ted
} // namespace kov
