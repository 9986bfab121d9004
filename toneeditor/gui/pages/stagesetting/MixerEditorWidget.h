#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The mixer of the current stage setting's parts.
class MixerEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit MixerEditorWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    // Zone 1's tone area and DSP line as other pages report them, and a
    // part's change in either direction (part, element, value text).
    void part1ToneAreaChangedFromExternal(int area);
    void part1DspLineChangedFromExternal(bool on);
    void part1234ChangedFromInternal(uint part, uint element, QString value);
    void part1234ChangedFromExternal(uint part, uint element, QString value);
};

} // namespace gui
} // namespace ted
} // namespace kov
