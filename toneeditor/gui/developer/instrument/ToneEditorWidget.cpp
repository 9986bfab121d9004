#include "toneeditor/gui/developer/instrument/ToneEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

ToneEditorWidget::ToneEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Tone, QStringLiteral("Tone"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
