// The main window in each mode a user can reach.

#include "dm/source/gui/MainWindow.h"
#include "tools/screens/ScreenScenes.h"

#include <QToolButton>

namespace kov {
namespace tools {
namespace {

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
        if (!mode.first->isVisible())
            continue;
        mode.first->click();
        ok = shots.shoot(window, QStringLiteral("mainwindow-") + mode.second) && ok;
    }
    form.toolButtonParameterEdit->click();
    return ok;
}

const ScreenScenes scenes{
    {QStringLiteral("mainwindow"), everyShownMode},
};

} // namespace
} // namespace tools
} // namespace kov
