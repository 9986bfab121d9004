/*
 * Supplies the Qt style sheet text for the mode tool buttons, with one rule for the normal state
 * and one for hovering.
 */
#include "dm/source/gui/StyleSheets.h"

namespace kov {
namespace dman {
namespace gui {

QString StyleSheets::modeToolButton()
{
    return QStringLiteral(
        "QToolButton { background-color: qlineargradient( x1: 0, y1: 0, x2: 0.2, y2: 1, stop: 0 #F7F7F7, "
        "stop: 1 #E7E7E7); color: black; border: 2px solid #191970; border-radius: 3px; } "
        "QToolButton::hover { background-color:white; font: bold; }\n");
}

} // namespace gui
} // namespace dman
} // namespace kov
