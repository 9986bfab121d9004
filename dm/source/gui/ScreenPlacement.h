#pragma once

#include <QRect>

class QWidget;

namespace kov {
namespace dman {
namespace gui {

// Centres a window's frame on the available area of the primary screen.
void centreOnAvailableScreen(QWidget *window);

// A saved window geometry moved and, if need be, shrunk into the available
// area of the screen it is on (or the primary screen); a null one stays null.
QRect clampToAvailableScreen(const QRect &geometry);

} // namespace gui
} // namespace dman
} // namespace kov
