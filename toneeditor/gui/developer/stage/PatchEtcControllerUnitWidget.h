#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class PatchEtcControllerUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// The controller settings of the older stage-setting layout: the target of
// each of the four knobs, bound to the knob's assignable parameter with the
// knob number alone as block path. The pedal and touch controls are bound
// to nothing.
class PatchEtcControllerUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchEtcControllerUnitWidget(QWidget *parent = nullptr);
    ~PatchEtcControllerUnitWidget() override;

    void initialize() override;
    Category category() const override;

private:
    std::unique_ptr<Ui::PatchEtcControllerUnitWidget> ui;
};

} // namespace gui
} // namespace ted
} // namespace kov
