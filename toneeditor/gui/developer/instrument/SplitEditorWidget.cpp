#include "toneeditor/gui/developer/instrument/SplitEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

SplitEditorWidget::SplitEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Split, QStringLiteral("Split"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
