#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"

#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

namespace kov {
namespace ted {
namespace gui {

LayerToneEditorWidgetForPublish::LayerToneEditorWidgetForPublish(QWidget *parent)
    : StandInEditorPage(dman::sysex::PS::LayerTone, QStringLiteral("Layer Tone"), -1, parent)
{
}

void LayerToneEditorWidgetForPublish::assignToneEditorWidget(ToneEditorWidgetForPublish *tone)
{
    m_tone = tone;
    adopt(tone);
}

void LayerToneEditorWidgetForPublish::assignLayerToneSpecEditorWidget(LayerToneSpecEditorWidget *spec)
{
    m_spec = spec;
    adopt(spec);
}

} // namespace gui
} // namespace ted
} // namespace kov
