#include "toneeditor/gui/developer/voice/StretchTuneEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

StretchTuneEditorWidget::StretchTuneEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::StretchTune, QStringLiteral("StretchTune"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
