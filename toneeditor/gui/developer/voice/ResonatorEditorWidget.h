#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Resonator window's page until the developer page is built: a caption on
// the window's Resonator set.
class ResonatorEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit ResonatorEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
