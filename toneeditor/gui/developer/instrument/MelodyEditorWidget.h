#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Melody window's page until the developer page is built: a caption on
// the window's Melody set.
class MelodyEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit MelodyEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
