#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The LMMelody window's page until the developer page is built: a caption on
// the window's LMMelody set.
class LMMelodyEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit LMMelodyEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
