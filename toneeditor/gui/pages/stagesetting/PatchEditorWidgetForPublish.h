#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The stage-setting page; its name is the stage setting's (PATCH_ETC_NAME).
class PatchEditorWidgetForPublish : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit PatchEditorWidgetForPublish(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
