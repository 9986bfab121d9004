#include "toneeditor/gui/developer/stage/PatchMasterEffectWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

PatchMasterEffectWidgetForPublish::PatchMasterEffectWidgetForPublish(QWidget *parent)
    : PatchMasterEffectWidget(parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
