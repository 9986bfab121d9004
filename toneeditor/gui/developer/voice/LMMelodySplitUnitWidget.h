#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <memory>

namespace Ui {
class LMMelodySplitUnitWidget;
}

namespace kov {
namespace ted {
namespace gui {

// One of the eight melody splits of an LM melody set: its key range and its
// four velocity splits. Its key range can be copied into the page's buffer
// and pasted onto another split (sent, one undo step; the velocity splits
// stay as they are).
class LMMelodySplitUnitWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    LMMelodySplitUnitWidget(int split, EditorWidgetBase *parent);
    ~LMMelodySplitUnitWidget() override;

    void initialize() override;
    Category category() const override;

public Q_SLOTS:
    void copyCurrentSplit();
    void pasteCurrentSplit();

private:
    std::unique_ptr<Ui::LMMelodySplitUnitWidget> ui;
    int m_split;
};

} // namespace gui
} // namespace ted
} // namespace kov
