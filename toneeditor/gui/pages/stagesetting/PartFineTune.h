#pragma once

#include <QString>

namespace kov {
namespace ted {
namespace gui {

class EditorPartsDial2;

// The fine tune of a stage-setting part, on a dial in cents (-99 to +99);
// the set keeps it as the 10-bit fine pitch of ZulCentPitch. Every unit that
// shows a part's fine tune (zone, mixer part, the older part unit) goes
// through these.
namespace PartFineTune {

// Gives the dial the cents range, no display offset and 0 cents.
void setupDial(EditorPartsDial2 *dial);
// Shows a stored fine pitch in cents.
void show(EditorPartsDial2 *dial, const QString &stored);
// The cents the dial shows of a stored fine pitch, as show() shows them.
QString shownCents(const EditorPartsDial2 *dial, const QString &stored);
// The text the set keeps for the dial's cents.
QString toStore(const EditorPartsDial2 *dial);

} // namespace PartFineTune

} // namespace gui
} // namespace ted
} // namespace kov
