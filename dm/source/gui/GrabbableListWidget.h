#pragma once

#include "toneeditor/gui/framework/GrabbableScrollArea.h"

#include <QListWidget>

namespace kov {
namespace dman {
namespace gui {

// A list widget whose content also scrolls by dragging with the right mouse
// button.
class GrabbableListWidget : public QListWidget, public ted::gui::GrabbableScrollAreaMixin
{
    Q_OBJECT
public:
    explicit GrabbableListWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace gui
} // namespace dman
} // namespace kov
