#pragma once

#include <QList>

class QWidget;

namespace kov {
namespace ted {
namespace gui {

class EditorFormBase;

// Before a program that hosts developer windows quits: the sets that any
// of the windows holds unsaved are listed in the unsaved-files dialog, each
// checked at first, so a hurried OK loses nothing. OK saves the checked
// sets through their windows; the others are left to go with the program.
// True when the program may quit: nothing was unsaved (no dialog is shown),
// or every checked set was saved. False, the program to stay open with
// every window as it was, when the dialog is cancelled or a checked set is
// not saved (its window has said why). GUI thread only.
bool saveUnsavedSetsBeforeQuit(QWidget *parent, const QList<EditorFormBase *> &windows);

} // namespace gui
} // namespace ted
} // namespace kov
