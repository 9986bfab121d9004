#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PianoSplitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One velocity split of one key of a piano layer: the Split set it plays,
// its velocity range top, level and damper switch, at {layer, key, split}.
// The layer unit aims it at another key without writing.
class PianoSplitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    PianoSplitWidget(int layer, int key, int split, EditorWidgetBase *parent);
    ~PianoSplitWidget() override;

    void initialize() override;
    Category category() const override { return dman::sysex::PS::Piano; }

    void setPianoSplitKeyNum(unsigned int key);

private:
    std::unique_ptr<Ui::PianoSplitWidget> ui;
    int m_layer;
    int m_split;
    int m_key;
};

} // namespace gui
} // namespace ted
} // namespace kov
