#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The System window's page until the developer page is built: a caption on
// the window's System set.
class SystemEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit SystemEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
