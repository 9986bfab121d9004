#include "toneeditor/gui/developer/system/TableEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

TableEditorWidget::TableEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Table, QStringLiteral("Table"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
