#include "toneeditor/gui/developer/instrument/PianoEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

PianoEditorWidget::PianoEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Piano, QStringLiteral("Piano"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
