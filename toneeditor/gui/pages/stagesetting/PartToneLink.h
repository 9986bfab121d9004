#pragma once

#include <QString>

namespace kov {
namespace ted {
namespace gui {

// What the part of a zone takes from the zone's tone, for the zone units and
// the mixer's part units alike: the tone tab's system-effect sends and name,
// and the resonance the tone has on the keyboard.
namespace PartToneLink {

// Whether a key of a tone set is one of the tone's name or its
// system-effect sends, the keys a part takes over.
bool concernsPart(const QString &toneKey);
// The part's send (Patch id) that follows a tone's system-effect send; 0
// for any other tone id.
unsigned int partSendOf(unsigned int toneId);
// Whether the keyboard's Work tone of the zone has string or damper
// resonance. The first read that gets no answer ends the question (a
// second would only wait for its own time-out): false, and "Communication
// Error" requested.
bool toneHasResonance(int zone);

} // namespace PartToneLink

} // namespace gui
} // namespace ted
} // namespace kov
