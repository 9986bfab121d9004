#pragma once

#include <functional>

class QString;
class QWidget;

namespace kov {
namespace ted {
namespace gui {

class EditorPartsComboBox;

// Keeps a pair of key lists with the low key strictly below the high key
// after `edited` moved, then writes or not (any other widget: `write`
// runs):
// - in order: `write` runs (the edit is written as chosen);
// - out of order: the edited box moves to one key from the other and nothing is
//   written here; its corrected key comes back as its own edit;
// - where that key lies outside the list (a low key chosen against a high
//   key at the bottom, a high key against a low key at the top), the other
//   box moves instead, after `write` has run, so no box is ever left
//   without a key.
void keepKeyRangeStrict(QWidget *edited, EditorPartsComboBox *low, EditorPartsComboBox *high,
                        const std::function<void()> &write);

// Shows a stored key in a key list. A text the list does not hold still
// moves the box, so that neither the box nor the order kept above goes on
// from the key of a set shown before: a number past either end of the
// list shows that end, any other text the key the set reads it as
// (`setReading`).
void showStoredKey(EditorPartsComboBox *box, const QString &stored, unsigned int setReading);
// The key's text showStoredKey shows, worked out without showing it.
QString storedKeyText(EditorPartsComboBox *box, const QString &stored, unsigned int setReading);

} // namespace gui
} // namespace ted
} // namespace kov
