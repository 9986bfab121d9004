/*
 * Layer tone page of the published editor, which takes two child editors. Each is remembered and
 * inserted before the last item of the page layout, so they appear in the order they are assigned;
 * null only clears the stored pointer.
 */
#include "toneeditor/gui/pages/LayerToneEditorWidgetForPublish.h"

#include "toneeditor/gui/pages/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/ToneEditorWidgetForPublish.h"

#include <QVBoxLayout>

namespace kov {
namespace ted {
namespace gui {

LayerToneEditorWidgetForPublish::LayerToneEditorWidgetForPublish(QWidget *parent)
    : PublishedEditorPage(dman::sysex::PS::LayerTone, QStringLiteral("Layer Tone"), -1, parent)
{
}

void LayerToneEditorWidgetForPublish::assignToneEditorWidget(ToneEditorWidgetForPublish *tone)
{
    m_tone = tone;
    if (tone)
        pageLayout()->insertWidget(pageLayout()->count() - 1, tone);
}

void LayerToneEditorWidgetForPublish::assignLayerToneSpecEditorWidget(LayerToneSpecEditorWidget *spec)
{
    m_spec = spec;
    if (spec)
        pageLayout()->insertWidget(pageLayout()->count() - 1, spec);
}

} // namespace gui
} // namespace ted
} // namespace kov
