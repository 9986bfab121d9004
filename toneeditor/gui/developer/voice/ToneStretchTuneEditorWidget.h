#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The ToneStretchTune window's page until the developer page is built: a caption on
// the window's ToneStretchTune set.
class ToneStretchTuneEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit ToneStretchTuneEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
