#pragma once

#include "dm/source/ps/PsTypes.h"

class QComboBox;
class QToolButton;

namespace kov {
namespace ted {
namespace gui {

// The data-select buttons of the stage-setting pages: a hidden combo box
// holds the parameter (its index is the number of the data), a tool button
// shows the data's area label and name on two lines and opens the data
// selector. An index below the category's preset count names a preset area,
// any other the user area index - presets.
namespace DataSelectButton {

using Category = dman::sysex::PS::Category;
using MemType = dman::sysex::PS::MemType;

// How many presets the current keyboard model lists for the category.
int modelPresetCount(Category category);
// How many preset areas the dictionary gives the category.
int dictionaryPresetCount(Category category);

void indexToAreaAndMemType(int index, int presets, int &area, MemType &memType);
// Nothing for a negative index. The name of a user area is read from the
// keyboard.
void setText(int index, Category category, int presets, QToolButton *button);
// Runs the data selector on the combo box's current data and moves the combo
// box to the choice (an ordinary edit of its parameter); nothing when the
// user cancels. A user row r becomes the dictionary's preset count + r, and
// for arpeggios 100 more (the arpeggio numbers after the preset ones).
void exec(Category category, int presets, QComboBox *combo);

} // namespace DataSelectButton

} // namespace gui
} // namespace ted
} // namespace kov
