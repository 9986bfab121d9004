#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Tone window's page until the developer page is built: a caption on
// the window's Tone set.
class ToneEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit ToneEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
