#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The WaveParam window's page until the developer page is built: a caption on
// the window's WaveParam set.
class WaveParamEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit WaveParamEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
