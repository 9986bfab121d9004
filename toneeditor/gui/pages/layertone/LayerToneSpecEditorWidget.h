#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Spec parameters that belong to the layer tones of a zone.
class LayerToneSpecEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit LayerToneSpecEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
