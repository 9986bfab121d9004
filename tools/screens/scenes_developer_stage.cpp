// The units of the older stage-setting layout and the published variants of
// the stage-setting units, each on a Patch set of the test host as a host of
// the developer tools would adopt it. The part units are adopted by a
// stage-setting editor that keeps a zone synchronizer for them, the
// published part unit by a published one, so that it shows its tone button.

#include "dm/source/data/KeyboardInfo.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/gui/developer/stage/PatchCommonUnitWidgetForPublish.h"
#include "toneeditor/gui/developer/stage/PatchEtcControllerUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcEffectUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcSequencesUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitContainerWidget.h"
#include "toneeditor/gui/developer/stage/PatchEtcZoneUnitWidget.h"
#include "toneeditor/gui/developer/stage/PatchMasterEffectWidgetForPublish.h"
#include "toneeditor/gui/developer/stage/PatchPartUnitWidgetForPublish.h"
#include "toneeditor/gui/developer/stage/PatchSystemEffectWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneSynchronizer.h"
#include "tools/screens/ScreenScenes.h"

#include <QVBoxLayout>

namespace kov {
namespace tools {
namespace {

namespace PS = dman::sysex::PS;

// Shows a unit alone in a window of its own and shoots it.
bool shootAlone(ScreenShots &shots, ted::gui::EditorWidgetBase *unit, const QString &name)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(unit);
    const bool ok = ScreenShots::showWhole(&window, name) && shots.shoot(&window, name);
    // The host owns the unit; the window only lent it a place.
    layout->removeWidget(unit);
    unit->setParent(nullptr);
    return ok;
}

template <class Unit, class... Args>
bool unitAlone(ScreenShots &shots, const QString &name, Args... args)
{
    // Offline: what the pictures show comes from the set and the model's
    // lists, not from a keyboard.
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    // The stage setting registers the lists the units show.
    host.build<ted::gui::PatchEditorWidget>(PS::Patch);
    auto *unit = host.build<Unit>(PS::Patch, args...);
    unit->reload();
    return shootAlone(shots, unit, name);
}

// An older zone unit adopted by a stage-setting editor.
template <class Editor, class Part>
bool partUnit(ScreenShots &shots, const QString &name)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *editor = host.build<Editor>(PS::Patch);
    auto *sync = new ted::gui::PatchZoneSynchronizer(editor->psData(), editor);
    editor->zoneUnitSynchronizer = sync;
    editor->setSynchronizer(sync);
    auto *unit = new Part(0, editor);
    editor->initializeSubUnit(unit);
    unit->reload();
    const bool ok = shootAlone(shots, unit, name);
    // Back with the editor, which owns it.
    unit->setParent(editor);
    return ok;
}

bool stageUnits(ScreenShots &shots)
{
    using namespace ted::gui;
    dman::data::KeyboardInfo *const before = dman::data::KeyboardInfo::sm_nowKeyboard;
    if (!before)
        dman::data::KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0110Info();
    bool ok = partUnit<PatchEditorWidget, PatchPartUnitWidget>(shots, QStringLiteral("developer-stage-partunit"));
    ok = partUnit<PatchEditorWidgetForPublish, PatchPartUnitWidgetForPublish>(
             shots, QStringLiteral("developer-stage-partunit-publish")) && ok;
    ok = unitAlone<PatchEtcZoneUnitWidget>(shots, QStringLiteral("developer-stage-etczone"), 0) && ok;
    ok = unitAlone<PatchEtcZoneUnitContainerWidget>(shots, QStringLiteral("developer-stage-etczonecontainer")) && ok;
    ok = unitAlone<PatchEtcControllerUnitWidget>(shots, QStringLiteral("developer-stage-etccontroller")) && ok;
    ok = unitAlone<PatchEtcSequencesUnitWidget>(shots, QStringLiteral("developer-stage-etcsequences")) && ok;
    ok = unitAlone<PatchEtcEffectUnitWidget>(shots, QStringLiteral("developer-stage-etceffect")) && ok;
    ok = unitAlone<PatchCommonUnitWidgetForPublish>(shots, QStringLiteral("developer-stage-common-publish")) && ok;
    ok = unitAlone<PatchSystemEffectWidgetForPublish>(shots, QStringLiteral("developer-stage-systemeffect-publish"))
         && ok;
    ok = unitAlone<PatchMasterEffectWidgetForPublish>(shots, QStringLiteral("developer-stage-mastereffect-publish"))
         && ok;
    dman::data::KeyboardInfo::sm_nowKeyboard = before;
    return ok;
}

const ScreenScenes scenes{
    {QStringLiteral("developer-stage-units"), stageUnits},
};

} // namespace
} // namespace tools
} // namespace kov
