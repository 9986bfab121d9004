#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace kov {
namespace ted {
namespace gui {

// The two assignments ("1" and "2") of a knob, slider, wheel or pedal
// editor: the buttons that choose one and the panes that show it.
namespace PatchCommonAssignment {

// The style sheets of the chosen assignment's button and of the other.
QString styleSheetOn();
QString styleSheetOff();
// Assignment 0 styles the first button chosen, 1 the second; any other
// leaves both as they are.
void styleButtons(int assignment, QPushButton *first, QPushButton *second);
// Assignment 0 shows the first pane, 1 the second, the other hidden first;
// any other leaves both as they are.
void showPane(int assignment, QWidget *first, QWidget *second);

} // namespace PatchCommonAssignment

} // namespace gui
} // namespace ted
} // namespace kov
