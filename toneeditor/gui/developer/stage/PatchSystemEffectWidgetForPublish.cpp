#include "toneeditor/gui/developer/stage/PatchSystemEffectWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

PatchSystemEffectWidgetForPublish::PatchSystemEffectWidgetForPublish(QWidget *parent)
    : PatchSystemEffectWidget(parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
