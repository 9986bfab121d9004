#pragma once

#include <QLabel>
#include <QPixmap>

namespace kov {
namespace dman {
namespace gui {

// The trash of the transfer pages: what a list lets go of (a payload marked
// deletable) is handed back to that list to delete.
class TrashLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TrashLabel(QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showPixmap(bool highlighted);

    QPixmap m_normal;
    QPixmap m_highlight;
    bool m_highlighted = false;
};

} // namespace gui
} // namespace dman
} // namespace kov
