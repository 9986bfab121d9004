#include "toneeditor/gui/developer/voice/LMMelodyEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

LMMelodyEditorWidget::LMMelodyEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::LMMelody, QStringLiteral("LMMelody"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
