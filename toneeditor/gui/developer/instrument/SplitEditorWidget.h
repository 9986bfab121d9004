#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Split window's page until the developer page is built: a caption on
// the window's Split set.
class SplitEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit SplitEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
