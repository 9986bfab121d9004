#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The StretchTune window's page until the developer page is built: a caption on
// the window's StretchTune set.
class StretchTuneEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit StretchTuneEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
