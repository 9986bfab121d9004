#pragma once

#include <QList>
#include <QString>

namespace kov {
namespace ted {
namespace gui {

class EditorPartsMixin;
class EditorWidgetBase;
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

// A 16-bit key-plus-fine pitch (a signed 7-bit key over 9 fine bits) on a
// coarse fader (shown lowestCoarse - 64 to 63) and a fine fader (shown
// -512 to 511). A pair below the lowest pitch stores the lowest pitch.
void setupKeyCent(SimpleFader *coarse, SimpleFader *fine, quint64 lowestCoarse = 1);
// Shows the half of the stored pitch that the fader edits.
void showKeyCent(SimpleFader *fader, bool coarse, const QString &stored);
// An edit of the half `edited` (coarse or fine): writes the pitch word of
// the coarse fader's key, in the page's set and in each further selected
// row's set, each with the edited half over its own other half, then shows
// the pair a reload of the page's set shows.
void writeKeyCent(EditorWidgetBase *page, SimpleFader *coarse, SimpleFader *fine, const SimpleFader *edited);

quint64 storedNumber(const QString &text);

// Shows another block of an array: the first block element of each control
// becomes `first` and the controls are re-read through the page with the
// set locked, so what they emit meanwhile is not written back.
void switchFirstBlock(EditorWidgetBase *page, const QList<EditorPartsMixin *> &controls, quint16 first);
// The same for the block element at `level` (0 outermost).
void switchBlock(EditorWidgetBase *page, const QList<EditorPartsMixin *> &controls, int level, quint16 value);

} // namespace InstrumentFaders

} // namespace gui
} // namespace ted
} // namespace kov
