#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The LMPiano window's page until the developer page is built: a caption on
// the window's LMPiano set.
class LMPianoEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit LMPianoEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
