#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"

#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

DrumEditorWidgetForPublish::DrumEditorWidgetForPublish(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::Drum, QStringLiteral("Drum"), -1, parent)
{
}

void DrumEditorWidgetForPublish::assignToneEditorWidget(ToneEditorWidgetForPublish *tone)
{
    m_tone = tone;
    adopt(tone);
}

} // namespace gui
} // namespace ted
} // namespace kov
