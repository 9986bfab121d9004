#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The Inst window's page until the developer page is built: a caption on
// the window's Inst set.
class InstEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit InstEditorWidget(QWidget *parent = nullptr);
};

} // namespace gui
} // namespace ted
} // namespace kov
