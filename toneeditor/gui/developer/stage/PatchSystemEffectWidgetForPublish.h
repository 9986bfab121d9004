#pragma once

#include "toneeditor/gui/pages/stagesetting/PatchSystemEffectWidget.h"

namespace kov {
namespace ted {
namespace gui {

// The stage setting's system-effect page under a name of its own for the published
// editor; it works exactly as its base.
class PatchSystemEffectWidgetForPublish : public PatchSystemEffectWidget
{
    Q_OBJECT
public:
    explicit PatchSystemEffectWidgetForPublish(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
