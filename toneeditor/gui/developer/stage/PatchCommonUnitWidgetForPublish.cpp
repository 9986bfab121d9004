#include "toneeditor/gui/developer/stage/PatchCommonUnitWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

PatchCommonUnitWidgetForPublish::PatchCommonUnitWidgetForPublish(QWidget *parent)
    : PatchCommonUnitWidget(parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
