#pragma once

#include <QString>

namespace kov {
namespace dman {
namespace gui {

class StyleSheets
{
public:
    // The main window's mode and tool buttons: a light grey gradient with a
    // navy border, white and bold under the mouse.
    static QString modeToolButton();
};

} // namespace gui
} // namespace dman
} // namespace kov
