// The data selector dialog (a user list whose names came from the keyboard,
// a preset list, the store selector) and the parameter-edit home page.

#include "dm/source/data/KeyboardInfo.h"
#include "parameditor/ParameterEditorHomeWidget.h"
#include "tests/support/MainWindowHost.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "tools/screens/ScreenScenes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTreeWidget>

namespace kov {
namespace tools {
namespace {

using ped::gui::EditDataSelector;
namespace PS = dman::sysex::PS;

constexpr int kDrumToneAreaOffset = 180; // drum user area 0 is Tone user area 180

// Polls the third column of the dialog's top-level rows until none of them reads LOADING_TEXT, and
// gives up after 20 seconds. An empty list counts as loaded at once. The dialog must have a tree
// named dataList, since the pointer is used unchecked.
bool namesLoaded(EditDataSelector &dialog)
{
    auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("dataList"));
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        bool loading = false;
        for (int row = 0; row < list->topLevelItemCount() && !loading; ++row)
            loading = list->topLevelItem(row)->text(2) == EditDataSelector::LOADING_TEXT;
        if (!loading)
            return true;
        // Events are handled for at most 50 ms per pass, so queued updates can reach the list and
        // the deadline is still looked at between passes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

bool userDrums(ScreenShots &shots)
{
    shots.mainWindow(); // connects and chooses the keyboard model
    const QStringList names{QStringLiteral("Studio Kit"), QStringLiteral("Brush Jazz"), QString(),
                            QStringLiteral("R&B Kit"), QStringLiteral("Dance Kit")};
    for (int area = 0; area < names.size(); ++area) {
        // The index is the drum user area: "Brush Jazz" at index 1 goes to Tone user area 181. The
        // empty entry at index 2 is passed over, so area 2 gets no set from here.
        if (!names.at(area).isEmpty())
            shots.host().channel().setSet(PS::Tone, PS::User, kDrumToneAreaOffset + area, names.at(area), 100);
    }
    EditDataSelector dialog;
    dialog.setupForToneAreaSelection(0);
    // Needs the current keyboard chosen by mainWindow() above. Area 1 is the one named "Brush
    // Jazz", and row 1 is selected below.
    dialog.assignEditedInfo({dman::data::KeyboardInfo::sm_nowKeyboard.load()->areaNumberToUiString(PS::Drum, PS::User, 1)});
    EditDataSelector::Data state;
    state.memType = PS::User;
    state.category = PS::Drum;
    state.row = 1;
    dialog.setState(&state);
    const bool loaded = namesLoaded(dialog);
    // The shot comes first in the condition, so a picture is written even when the names timed
    // out; the scene then still fails.
    return shots.shoot(&dialog, QStringLiteral("dataselector-user")) && loaded;
}

// Does not wait for names, so the result depends on the picture alone.
bool presetMelodies(ScreenShots &shots)
{
    shots.mainWindow();
    EditDataSelector dialog;
    dialog.setupForToneAreaSelection(2);
    EditDataSelector::Data state;
    state.memType = PS::Preset;
    state.category = PS::Melody;
    state.row = 4;
    dialog.setState(&state);
    return shots.shoot(&dialog, QStringLiteral("dataselector-preset"));
}

bool storeSelector(ScreenShots &shots)
{
    shots.mainWindow();
    EditDataSelector dialog;
    dialog.setupForUserAreaSelector(PS::Patch, 3);
    const bool loaded = namesLoaded(dialog);
    return shots.shoot(&dialog, QStringLiteral("dataselector-store")) && loaded;
}

bool homePage(ScreenShots &shots)
{
    ped::gui::ParameterEditorHomeWidget home;
    home.initialize();
    return shots.shoot(&home, QStringLiteral("parametereditor-home"));
}

// The names are what the command line selects by. all() sorts them, so the order here does not set
// the run order.
const ScreenScenes scenes{
    {QStringLiteral("dataselector-preset"), presetMelodies},
    {QStringLiteral("dataselector-store"), storeSelector},
    {QStringLiteral("dataselector-user"), userDrums},
    {QStringLiteral("parametereditor-home"), homePage},
};

} // namespace
} // namespace tools
} // namespace kov
