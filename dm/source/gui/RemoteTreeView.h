#pragma once

#include "dm/source/gui/BaseTreeView.h"

namespace kov {
namespace dman {
namespace gui {

// The base of the keyboard-side lists (the keyboard's areas, the package
// being edited): drops of the list onto itself reach one more operation.
class RemoteTreeView : public BaseTreeView
{
    Q_OBJECT

public:
    explicit RemoteTreeView(QWidget *parent = nullptr);

    bool acceptDropFromExternal() override { return true; }
    virtual void dropToSelfAreaEventProc(QModelIndex target, const QMimeData *data) = 0;

protected:
    void dropEvent(QDropEvent *event) override;
};

} // namespace gui
} // namespace dman
} // namespace kov
