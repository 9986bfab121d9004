#include "toneeditor/gui/pages/system/SpecEditorWidget.h"

#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

SpecEditorWidget::SpecEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Spec, QStringLiteral("System Setting"), -1, parent)
{
}

void SpecEditorWidget::assignSpecPatchEditorWidget(SpecPatchEditorWidget *editor)
{
    m_specPatch = editor;
    adopt(editor);
}

} // namespace gui
} // namespace ted
} // namespace kov
