#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

PatchEditorWidgetForPublish::PatchEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Patch, QStringLiteral("Stage Setting"), 242, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
