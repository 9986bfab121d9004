#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

class SpecPatchEditorWidget;

// The system-setting page; it shows the stage setting's master controls of its companion as well.
class SpecEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit SpecEditorWidget(QWidget *parent = nullptr);

    // Takes the companion's controls into this page.
    void assignSpecPatchEditorWidget(SpecPatchEditorWidget *editor);
    SpecPatchEditorWidget *specPatchEditorWidget() const { return m_specPatch; }

private:
    SpecPatchEditorWidget *m_specPatch = nullptr;
};

} // namespace gui
} // namespace ted
} // namespace kov
