/*
 * Drives the grab of the scroll area mixin from the mouse events: a right press starts it, moves
 * continue it and the release ends it, each after the list's own handling.
 */
#include "dm/source/gui/GrabbableListWidget.h"

#include <QMouseEvent>

namespace kov {
namespace dman {
namespace gui {

GrabbableListWidget::GrabbableListWidget(QWidget *parent)
    : QListWidget(parent)
    , GrabbableScrollAreaMixin(this)
{
}

void GrabbableListWidget::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    // button() is the one just pressed, buttons() all that are held, so a grab needs the right
    // button alone.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton)
        startGrab();
}

void GrabbableListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        endGrab();
}

void GrabbableListWidget::mouseMoveEvent(QMouseEvent *event)
{
    QListWidget::mouseMoveEvent(event);
    if (event->buttons() == Qt::RightButton)
        grabbing();
}

} // namespace gui
} // namespace dman
} // namespace kov
