// The Parameter Edit mode of the main window with each of its seven tabs in
// front: the tabs name the data they edit as a selection would. The Stage
// Setting tab with each of its own tabs in front, and its Zone tab once more
// with zone 2 switched off (its key-range bar grey). The System Setting page
// once more, built while the firmware 1.00 model entry is current: it decides
// then to leave out the MIDI Rx Filter group and the audio volume. Zone 1's
// tone page alone with each of its three tabs in front, its drum page on
// the top octave with the amp envelopes open, and its layer-tone page with
// the zone tone's strip, portamento box and Init-By-Wave switch, once more
// with the filter envelopes open.

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/MainWindow.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/layertone/LayerToneEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/layertone/LayerToneOscUnitWidget.h"
#include "toneeditor/gui/pages/layertone/LayerToneSpecEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"
#include "toneeditor/gui/pages/stagesetting/SpecPatchEditorWidget.h"
#include "toneeditor/gui/pages/system/SpecEditorWidget.h"
#include "toneeditor/gui/pages/tone/DrumEditorUnitWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/DrumEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"
#include "tools/screens/ScreenScenes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QToolButton>

namespace kov {
namespace tools {
namespace {

namespace PS = dman::sysex::PS;
using ped::gui::ParameterEditorRootWidget;
using ped::gui::ParameterEditorWidget;

ParameterEditorRootWidget *parameterEditMode(ScreenShots &shots)
{
    dman::gui::MainWindow *window = shots.mainWindow();
    window->show();
    window->ui().toolButtonParameterEdit->click();
    auto *root = qobject_cast<ParameterEditorRootWidget *>(window->ui().pageParameterEditor);
    if (!root)
        return nullptr;
    // The labels a selection gives; no data are exchanged with the keyboard.
    root->allTabs().at(0)->changePcCurrentArea(PS::Patch, PS::User, 2);
    const PS::Category zonePages[] = {PS::Drum, PS::LayerTone, PS::Tone, PS::Tone};
    for (int zone = 0; zone < 4; ++zone)
        root->getAllToneTabs().at(zone)->changePcCurrentArea(zonePages[zone], PS::Preset, 4 + zone);
    return root;
}

bool tab(ScreenShots &shots, int index, const QString &name)
{
    ParameterEditorRootWidget *root = parameterEditMode(shots);
    if (!root)
        return false;
    root->tabWidget()->setCurrentIndex(index);
    return shots.shoot(shots.mainWindow(), name);
}

// The Stage Setting tab with one of its own tabs in front; the scene leaves
// the tabs and the zone switch as it found them.
bool stageSettingTab(ScreenShots &shots, int index, bool zone2Off, const QString &name)
{
    ParameterEditorRootWidget *root = parameterEditMode(shots);
    if (!root || !root->stageSettingEditor())
        return false;
    root->tabWidget()->setCurrentIndex(0);
    ted::gui::PatchEditorWidgetForPublish *editor = root->stageSettingEditor();
    editor->tabWidget()->setCurrentIndex(index);
    ted::gui::EditorPartsMixin *zone2 =
        editor->zonePage()->units().at(1)->findParts(QStringLiteral("zoneEnable"));
    if (zone2Off && zone2)
        zone2->setValueFromString(QStringLiteral("0"));
    const bool shot = shots.shoot(shots.mainWindow(), name);
    if (zone2Off && zone2)
        zone2->setValueFromString(QStringLiteral("1"));
    editor->resetWidgetTabPosition();
    return shot;
}

bool systemSettingFirmware100(ScreenShots &shots)
{
    using dman::data::KeyboardInfo;
    KeyboardInfo *const before = KeyboardInfo::sm_nowKeyboard;
    KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0100Info();
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    QWidget tab; // after the host: the pages go before their sets
    auto *page = host.build<ted::gui::SpecEditorWidget>(PS::Spec, &tab);
    auto *unit = host.build<ted::gui::SpecPatchEditorWidget>(PS::Patch, &tab);
    page->assignSpecPatchEditorWidget(unit);
    KeyboardInfo::sm_nowKeyboard = before;
    // The frame shows the sets' contents once both editors are set up.
    page->reload();
    unit->reload();
    auto *layout = new QVBoxLayout(&tab);
    layout->addWidget(page);
    layout->addWidget(unit);
    tab.show();
    return shots.shoot(&tab, QStringLiteral("parameteredit-systemsetting-firmware100"));
}

bool toneTabs(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *page = host.buildInArea<ted::gui::ToneEditorWidgetForPublish>(PS::Tone, 0);
    // An algorithm with parameters, so that the DSP tab shows its units.
    if (auto *algorithm = page->findChild<QComboBox *>(QStringLiteral("dspAlgorithm")))
        algorithm->setCurrentIndex(1);
    page->reload();
    page->resize(page->sizeHint().expandedTo(QSize(760, 640)));
    page->show();
    auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const QString names[] = {QStringLiteral("tone"), QStringLiteral("dsp"), QStringLiteral("lfo")};
    bool ok = tabs && tabs->count() == 3;
    for (int i = 0; ok && i < 3; ++i) {
        tabs->setCurrentIndex(i);
        ok = shots.shoot(page, QStringLiteral("parameteredit-tonepage-z1-") + names[i]);
    }
    return ok;
}

bool drumTopOctave(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *page = host.buildInArea<ted::gui::DrumEditorWidgetForPublish>(PS::Drum, 0);
    auto *tone = host.buildInArea<ted::gui::ToneEditorWidgetForPublish>(PS::Tone, 0, page);
    page->assignToneEditorWidget(tone);
    auto *top = page->findChild<QAbstractButton *>(QStringLiteral("keyselectbutton11"));
    if (!top || page->units().isEmpty())
        return false;
    top->click();
    page->units().first()->findChild<QAbstractButton *>(QStringLiteral("ampEnvelopeButton"))->click();
    page->reload();
    tone->reload();
    page->resize(1560, 1100);
    page->show();
    return shots.shoot(page, QStringLiteral("parameteredit-drumpage-z1-top-octave"));
}

bool layerTonePage(ScreenShots &shots)
{
    test::EditorTestHost host(test::EditorTestHost::Options{false});
    auto *page = host.buildInArea<ted::gui::LayerToneEditorWidgetForPublish>(PS::LayerTone, 0);
    auto *tone = host.buildInArea<ted::gui::ToneEditorWidgetForPublish>(PS::Tone, 0, page);
    page->assignToneEditorWidget(tone);
    auto *spec = host.build<ted::gui::LayerToneSpecEditorWidget>(PS::Spec, page);
    page->assignLayerToneSpecEditorWidget(spec);
    page->reload();
    tone->reload();
    page->resize(1400, 1000);
    page->show();
    if (page->oscillatorUnits().size() != 6 || !shots.shoot(page, QStringLiteral("parameteredit-layertonepage-z1")))
        return false;
    QWidget *unit = page->oscillatorUnits().first();
    unit->findChild<QAbstractButton *>(QStringLiteral("filterEnvelopeButton"))->click();
    QCoreApplication::processEvents();
    if (auto *area = page->findChild<QScrollArea *>(QStringLiteral("scrollArea")))
        area->ensureWidgetVisible(unit->findChild<QWidget *>(QStringLiteral("filterEnvelopeGroupBox")), 0, 0);
    return shots.shoot(page, QStringLiteral("parameteredit-layertonepage-z1-filter-envelopes"));
}

const ScreenScenes scenes{
    {QStringLiteral("parameteredit-stagesetting"), [](ScreenShots &s) { return tab(s, 0, QStringLiteral("parameteredit-stagesetting")); }},
    {QStringLiteral("parameteredit-stagesetting-zone2off"), [](ScreenShots &s) { return stageSettingTab(s, 0, true, QStringLiteral("parameteredit-stagesetting-zone2off")); }},
    {QStringLiteral("parameteredit-stagesetting-common"), [](ScreenShots &s) { return stageSettingTab(s, 1, false, QStringLiteral("parameteredit-stagesetting-common")); }},
    {QStringLiteral("parameteredit-stagesetting-system"), [](ScreenShots &s) { return stageSettingTab(s, 2, false, QStringLiteral("parameteredit-stagesetting-system")); }},
    {QStringLiteral("parameteredit-stagesetting-master"), [](ScreenShots &s) { return stageSettingTab(s, 3, false, QStringLiteral("parameteredit-stagesetting-master")); }},
    {QStringLiteral("parameteredit-tonez1"), [](ScreenShots &s) { return tab(s, 1, QStringLiteral("parameteredit-tonez1")); }},
    {QStringLiteral("parameteredit-tonez2"), [](ScreenShots &s) { return tab(s, 2, QStringLiteral("parameteredit-tonez2")); }},
    {QStringLiteral("parameteredit-tonez3"), [](ScreenShots &s) { return tab(s, 3, QStringLiteral("parameteredit-tonez3")); }},
    {QStringLiteral("parameteredit-tonez4"), [](ScreenShots &s) { return tab(s, 4, QStringLiteral("parameteredit-tonez4")); }},
    {QStringLiteral("parameteredit-mixer"), [](ScreenShots &s) { return tab(s, 5, QStringLiteral("parameteredit-mixer")); }},
    {QStringLiteral("parameteredit-systemsetting"), [](ScreenShots &s) { return tab(s, 6, QStringLiteral("parameteredit-systemsetting")); }},
    {QStringLiteral("parameteredit-systemsetting-firmware100"), systemSettingFirmware100},
    {QStringLiteral("parameteredit-tonepage-z1"), toneTabs},
    {QStringLiteral("parameteredit-drumpage-z1"), drumTopOctave},
    {QStringLiteral("parameteredit-layertonepage-z1"), layerTonePage},
};

} // namespace
} // namespace tools
} // namespace kov
