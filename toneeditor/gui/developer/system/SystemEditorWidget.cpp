#include "toneeditor/gui/developer/system/SystemEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

SystemEditorWidget::SystemEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::System, QStringLiteral("System"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
