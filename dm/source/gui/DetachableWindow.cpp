#include "dm/source/gui/DetachableWindow.h"

#include "dm/source/data/KeyboardInfo.h"

#include <QCloseEvent>
#include <QLayout>

namespace kov {
namespace dman {
namespace gui {

DetachableWindow::DetachableWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Nothing keeps a closed window; a later detach makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
}

void DetachableWindow::setup(QLayout *layout, int index)
{
    m_layout = layout;
    m_index = index;
    // setLayout takes a layout off the widget that holds it, widgets and all.
    setLayout(layout);
    if (const data::KeyboardInfo *keyboard = data::KeyboardInfo::sm_nowKeyboard)
        setStyleSheet(keyboard->panelStyleSheet(QStringLiteral("QGroupBox")));
}

void DetachableWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT closing(m_layout, m_index);
    event->accept();
}

} // namespace gui
} // namespace dman
} // namespace kov
