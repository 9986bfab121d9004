#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LMPianoEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The LMPiano set: tuning tables and pitch, the two piano channels with
// their per-key velocity splits, and the vibrato and filter/amp LFOs. The
// LFO box keeps its headings as the keyboard's engineers laid them out:
// "[Filter]" above the amplitude faders and "[Amp]" above the filter ones.
class LMPianoEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit LMPianoEditorWidget(QWidget *parent = nullptr);
    ~LMPianoEditorWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

private:
    std::unique_ptr<Ui::LMPianoEditorWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
