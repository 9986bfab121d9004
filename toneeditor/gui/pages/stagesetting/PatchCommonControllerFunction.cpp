#include "toneeditor/gui/pages/stagesetting/PatchCommonControllerFunction.h"

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <algorithm>
#include <iterator>

namespace kov {
namespace ted {
namespace gui {

namespace {

constexpr int kZones = 4;
// Assignment targets 1 to 98 stand for control changes 0 to 97.
constexpr unsigned int kTargetOfCc0 = 1;
// The control changes whose last value stays in effect after the controller
// no longer sends them: modulation, expression, hold 1, sostenuto, soft.
// Portamento on/off (65) is left as it is.
constexpr int kResetControllers[] = {1, 11, 64, 66, 67};

} // namespace

QString PatchCommonControllerFunction::heldTarget(EditorWidgetBase *editor, EditorPartsMixin *target)
{
    data::PsDataContainer *set = editor->psData();
    return set ? set->getData(target->makePsDataKey(set)) : QString();
}

bool PatchCommonControllerFunction::resetByPrevTarget(EditorWidgetBase *editor, EditorPartsMixin *target,
                                                      const QString &previous, unsigned int zoneEnableId)
{
    data::PsDataContainer *set = editor->psData();
    // The zones' switches are read from the keyboard, which holds the shown
    // set alone: a set standing in for a further selected row resets
    // nothing, nor does a write the set did not take.
    if (!set || !set->talksToKeyboard() || heldTarget(editor, target) == previous)
        return true;
    const unsigned int old = set->stringToPsValue(previous, target->makePsDataKey(set));
    const int controller = int(old) - int(kTargetOfCc0);
    if (std::find(std::begin(kResetControllers), std::end(kResetControllers), controller)
        == std::end(kResetControllers))
        return true;

    for (int zone = 0; zone < kZones; ++zone) {
        unsigned int enabled = 0;
        if (!data::PsKeyboardLink::current()->receiveParameter(
                dman::sysex::PS::Patch, static_cast<unsigned short>(zoneEnableId), 0, 0,
                {static_cast<unsigned short>(zone)}, dman::sysex::PS::Work, &enabled))
            return false;
        comm::KeyboardCommunicatorTed *keyboard = set->keyboard();
        if (enabled == 1 && keyboard)
            keyboard->resetCc(zone, controller);
    }
    return true;
}

} // namespace gui
} // namespace ted
} // namespace kov
