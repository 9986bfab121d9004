#pragma once

#include <QFrame>
#include <QLineEdit>

namespace kov {
namespace ted {
namespace gui {

// The line edit of the fader and the dial's input box: reports every key
// press after handling it as a line edit does.
class SimpleFaderLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SimpleFaderLineEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}

Q_SIGNALS:
    void keyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The fader's drag strip: reports horizontal movement while a button is
// held, and the release that ends the drag.
class MouseTracker : public QFrame
{
    Q_OBJECT
public:
    explicit MouseTracker(QWidget *parent = nullptr) : QFrame(parent) {}
    bool isPressed() const { return m_pressed; }

Q_SIGNALS:
    void tracking(int dx);
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_lastX = 0;
    bool m_pressed = false;
};

} // namespace gui
} // namespace ted
} // namespace kov
