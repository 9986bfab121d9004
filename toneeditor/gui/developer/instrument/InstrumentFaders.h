#pragma once

#include <QString>

namespace kov {
namespace ted {
namespace gui {

class SimpleFader;

// The conversions the instrument pages share between a fader's position
// and a stored value. Stored texts that are no number read as 0.
namespace InstrumentFaders {

// A signed cent value in a 16-bit field, shown -256 to 255.
void setupCents(SimpleFader *fader);
void showCents(SimpleFader *fader, const QString &stored);
QString centsToStore(const SimpleFader *fader);

// A 14-bit resonance edited in its upper 7 bits (steps of 128).
constexpr unsigned int kResonanceShift = 7;
void showResonance(SimpleFader *fader, const QString &stored);
QString resonanceToStore(const QString &text);

quint64 storedNumber(const QString &text);

} // namespace InstrumentFaders

} // namespace gui
} // namespace ted
} // namespace kov
