#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LMPianoSplitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One velocity split of one key of an LM piano channel: split number,
// velocity range, maximum level, depth and level curve. Its layer moves it
// from key to key; each move shows the new key's values and writes them
// back once.
class LMPianoSplitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    LMPianoSplitWidget(int channel, int key, int split, EditorWidgetBase *parent);
    ~LMPianoSplitWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

    // Binds the six controls to the same channel and split of another key.
    void setLMPianoSplitKeyNum(unsigned int key);

private:
    std::unique_ptr<Ui::LMPianoSplitWidget> ui;
    int m_channel;
    int m_key;
    int m_split;
};

} // namespace gui
} // namespace ted
} // namespace kov
