#pragma once

#include "toneeditor/gui/pages/stagesetting/PatchMasterEffectWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The stage setting's master-effect page under a name of its own for the published
// editor; it works exactly as its base.
class PatchMasterEffectWidgetForPublish : public PatchMasterEffectWidget
{
    Q_OBJECT
public:
    explicit PatchMasterEffectWidgetForPublish(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
