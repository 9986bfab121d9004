#pragma once

namespace kov {
namespace ted {
namespace gui {

class ToneEditorWidgetForPublish;

// Second base of the timbre pages whose data carry a Tone set beside their
// own (drum, layer tone): the frame hands them the tone editor of that set.
class TimbreEditorWidgetForPublishMixin
{
public:
    virtual ~TimbreEditorWidgetForPublishMixin() = default;
    // The page takes the editor over (Qt parent and layout).
    virtual void assignToneEditorWidget(ToneEditorWidgetForPublish *tone) = 0;
    virtual ToneEditorWidgetForPublish *toneEditorWidget() const = 0;
};

} // namespace gui
} // namespace ted
} // namespace kov
