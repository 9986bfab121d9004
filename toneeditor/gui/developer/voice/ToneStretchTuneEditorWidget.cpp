#include "toneeditor/gui/developer/voice/ToneStretchTuneEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

ToneStretchTuneEditorWidget::ToneStretchTuneEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::ToneStretchTune, QStringLiteral("ToneStretchTune"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
