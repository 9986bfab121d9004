#pragma once

#include "toneeditor/gui/pages/stagesetting/PatchEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The " Stage Setting " tab: the stage-setting editor with the tone numbers
// that exist, the tones the stage setting carries left alone when a whole
// image is put into it, and the stage setting marked as changed after every
// reload.
class PatchEditorWidgetForPublish : public PatchEditorWidget
{
    Q_OBJECT
public:
    explicit PatchEditorWidgetForPublish(QWidget *parent = nullptr);

    // The base's, then "1" in PATCH_ETC_CHANGED, unsent and without a change
    // signal: a reload is no edit of the user's.
    void reload() override;
    // Every key of the tone, drum and layer-tone parameters the set carries.
    QSet<QString> uselessKeys() override;
    // The base's lists, then tone numbers 0 to the last area of the Tone
    // category.
    void reloadListItems_Substance() override;

Q_SIGNALS:
    // Declared for the older stage-setting wiring; nothing emits it.
    void part1ToneSent();
};

} // namespace gui
} // namespace ted
} // namespace kov
