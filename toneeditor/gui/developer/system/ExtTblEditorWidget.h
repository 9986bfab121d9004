#pragma once

#include "toneeditor/gui/pages/common/StandInEditorPage.h"

namespace kov {
namespace ted {
namespace gui {

// The ExtTbl window's page until the developer page is built: a caption on
// the window's ExtTbl set.
class ExtTblEditorWidget : public StandInEditorPage
{
    Q_OBJECT
public:
    explicit ExtTblEditorWidget(QWidget *parent = nullptr);

    // The model number the C-source output of ExtTbl sets is named after,
    // shared by the whole process; "---" while none has been chosen.
    static QString getOutputCSourceNum();
};

} // namespace gui
} // namespace ted
} // namespace kov
