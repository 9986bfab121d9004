#pragma once

class QStyle;

namespace kov {
namespace ted {
namespace gui {

// The one Fusion style that the switch buttons and dials draw with, owned by
// the application object (made on first use).
QStyle *sharedControlStyle();

} // namespace gui
} // namespace ted
} // namespace kov
