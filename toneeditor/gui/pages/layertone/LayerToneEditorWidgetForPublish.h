#pragma once

#include "toneeditor/gui/pages/common/TimbreEditorWidgetForPublishMixin.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidget.h"

#include <QList>

namespace kov {
namespace ted {
namespace gui {

class LayerToneOscUnitWidget;
class LayerToneSpecEditorWidget;
class PartsSyncButton;

// The layer-tone page of zones 1 and 2 (the set's area number): the layer
// tone with the zone tone's common strip, portamento box and DSP block lent
// by a second tone page (they keep editing that page's Tone set), the
// keyboard's Init-By-Wave switch of a Spec editor in place of the form's
// own, all 1600 split numbers listed, and no after-depth dials.
// Before a switch editor is assigned, the form's own switch answers.
class LayerToneEditorWidgetForPublish : public LayerToneEditorWidget, public TimbreEditorWidgetForPublishMixin
{
    Q_OBJECT
public:
    explicit LayerToneEditorWidgetForPublish(QWidget *parent = nullptr);
    ~LayerToneEditorWidgetForPublish() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    bool isCheckOverride() override;
    void setCheckOverride(bool on) override;
    EditorWidgetBase *createOscUnitWidget(int osc) override;
    QLayout *createOscWidgetLayout(QWidget *parent) override;
    void addOscWidgetToLayout(QLayout *layout, QWidget *unit, int stretch) override;
    void assignToneEditorWidget(ToneEditorWidgetForPublish *tone) override;
    ToneEditorWidgetForPublish *toneEditorWidget() const override { return m_tone; }

    void assignLayerToneSpecEditorWidget(LayerToneSpecEditorWidget *spec);
    LayerToneSpecEditorWidget *layerToneSpecEditorWidget() const { return m_spec; }
    QList<LayerToneOscUnitWidget *> oscillatorUnits() const;

public Q_SLOTS:
    void setDetachedWindowVisibles(bool visible) override;
    void setAllSyncButtonState(bool on) override;

private:
    QList<PartsSyncButton *> m_syncButtons;
    LayerToneSpecEditorWidget *m_spec = nullptr;
    ToneEditorWidgetForPublish *m_tone = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
