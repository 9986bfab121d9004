#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"
#include "toneeditor/gui/pages/common/TimbreEditorWidgetForPublishMixin.h"

namespace kov {
namespace ted {
namespace gui {

// The drum page of zone 1; its data name is that of its companion tone.
class DrumEditorWidgetForPublish : public StandInEditorPage, public TimbreEditorWidgetForPublishMixin
{
    Q_OBJECT
public:
    explicit DrumEditorWidgetForPublish(QWidget *parent = nullptr);

    void assignToneEditorWidget(ToneEditorWidgetForPublish *tone) override;
    ToneEditorWidgetForPublish *toneEditorWidget() const override { return m_tone; }

private:
    ToneEditorWidgetForPublish *m_tone = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
