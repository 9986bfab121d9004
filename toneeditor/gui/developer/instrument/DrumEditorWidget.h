#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Drum window's page until the developer page is built: a caption on
// the window's Drum set.
class DrumEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit DrumEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
