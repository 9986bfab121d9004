#include "toneeditor/gui/developer/instrument/MelodyEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

MelodyEditorWidget::MelodyEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Melody, QStringLiteral("Melody"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
