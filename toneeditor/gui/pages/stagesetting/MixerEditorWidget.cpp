#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

MixerEditorWidget::MixerEditorWidget(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::Patch, QStringLiteral("Mixer"), -1, parent)
{
}

} // namespace gui
} // namespace ted
} // namespace kov
