#pragma once

#include "toneeditor/gui/pages/common/PublishedEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Spec parameters that belong to the layer tones of a zone.
class LayerToneSpecEditorWidget : public PublishedEditorPage
{
    Q_OBJECT
public:
    explicit LayerToneSpecEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
