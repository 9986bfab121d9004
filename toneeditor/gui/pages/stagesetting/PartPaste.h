#pragma once

#include <QList>
#include <QString>
#include <QVector>

namespace kov {
namespace ted {
namespace gui {

class EditorPartsMixin;
class EditorWidgetBase;

// Pastes a zone's part, as copied under name, into the zone of block on
// every selected row, for every unit that pastes a part (the zone unit and
// the older part unit). The part's tone number goes first: the keyboard
// loads the tone with its own sends, which the pasted ones then replace. A
// set whose tone is the pasted one already takes no number, lest the
// keyboard load the tone afresh and drop the edits the zone's tone tab
// shows. A paste that changes the tone lists in its step the controls a
// tone choice lists (toneLinkage: the tone control and the sends), so that
// its undo and redo send the sends again after the tone they give back,
// those the paste left as it found them included. The pasted range sets
// the zone's two bend limits, in each set from that set's own.
void pastePart(EditorWidgetBase *unit, const QVector<unsigned short> &block, const QString &name,
               const QList<EditorPartsMixin *> &toneLinkage);

} // namespace gui
} // namespace ted
} // namespace kov
