#pragma once

#include "dm/source/gui/LocalTreeView.h"

namespace kov {
namespace dman {
namespace gui {

// The user-data files of the user's data folder.
class PcTreeView : public LocalTreeView
{
    Q_OBJECT

public:
    using LocalTreeView::LocalTreeView;

    // The data folder of the settings, made again if the user removed it.
    QDir dataDirecotry() const override;
};

} // namespace gui
} // namespace dman
} // namespace kov
