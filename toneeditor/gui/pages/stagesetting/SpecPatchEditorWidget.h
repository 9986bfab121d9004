#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The stage setting's master volume and pan on the system-setting page.
class SpecPatchEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit SpecPatchEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
