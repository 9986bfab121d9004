#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

MixerEditorWidget::MixerEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Patch, QStringLiteral("Mixer"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
