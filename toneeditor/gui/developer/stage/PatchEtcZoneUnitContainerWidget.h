#pragma once

#include "toneeditor/gui/framework/EditorWidgetBase.h"

namespace kov {
namespace ted {
namespace gui {

// The four zone units of the older stage-setting layout in one column,
// zone 1 at the top, each adopted on the container's set.
class PatchEtcZoneUnitContainerWidget : public EditorWidgetBase
{
    Q_OBJECT
public:
    explicit PatchEtcZoneUnitContainerWidget(QWidget *parent = nullptr);

    void initialize() override;
    Category category() const override;
};

} // namespace gui
} // namespace ted
} // namespace kov
