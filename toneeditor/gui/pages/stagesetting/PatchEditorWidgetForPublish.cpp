#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"

#include "dm/source/ps/PsIds.h"

namespace kov {
namespace ted {
namespace gui {

PatchEditorWidgetForPublish::PatchEditorWidgetForPublish(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Patch, QStringLiteral("Stage Setting"),
                        dman::sysex::PS::Id::Patch::PATCH_ETC_NAME, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
