#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Table window's page until the developer page is built: a caption on
// the window's Table set.
class TableEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit TableEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
