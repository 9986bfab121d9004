#pragma once

#include <QCursor>
#include <QScrollArea>

class QAbstractScrollArea;

namespace kov {
namespace ted {
namespace gui {

// Scrolling by grabbing: while the right button is held the content follows
// the mouse, and the cursor is a closed hand.
class GrabbableScrollAreaMixin
{
public:
    explicit GrabbableScrollAreaMixin(QAbstractScrollArea *area);
    virtual ~GrabbableScrollAreaMixin();

    void startGrab();
    void grabbing();
    void endGrab();

private:
    QAbstractScrollArea *m_area;
    int m_startX = 0;
    int m_startY = 0;
    int m_startVertical = 0;
    int m_startHorizontal = 0;
    QCursor m_cursor;
};

// The scroll area of the editor pages: grabs anywhere over its content,
// also over the controls inside it. A drag swallows the release and the
// context menu that would follow it.
class GrabbableScrollArea : public QScrollArea, public GrabbableScrollAreaMixin
{
    Q_OBJECT
public:
    explicit GrabbableScrollArea(QWidget *parent = nullptr);

    void updateEventFilters();
    void updateEventFilters(QWidget *widget);
    bool isPressed() const { return m_pressed; }
    bool isDragged() const { return m_dragged; }
    void onMousePress();
    void onMouseMove();

Q_SIGNALS:
    void afterMouseRelease();

public Q_SLOTS:
    void onAfterMouseRelease();
    void onMouseRelease();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The grab steps shared by the area's own handlers and the filter.
    void handleMouse(QEvent *event);

    bool m_pressed = false;
    bool m_dragged = false;
};

} // namespace gui
} // namespace ted
} // namespace kov
