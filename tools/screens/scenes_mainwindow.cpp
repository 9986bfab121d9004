// The main window in each mode a user can reach.

#include "dm/source/gui/MainWindow.h"
#include "tests/support/MainWindowHost.h"
#include "tools/screens/ScreenScenes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QToolButton>

namespace kov {
namespace tools {
namespace {

// Clicks through the modes whose buttons are visible, takes one picture of each, and ends in
// Parameter Edit. The result is true only if no shot failed.
bool everyShownMode(ScreenShots &shots)
{
    dman::gui::MainWindow *window = shots.mainWindow();
    Ui_MainWindow &form = window->ui();
    const QList<QPair<QToolButton *, QString>> modes{
        {form.toolButtonParameterEdit, QStringLiteral("parameteredit")},
        {form.toolButtonTransfer, QStringLiteral("transfer")},
        {form.toolButtonPhraseConvert, QStringLiteral("phraseconvert")},
        {form.toolButtonPackageEdit, QStringLiteral("packageedit")},
        {form.toolButtonPackageTransfer, QStringLiteral("packagetransfer")},
        {form.toolButtonPreference, QStringLiteral("preference")},
    };
    bool ok = true;
    for (const auto &mode : modes) {
        // A hidden button is passed over without counting as a failure. Qt also reports a button
        // as not visible while a parent is hidden, so the window must be on screen by now.
        if (!mode.first->isVisible())
            continue;
        mode.first->click();
        // The shot stands to the left of && so that it is still taken after an earlier one has
        // failed.
        ok = shots.shoot(window, QStringLiteral("mainwindow-") + mode.second) && ok;
    }
    form.toolButtonParameterEdit->click();
    return ok;
}

// The transfer page after the keyboard was unplugged.
bool disconnected(ScreenShots &shots)
{
    dman::gui::MainWindow *window = shots.mainWindow();
    window->ui().toolButtonTransfer->click();
    // A negative port leaves nothing to unplug, so the wait is skipped too.
    if (window->isDeviceConnected() && shots.host().port() >= 0) {
        shots.host().emulator().unplug(shots.host().port());
        QDeadlineTimer deadline(10000);
        // The window can only notice the loss while events are processed, so they are pumped in
        // slices of up to 50 ms, for ten seconds at most.
        while (window->isDeviceConnected() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const bool ok = shots.shoot(window, QStringLiteral("mainwindow-disconnected"));
    window->ui().toolButtonParameterEdit->click();
    // After a timeout the picture has still been taken, but the scene fails because the window
    // remains connected.
    return ok && !window->isDeviceConnected();
}

const ScreenScenes scenes{
    {QStringLiteral("mainwindow"), everyShownMode},
    // Sorted after "mainwindow", so the modes are shot while connected.
    {QStringLiteral("mainwindow-unplugged"), disconnected},
};

} // namespace
} // namespace tools
} // namespace kov
