#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LMMelodyEditorWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The LMMelody set: volume, DCO number, redamper and pan table, the
// vibrato and filter/amp LFOs (under their headings as laid out: "[Filter]"
// above the amp faders, "[Amp]" above the filter ones), and eight melody
// splits of four velocity splits each. A velocity split's "Open Editor"
// reaches the page's owner as a request for the Split set it names.
class LMMelodyEditorWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit LMMelodyEditorWidget(QWidget *parent = nullptr);
    ~LMMelodyEditorWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

private:
    std::unique_ptr<Ui::LMMelodyEditorWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
