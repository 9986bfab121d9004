#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Piano window's page until the developer page is built: a caption on
// the window's Piano set.
class PianoEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit PianoEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
