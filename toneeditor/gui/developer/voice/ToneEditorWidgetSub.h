#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class ToneEditorWidgetSub;
}

namespace kov {
namespace ted {
namespace gui {

class ToneDspEditorWidget;

// The tone's published parameters inside the developer tone page: effect
// sends, portamento and mono mode, octave shift and stretch tuning, filter,
// amp and key-follow filter with their key-off variants, the pan mode (bound
// but hidden), the two LFOs with their wave selectors, and a "DSP EDIT"
// button that opens the tone's DSP block as a window of its own. It edits
// the set of the page that adopts it, with that page's synchronizer and undo
// history; the DSP window and the wave selectors keep the set they were
// given when the page was initialised.
class ToneEditorWidgetSub : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit ToneEditorWidgetSub(QWidget *parent = nullptr);
    ~ToneEditorWidgetSub() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

    ToneDspEditorWidget *dspEditor() const { return m_dspEditor; }

public Q_SLOTS:
    // Shows the DSP window; the button stays grey until the window closes.
    void on_dspEditButton_clicked();

private:
    std::unique_ptr<Ui::ToneEditorWidgetSub> ui;
    ToneDspEditorWidget *m_dspEditor;
};

} // namespace gui
} // namespace ted
} // namespace kov
