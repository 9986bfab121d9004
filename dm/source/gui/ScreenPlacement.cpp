/*
 * Places windows within a screen's available area, either centred on the primary screen or moved
 * and shrunk to fit.
 */
#include "dm/source/gui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kov {
namespace dman {
namespace gui {

void centreOnAvailableScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !window)
        return;
    const QRect available = screen->availableGeometry();
    // The frame includes the title bar and borders, and move() positions that frame too.
    QRect frame = window->frameGeometry();
    frame.moveCenter(QPoint((available.left() + available.right()) / 2,
                            (available.top() + available.bottom()) / 2));
    window->move(frame.topLeft());
}

QRect clampToAvailableScreen(const QRect &geometry)
{
    // A centre that lies on no screen, as after a monitor was unplugged, falls back to the primary
    // one.
    QScreen *screen = QGuiApplication::screenAt(geometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || geometry.isNull())
        return geometry;
    const QRect available = screen->availableGeometry();
    // Shrinking comes first, so moving one edge in cannot push the opposite edge out: on a screen
    // spanning 0 to 1919, a 400 wide window at 1800 moves to 1520.
    QRect rect(geometry.topLeft(), geometry.size().boundedTo(available.size()));
    if (rect.right() > available.right())
        rect.moveRight(available.right());
    if (rect.bottom() > available.bottom())
        rect.moveBottom(available.bottom());
    if (rect.left() < available.left())
        rect.moveLeft(available.left());
    if (rect.top() < available.top())
        rect.moveTop(available.top());
    return rect;
}

} // namespace gui
} // namespace dman
} // namespace kov
