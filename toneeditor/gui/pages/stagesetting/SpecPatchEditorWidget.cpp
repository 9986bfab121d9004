#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

SpecPatchEditorWidget::SpecPatchEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Patch, QStringLiteral("Master"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
