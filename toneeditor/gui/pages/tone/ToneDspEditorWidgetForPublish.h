#pragma once

#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The " DSP " tab of the tone page: the tone's DSP block reduced to the
// algorithm and twelve 7-bit units (the most any algorithm uses), untitled,
// without the 16-bit parameters and without the Enable button.
class ToneDspEditorWidgetForPublish : public ToneDspEditorWidget
{
    Q_OBJECT
public:
    explicit ToneDspEditorWidgetForPublish(QWidget *parent = nullptr);

    void initialize() override;
    int parameter7Elems() const override { return 12; }
};

} // namespace gui
} // namespace ted
} // namespace kov
