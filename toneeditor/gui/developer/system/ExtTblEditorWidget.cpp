#include "toneeditor/gui/developer/system/ExtTblEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

ExtTblEditorWidget::ExtTblEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::ExtTbl, QStringLiteral("ExtTbl"), -1, parent)
{
}

QString ExtTblEditorWidget::getOutputCSourceNum()
{
    return QStringLiteral("---");
}

} // namespace gui
} // namespace ted
} // namespace kov
