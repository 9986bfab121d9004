#include "toneeditor/gui/developer/voice/ResonatorEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

ResonatorEditorWidget::ResonatorEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Resonator, QStringLiteral("Resonator"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
