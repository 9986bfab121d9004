#include "toneeditor/gui/developer/instrument/InstEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

InstEditorWidget::InstEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Inst, QStringLiteral("Inst"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
