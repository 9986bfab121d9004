#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"
#include "toneeditor/gui/pages/common/TimbreEditorWidgetForPublishMixin.h"

namespace kov {
namespace ted {
namespace gui {

class LayerToneSpecEditorWidget;

// The layer-tone page of zones 1 and 2; its data name is that of its
// companion tone, and it shows the Spec parameters of layer tones as well.
class LayerToneEditorWidgetForPublish : public StandInEditorPage, public TimbreEditorWidgetForPublishMixin
{
    Q_OBJECT
public:
    explicit LayerToneEditorWidgetForPublish(QWidget *parent = nullptr);

    void assignToneEditorWidget(ToneEditorWidgetForPublish *tone) override;
    ToneEditorWidgetForPublish *toneEditorWidget() const override { return m_tone; }
    void assignLayerToneSpecEditorWidget(LayerToneSpecEditorWidget *spec);
    LayerToneSpecEditorWidget *layerToneSpecEditorWidget() const { return m_spec; }

private:
    ToneEditorWidgetForPublish *m_tone = nullptr;
    LayerToneSpecEditorWidget *m_spec = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
