/*
 * Shows a modal notice around blocking work and has the main window locked meanwhile. The
 * constructor counts the instance and decides once whether it may show. display() then locks,
 * raises s_displaying and paints; closing lowers the flag, and the destructor that brings the
 * count to zero unlocks.
 */
#include "dm/source/gui/WaitingNotifierWindow.h"

#include "dm/source/gui/ScreenPlacement.h"
#include "ui_WaitingNotifierWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPalette>

namespace kov {
namespace dman {
namespace gui {

std::atomic<bool> WaitingNotifierWindow::s_displaying{false};

namespace {

QMutex s_mutex;
int s_count = 0;
bool s_suppression = false;
std::atomic<WaitingNotifierWindow::LockHandler> s_lockHandler{nullptr};

void lockMainWindow(bool locked)
{
    // Loaded once, so the test and the call use the same pointer even if the handler is replaced
    // in between. Without a handler nothing is locked.
    if (WaitingNotifierWindow::LockHandler handler = s_lockHandler.load())
        handler(locked);
}

struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb colour;
};

// A dark window with white text, so that it stands out over any page.
const PaletteEntry kPalette[] = {
    {QPalette::All, QPalette::Window, qRgb(53, 53, 53)},
    {QPalette::All, QPalette::Button, qRgb(53, 53, 53)},
    {QPalette::All, QPalette::Light, qRgb(79, 79, 79)},
    {QPalette::All, QPalette::Midlight, qRgb(66, 66, 66)},
    {QPalette::All, QPalette::Dark, qRgb(26, 26, 26)},
    {QPalette::All, QPalette::AlternateBase, qRgb(26, 26, 26)},
    {QPalette::All, QPalette::Mid, qRgb(35, 35, 35)},
    {QPalette::All, QPalette::Base, qRgb(0, 0, 0)},
    {QPalette::All, QPalette::Shadow, qRgb(0, 0, 0)},
    {QPalette::All, QPalette::WindowText, qRgb(255, 255, 255)},
    {QPalette::All, QPalette::Text, qRgb(255, 255, 255)},
    {QPalette::All, QPalette::BrightText, qRgb(255, 255, 255)},
    {QPalette::All, QPalette::ButtonText, qRgb(255, 255, 255)},
    {QPalette::All, QPalette::ToolTipBase, qRgb(255, 255, 220)},
    {QPalette::All, QPalette::ToolTipText, qRgb(0, 0, 0)},
    {QPalette::Disabled, QPalette::WindowText, qRgb(26, 26, 26)},
    {QPalette::Disabled, QPalette::Text, qRgb(26, 26, 26)},
    {QPalette::Disabled, QPalette::ButtonText, qRgb(26, 26, 26)},
    {QPalette::Disabled, QPalette::Base, qRgb(53, 53, 53)},
    {QPalette::Disabled, QPalette::AlternateBase, qRgb(53, 53, 53)},
};

} // namespace

WaitingNotifierWindow::WaitingNotifierWindow(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::WaitingNotifierWindow>())
{
    {
        QMutexLocker locker(&s_mutex);
        ++s_count;
        // The first instance makes the count 1 and may show; one nested in it makes the count 2
        // and may not. The decision is not revisited when the outer one goes.
        m_displayable = s_count == 1 && !s_suppression;
    }
    if (!m_displayable) {
        setVisible(false);
        return;
    }
    m_ui->setupUi(this);
    QPalette palette = this->palette();
    // Applied in table order. A row for All writes every group, so the Disabled rows must come
    // after it: WindowText first becomes white everywhere, then dark for disabled widgets.
    for (const PaletteEntry &entry : kPalette)
        palette.setColor(entry.group, entry.role, QColor(entry.colour));
    setPalette(palette);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    centreOnAvailableScreen(this);
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    setWindowOpacity(0.9);
}

WaitingNotifierWindow::~WaitingNotifierWindow()
{
    // Closed while this class's closeEvent() can still be reached; in the base destructors the
    // override no longer applies.
    close();
    m_ui.reset();
    bool last = false;
    {
        QMutexLocker locker(&s_mutex);
        --s_count;
        // Decided under the mutex, as the count may change once it is released.
        last = s_count == 0;
    }
    if (last) {
        // The mutex is free here, so an event handler may open a new waiting
        // window while the queue runs.
        QCoreApplication::processEvents();
        // Unlocking comes after the queue has run, so a request to close the main window made
        // during the work meets the lock. The handler gets false even if display() never locked.
        lockMainWindow(false);
    }
}

void WaitingNotifierWindow::display()
{
    if (!m_displayable)
        return;
    lockMainWindow(true);
    s_displaying = true;
    setVisible(true);
    // Paints the notice before the blocking work starts. Clicks and keys stay queued until a later
    // pass of the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitingNotifierWindow::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // Only the window that is shown ends the display: an inner window closing
    // while the outer one stays up must not stop the event processing that
    // keeps the outer one painted.
    if (m_displayable)
        s_displaying = false;
}

void WaitingNotifierWindow::setSuppression(bool suppressed)
{
    QMutexLocker locker(&s_mutex);
    // Affects windows constructed from now on; existing ones keep their decision.
    s_suppression = suppressed;
}

int WaitingNotifierWindow::count()
{
    QMutexLocker locker(&s_mutex);
    return s_count;
}

void WaitingNotifierWindow::setLockHandler(LockHandler handler)
{
    s_lockHandler = handler;
}

} // namespace gui
} // namespace dman
} // namespace kov
