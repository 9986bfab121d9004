#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LMMelodyVelocitySplitUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One velocity split of an LM melody split: the Split set it plays (its box
// asks for that set's editor), velocity range, maximum level, and velocity
// and controller level depths with their curves.
class LMMelodyVelocitySplitUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    LMMelodyVelocitySplitUnitWidget(int split, int velocitySplit, EditorWidgetBase *parent);
    ~LMMelodyVelocitySplitUnitWidget() override;

    void initialize() override;
    void reloadListItems_Substance() override;
    Category category() const override;

private:
    std::unique_ptr<Ui::LMMelodyVelocitySplitUnitWidget> ui;
    int m_split;
    int m_velocitySplit;
};

} // namespace gui
} // namespace ted
} // namespace kov
