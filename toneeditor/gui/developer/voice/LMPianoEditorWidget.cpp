#include "toneeditor/gui/developer/voice/LMPianoEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

LMPianoEditorWidget::LMPianoEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::LMPiano, QStringLiteral("LMPiano"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
