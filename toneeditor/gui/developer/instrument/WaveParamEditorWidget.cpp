#include "toneeditor/gui/developer/instrument/WaveParamEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

WaveParamEditorWidget::WaveParamEditorWidget(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::WaveParam, QStringLiteral("WaveParam"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
