#include "toneeditor/gui/developer/instrument/DrumEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

DrumEditorWidget::DrumEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Drum, QStringLiteral("Drum"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
