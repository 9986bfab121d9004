#include "dm/source/gui/PcTreeView.h"

#include "dm/source/gui/Settings.h"

namespace kov {
namespace dman {
namespace gui {

QDir PcTreeView::dataDirecotry() const
{
    return QDir(etc::Settings::get()->mainDataDirectory());
}

} // namespace gui
} // namespace dman
} // namespace kov
