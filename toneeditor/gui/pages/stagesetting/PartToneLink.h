#pragma once

#include <QString>

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
}
}

namespace kov {
namespace ted {
namespace gui {

// What the part of a zone takes from the zone's tone, for the zone units and
// the mixer's part units alike: the tone tab's system-effect sends and name,
// and the resonance the tone has on the keyboard.
namespace PartToneLink {

// Whether a key of a tone set is one of the tone's name, its system-effect
// sends or its resonance switches, the keys a part takes over or follows.
bool concernsPart(const QString &toneKey);
// The part's send (Patch id) that follows a tone's system-effect send; 0
// for any other tone id.
unsigned int partSendOf(unsigned int toneId);
// Whether the keyboard's Work tone of the zone has string or damper
// resonance. The first read that gets no answer ends the question (a
// second would only wait for its own time-out): false, and "Communication
// Error" requested.
bool toneHasResonance(int zone);
// Whether a tone id is one of the string and damper resonance switches.
bool isResonanceSwitch(unsigned int toneId);
// Whether a zone's tone set has string or damper resonance. A tone tab's
// set holds what its zone plays, and a whole image filled into it (a file
// loaded) holds it before the keyboard is sent it, so the set is asked,
// not the keyboard.
bool setHasResonance(const data::PsDataContainer &tone);

} // namespace PartToneLink

} // namespace gui
} // namespace ted
} // namespace kov
