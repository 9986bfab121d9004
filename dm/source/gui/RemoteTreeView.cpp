/*
 * Lets the base class handle each drop first, then passes drops that the list itself started to
 * dropToSelfAreaEventProc.
 */
#include "dm/source/gui/RemoteTreeView.h"

#include <QDropEvent>

namespace kov {
namespace dman {
namespace gui {

RemoteTreeView::RemoteTreeView(QWidget *parent)
    : BaseTreeView(parent)
{
}

void RemoteTreeView::dropEvent(QDropEvent *event)
{
    BaseTreeView::dropEvent(event);
    if (dragSource(event) != this)
        return;
    const QModelIndex target = indexAt(event->position().toPoint());
    // A drop on empty space has no valid index and gets no further handling.
    if (target.isValid() && target.model()) {
        dropToSelfAreaEventProc(target, event->mimeData());
        event->accept();
    }
}

} // namespace gui
} // namespace dman
} // namespace kov
