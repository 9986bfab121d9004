#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class MelodySplitUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One of the eight splits of a Melody set at block {index}: the Split set
// it plays with its key and velocity ranges; it copies its split and
// pastes the last copied split into itself.
class MelodySplitUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    MelodySplitUnitWidget(int index, EditorWidgetBase *owner);
    ~MelodySplitUnitWidget() override;

    void initialize() override;
    Category category() const override { return dman::sysex::PS::Melody; }

public Q_SLOTS:
    void copyCurrentSplit();
    void pasteCurrentSplit();

private:
    std::unique_ptr<Ui::MelodySplitUnitWidget> ui;
    int m_index;
};

} // namespace gui
} // namespace ted
} // namespace kov
