#pragma once

#include "dm/source/ps/PsTypes.h"

class QComboBox;
class QToolButton;

namespace kov {
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {

class EditorWidgetBase;
class ToneNumComboBox;

// The data-select buttons of the stage-setting pages: a hidden combo box
// holds the parameter (its index is the number of the data), a tool button
// shows the data's area label and name on two lines and opens the data
// selector through the modal-dialog service, as every dialog of the
// developer windows opens, so that whoever answers those answers it too. An
// index below the category's preset count names a preset area, any other the
// user area index - presets.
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
// Whether a button follows its hidden list while the page shows set. A set
// other than the page's own, or one the keyboard does not hold (the shown
// set standing in for a further selected row), reaches the list only while
// an edit runs for it; a showing again of the page's own set puts back what
// the page showed before that. In each the button keeps its label, and no
// name is asked of the keyboard: each read blocks the window until the
// keyboard answers, for a name the button would not keep.
bool labelsShowing(const EditorWidgetBase &page, const data::PsDataContainer *set);
// Runs the data selector on the combo box's current data and moves the combo
// box to the choice (an ordinary edit of its parameter); nothing when the
// user cancels. A user row r becomes the dictionary's preset count + r, and
// for arpeggios 100 more (the arpeggio numbers after the preset ones).
void exec(Category category, int presets, QComboBox *combo);

// The tone buttons of the zones and the mixer's parts show the area label of
// a tone number and the name of the part's tone on the keyboard. A number
// outside the model's tone table shows itself as its label.
void setToneText(unsigned int tone, unsigned int part, QToolButton *button);
// The tone number a part's tone list shows, as the set reads the list's
// text.
unsigned int toneOfList(const data::PsDataContainer *set, ToneNumComboBox *list);
// A tone number past the part's tone list (as a file or the keyboard may
// hold it), the number the set holds: the list shows no item, quietly, and
// the button names the number as it names a tone of the list, where it
// follows its list (labelsShowing). False for a number of the list, which
// the list itself shows.
bool showTonePastList(const data::PsDataContainer *set, ToneNumComboBox *list, unsigned int part,
                      QToolButton *button);
// A tone number taken over from a linked set: a number of the list moves the
// list, which writes it as the list's own edit; a number past the list is
// stored as it stands (unsent: the linked set sent it) and shown, since the
// list's move to no item would stand for an empty text.
void takeLinkedTone(data::PsDataContainer *set, unsigned int tone, const QVector<unsigned short> &block,
                    ToneNumComboBox *list, unsigned int part, QToolButton *button);
// The label alone, with an empty second line: nothing is read.
void setToneLabel(unsigned int tone, QToolButton *button);
// The tone button's second line; "&" is doubled so that it shows.
void setToneName(QString name, QToolButton *button);
// Runs the data selector on the part's tone areas, starting at the tone
// number's area: the chosen tone number, or -1 when the user cancels.
int execTone(unsigned int tone, unsigned int part);
// The tone number of a preset or user row of a tone category.
unsigned int toneOfChoice(MemType memType, Category category, int row);

} // namespace DataSelectButton

} // namespace gui
} // namespace ted
} // namespace kov
