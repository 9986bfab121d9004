/*
 * Scrolls an area by dragging with the right mouse button. Mouse events reach handleMouse() by two
 * routes: the area's own handlers, and eventFilter() for the child widgets that
 * updateEventFilters() has visited. handleMouse() keeps the pressed and dragged flags, while the
 * mixin turns mouse travel into scroll bar values. The filters go on the widgets present at the
 * time of the call, so updateEventFilters() has to run again after controls are added.
 */
#include "toneeditor/gui/framework/GrabbableScrollArea.h"

#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace kov {
namespace ted {
namespace gui {

// The cursor is saved once, here. endGrab() puts this one back, so a cursor set on the area later
// is lost when the next grab ends.
GrabbableScrollAreaMixin::GrabbableScrollAreaMixin(QAbstractScrollArea *area)
    : m_area(area)
    , m_cursor(area->cursor())
{
}

GrabbableScrollAreaMixin::~GrabbableScrollAreaMixin() = default;

void GrabbableScrollAreaMixin::startGrab()
{
    // Global coordinates are needed: the content moves under the mouse while scrolling, and
    // positions local to a child would move with it.
    const QPoint p = QCursor::pos();
    m_startX = p.x();
    m_startY = p.y();
    m_startVertical = m_area->verticalScrollBar()->value();
    m_startHorizontal = m_area->horizontalScrollBar()->value();
}

void GrabbableScrollAreaMixin::grabbing()
{
    const QPoint p = QCursor::pos();
    // Computed from the start of the grab, not from the last move, so no error builds up. With the
    // bar at 40 and a press at x 300, moving to 280 gives 40 + 20 = 60; the scroll bar limits the
    // result to its range.
    m_area->horizontalScrollBar()->setValue(m_startHorizontal + (m_startX - p.x()));
    m_area->verticalScrollBar()->setValue(m_startVertical + (m_startY - p.y()));
    m_area->setCursor(Qt::ClosedHandCursor);
}

void GrabbableScrollAreaMixin::endGrab()
{
    m_area->setCursor(m_cursor);
}

GrabbableScrollArea::GrabbableScrollArea(QWidget *parent)
    : QScrollArea(parent)
    , GrabbableScrollAreaMixin(this)
{
    // Queued so that m_dragged outlives the release event itself: a context menu delivered right
    // after the release must still find it set to be swallowed.
    connect(this, &GrabbableScrollArea::afterMouseRelease, this, &GrabbableScrollArea::onAfterMouseRelease,
            Qt::QueuedConnection);
    setBackgroundRole(QPalette::Light);
}

void GrabbableScrollArea::updateEventFilters()
{
    updateEventFilters(this);
}

void GrabbableScrollArea::updateEventFilters(QWidget *widget)
{
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w)
            continue;
        // Repeating the walk is harmless: installing the same filter again does not make it run
        // twice, and the unique connection below is not doubled.
        w->installEventFilter(this);
        if (auto *control = dynamic_cast<EditorPartsMixin *>(w))
            connect(control->asWidget(), &QWidget::customContextMenuRequested, this,
                    &GrabbableScrollArea::onMouseRelease, Qt::UniqueConnection);
        updateEventFilters(w);
    }
}

void GrabbableScrollArea::onMousePress()
{
    startGrab();
    m_pressed = true;
}

void GrabbableScrollArea::onMouseMove()
{
    grabbing();
    // There is no minimum distance: a single move with the right button held already counts as a
    // drag.
    m_dragged = true;
}

void GrabbableScrollArea::onMouseRelease()
{
    m_pressed = false;
    endGrab();
    Q_EMIT afterMouseRelease();
}

void GrabbableScrollArea::onAfterMouseRelease()
{
    m_dragged = false;
}

void GrabbableScrollArea::handleMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            onMousePress();
        } else if (m_pressed) {
            // The right button's release went elsewhere: a left press is
            // never part of a grab, so the grab ended before it.
            m_pressed = false;
            m_dragged = false;
            endGrab();
        }
        break;
    case QEvent::MouseMove:
        if (m_pressed)
            onMouseMove();
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            m_pressed = false;
            endGrab();
            Q_EMIT afterMouseRelease();
        }
        break;
    default:
        break;
    }
}

bool GrabbableScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        handleMouse(event);
        break;
    case QEvent::MouseButtonRelease: {
        // Seen before the release is handled: a drag ends here and its
        // release, like the context menu after it, goes nowhere.
        const bool swallow = m_dragged;
        // This leaves m_dragged set, since the slot that clears it is queued.
        handleMouse(event);
        if (swallow)
            return true;
        break;
    }
    case QEvent::ContextMenu:
        if (m_dragged)
            return true;
        // A menu that opens takes the right button's release: the grab
        // ends as it opens, or it would outlast the button.
        if (m_pressed)
            onMouseRelease();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void GrabbableScrollArea::mousePressEvent(QMouseEvent *event)
{
    QScrollArea::mousePressEvent(event);
    handleMouse(event);
}

void GrabbableScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    QScrollArea::mouseMoveEvent(event);
    handleMouse(event);
}

void GrabbableScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollArea::mouseReleaseEvent(event);
    handleMouse(event);
}

} // namespace gui
} // namespace ted
} // namespace kov
