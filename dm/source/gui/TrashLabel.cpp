/*
 * Accepts drags of deletable payloads and passes the deletion back to the list they came from. The
 * highlighted picture follows the drag: on when a payload is accepted, off when it leaves or is
 * dropped.
 */
#include "dm/source/gui/TrashLabel.h"

#include "dm/source/data/MimeData.h"
#include "dm/source/gui/BaseTreeView.h"

#include <QDragEnterEvent>

namespace kov {
namespace dman {
namespace gui {

TrashLabel::TrashLabel(QWidget *parent)
    : QLabel(parent)
    , m_normal(QStringLiteral(":/images/trash.png"))
    , m_highlight(QStringLiteral(":/images/trash2.png"))
{
    setAcceptDrops(true);
    showPixmap(false);
}

void TrashLabel::showPixmap(bool highlighted)
{
    m_highlighted = highlighted;
    setPixmap(highlighted ? m_highlight : m_normal);
}

void TrashLabel::dragEnterEvent(QDragEnterEvent *event)
{
    // Data that is not a data::MimeData object casts to null and is refused.
    const auto *payload = qobject_cast<const data::MimeData *>(event->mimeData());
    if (payload && payload->deletable) {
        event->accept();
        showPixmap(true);
        return;
    }
    event->ignore();
}

void TrashLabel::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    showPixmap(false);
}

void TrashLabel::dropEvent(QDropEvent *event)
{
    event->accept();
    // No leave event follows a drop, so the highlight is reset here.
    showPixmap(false);
    const auto *payload = qobject_cast<const data::MimeData *>(event->mimeData());
    if (!payload || !payload->deletable)
        return;
    if (auto *source = qobject_cast<BaseTreeView *>(payload->sourceWidget))
        source->sendToTrash();
}

} // namespace gui
} // namespace dman
} // namespace kov
