#pragma once

#include "toneeditor/gui/pages/stagesetting/PatchCommonUnitWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The stage setting's common page under a name of its own for the published
// editor; it works exactly as its base.
class PatchCommonUnitWidgetForPublish : public PatchCommonUnitWidget
{
    Q_OBJECT
public:
    explicit PatchCommonUnitWidgetForPublish(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
