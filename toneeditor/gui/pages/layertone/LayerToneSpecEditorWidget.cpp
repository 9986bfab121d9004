#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

LayerToneSpecEditorWidget::LayerToneSpecEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Spec, QStringLiteral("Layer Tone Settings"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
