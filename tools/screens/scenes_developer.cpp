// The developer tools: the eighteen category windows opened through the
// developer host on a generated workspace, the set selection and preference
// dialogs, and the General-MIDI test panel with a key held and a message
// typed on its sender line.

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/shell/GeneralController.h"
#include "toneeditor/gui/developer/shell/PreferenceDialog.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EmulatorPortMemory.h"
#include "tests/support/MainWindowHost.h"
#include "toneeditor/gui/developer/shell/PsSelectionDialog.h"
#include "toneeditor/gui/developer/system/DspRamMonitorWidget.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorUnitWidget.h"
#include "toneeditor/gui/developer/system/ResoRamMonitorWidget.h"
#include "toneeditor/gui/developer/system/SystemEditorWidget.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"
#include "tools/screens/ScreenScenes.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace kov {
namespace tools {
namespace {

// Needs neither the emulator nor a workspace: the panel is built directly and freed when the scene
// returns.
bool generalController(ScreenShots &shots)
{
    auto panel = std::make_unique<ted::gui::GeneralController>();
    // Shown as a key left held (checked) and a typed line; nothing is sent.
    if (auto *key = panel->findChild<QPushButton *>(QStringLiteral("key60")))
        key->setChecked(true);
    // Both lookups are guarded, so a control that is not found leaves the picture without that
    // detail and does not fail the scene.
    if (auto *line = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_MMSender")))
        line->setText(QStringLiteral("F0 7E 7F 09 01 F7 "));
    panel->show();
    return shots.shoot(panel.get(), QStringLiteral("developer-generalcontroller"));
}

// The workspace's settings and folder for as long as a scene runs.
class Workspace
{
public:
    // Remembers the current folder and settings pointer before either is replaced, so the
    // destructor can put them back whether or not the setup succeeds.
    Workspace()
        : m_previousFolder(QDir::currentPath())
        , m_previousSettings(ted::data::Settings::s_current)
    {
        QString error;
        // An empty result from write() means failure. When the temporary folder is invalid,
        // write() is not called and the message ends without a reason.
        m_ok = m_dir.isValid() && !DevWorkspace::write(m_dir.path(), &error).isEmpty();
        if (!m_ok) {
            QTextStream(stderr) << "developer workspace: " << error << '\n';
            return;
        }
        // The settings are filled before they become the current ones, and the working directory
        // moves last. On failure neither global is touched.
        DevWorkspace::applyTo(m_settings);
        ted::data::Settings::s_current = &m_settings;
        QDir::setCurrent(m_dir.path());
    }
    // Runs before the members are destroyed, so s_current no longer points at m_settings when that
    // goes, and the process has left the temporary folder before QTemporaryDir removes it.
    ~Workspace()
    {
        ted::data::Settings::s_current = m_previousSettings;
        QDir::setCurrent(m_previousFolder);
    }
    bool ok() const { return m_ok; }

private:
    // Declared before m_settings and therefore destroyed after it: the folder outlives the
    // settings that were set up for it.
    QTemporaryDir m_dir;
    ted::data::Settings m_settings{QString(), false};
    QString m_previousFolder;
    ted::data::Settings *m_previousSettings;
    bool m_ok = false;
};

// Opens each category window in turn, shoots it and closes it before the next. A window that
// cannot be opened ends the scene at once, while a failed picture is only remembered in ok and the
// remaining windows still get theirs.
bool developerWindows(ScreenShots &shots)
{
    shots.host(); // the keyboard emulator the windows talk to
    // Declared before the host window, so it is destroyed after it: the windows keep the
    // workspace's settings and folder until they are gone. The other scenes with a workspace keep
    // the same order.
    Workspace workspace;
    if (!workspace.ok())
        return false;
    DevHostWindow host;
    bool ok = shots.shoot(&host, QStringLiteral("developer-host"));
    for (const ted::gui::CategoryWindow &row : ted::gui::categoryWindows()) {
        ted::gui::EditorFormBase *window = host.openWindow(row.category);
        if (!window)
            return false;
        const QString name = dman::sysex::PS::PsUtility::categoryInfo(row.category).name.toLower();
        // shoot() stands left of && so that it runs even when ok is already false.
        ok = shots.shoot(window, QStringLiteral("developer-window-") + name) && ok;
        window->close();
    }
    return ok;
}

// Both dialogs are built inside the workspace and destroyed before it, and the second is shot even
// if the first picture failed.
bool developerDialogs(ScreenShots &shots)
{
    shots.host();
    Workspace workspace;
    if (!workspace.ok())
        return false;
    ted::gui::PsSelectionDialog selection(dman::sysex::PS::Tone);
    selection.show();
    bool ok = shots.shoot(&selection, QStringLiteral("developer-psselectiondialog"));
    ted::gui::PreferenceDialog preference;
    preference.show();
    ok = shots.shoot(&preference, QStringLiteral("developer-preferencedialog")) && ok;
    return ok;
}

// A curve page with a straight curve from its First to its Last value.
void drawLinear(QWidget *page, const QString &count, const QString &first, const QString &last)
{
    // The count is matched by its text. findText gives -1 for a text the box lacks, which clears
    // the selection instead of choosing another count.
    if (auto *box = page->findChild<QComboBox *>(QStringLiteral("nodePointMaxWidget")))
        box->setCurrentIndex(box->findText(count));
    if (auto *field = page->findChild<QLineEdit *>(QStringLiteral("firstValueEdit")))
        field->setText(first);
    if (auto *field = page->findChild<QLineEdit *>(QStringLiteral("lastValueEdit")))
        field->setText(last);
    // Clicked last, when the count and both end values are already in place.
    if (auto *button = page->findChild<QPushButton *>(QStringLiteral("straightButton")))
        button->click();
}

// The Table window on the user table of MIDI L velocity/volume and the
// ExtTbl window, each with a Linear curve drawn.
bool tableWindows(ScreenShots &shots)
{
    shots.host();
    Workspace workspace;
    if (!workspace.ok())
        return false;
    DevHostWindow host;
    ted::gui::EditorFormBase *table = host.openWindow(dman::sysex::PS::Table);
    ted::gui::EditorFormBase *extTbl = host.openWindow(dman::sysex::PS::ExtTbl);
    if (!table || !extTbl)
        return false;
    // The file is selected before the curve is drawn, so the drawing applies to this table and not
    // to the one shown on opening.
    table->selectPsFile(2);
    drawLinear(table->widget(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("127"));
    bool ok = shots.shoot(table, QStringLiteral("developer-table-linear"));
    // The same helper serves both pages because they use the same object names; only the count and
    // the end values differ, here 256 to 65535.
    drawLinear(extTbl->widget(), QStringLiteral("2"), QStringLiteral("256"), QStringLiteral("65535"));
    ok = shots.shoot(extTbl, QStringLiteral("developer-exttbl-linear")) && ok;
    return ok;
}

// The System window and both of its monitors after a Read of some memories
// and arrays against the keyboard's port memories.
bool systemMonitors(ScreenShots &shots)
{
    // The port memories are filled before any window opens, so each Read below finds known
    // patterns. The memory object is declared ahead of the windows and outlives them.
    test::KeyboardEmulator &emulator = shots.host().emulator();
    test::EmulatorPortMemory memory(emulator);
    namespace Id = dman::sysex::PS::Id::System;
    for (int i = 0; i < 256; ++i) {
        // The mask keeps 20 bits. Index 240 gives 0xFFFF0 and still fits; index 241 gives 0x101101
        // and is stored as 0x01101.
        memory.setValue(Id::SYSTEM_DSP_PARAM_DATA, i, quint32(i * 0x1111) & 0xFFFFF);
        // Repeats the index in all four bytes: index 18 gives 0x12121212, index 255 gives
        // 0xFFFFFFFF.
        memory.setValue(Id::SYSTEM_DSP_WRAM_DATA, i, quint32(i) * 0x01010101u);
        memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_H, i, quint32(0x8000 + i * 16));
        memory.setValue(Id::SYSTEM_DSP_VARAM_DATA_L, i, quint32(i * 0x101));
    }
    for (int key = 0; key < 92; ++key) {
        // The highest key, 91, gives 63700, which still fits in 16 bits.
        memory.setValue(Id::SYSTEM_RESO_DAMPER_ENVELOPE_CURRENT, key, quint32(key * 700));
        memory.setValue(Id::SYSTEM_RESO_HIGH_PASS_FILTER, key, quint32(0x4000 + key));
    }
    Workspace workspace;
    if (!workspace.ok())
        return false;
    DevHostWindow host;
    ted::gui::EditorFormBase *window = host.openWindow(dman::sysex::PS::System);
    // A window that did not open and a page of another type both end up as null here, so one check
    // covers both.
    auto *page = window ? qobject_cast<ted::gui::SystemEditorWidget *>(window->widget()) : nullptr;
    if (!page)
        return false;
    bool ok = shots.shoot(window, QStringLiteral("developer-system"));

    // The monitor is fetched after the click and used unchecked, so the click must leave the page
    // with one. The same holds for the resonance monitor below.
    page->findChild<QPushButton *>(QStringLiteral("dspRamMonitorButton"))->click();
    ted::gui::DspRamMonitorWidget *dsp = page->dspRamMonitor();
    auto *area = dsp->findChild<QComboBox *>(QStringLiteral("areaSelect"));
    area->setCurrentIndex(area->findText(QStringLiteral("sys1")));
    for (const char *unit : {"paRamUnitWidget", "wRamUnitWidget"}) {
        // The search starts at the unit because several units have a button named readButton;
        // searching the whole monitor would find just one of them.
        if (QWidget *u = dsp->findChild<QWidget *>(QLatin1String(unit)))
            u->findChild<QPushButton *>(QStringLiteral("readButton"))->click();
    }
    if (QWidget *va = dsp->findChild<QWidget *>(QStringLiteral("vaRamUnitWidget"))) {
        // The size is set before the click so that the Read covers 12 entries.
        va->findChild<ted::gui::SimpleFader *>(QStringLiteral("sizeEdit"))->setValue(12);
        va->findChild<QPushButton *>(QStringLiteral("readButton"))->click();
    }
    ok = shots.shoot(dsp, QStringLiteral("developer-dspmonitor")) && ok;

    page->findChild<QPushButton *>(QStringLiteral("resoRamMonitorButton"))->click();
    ted::gui::ResoRamMonitorWidget *reso = page->resoRamMonitor();
    for (ted::gui::ResoRamMonitorUnitWidget *unit : reso->units()) {
        // Units with a data size of one or less are read as they are, without looking up a
        // sizeEdit.
        if (unit->dataSize() > 1)
            unit->findChild<ted::gui::SimpleFader *>(QStringLiteral("sizeEdit"))->setValue(8);
        unit->findChild<QPushButton *>(QStringLiteral("readButton"))->click();
    }
    ok = shots.shoot(reso, QStringLiteral("developer-resomonitor")) && ok;
    // Closed only after both pictures are taken.
    dsp->close();
    reso->close();
    return ok;
}

// One scene may write several pictures, so these names select scenes and need not match the file
// names.
const ScreenScenes scenes{
    {QStringLiteral("developer-generalcontroller"), generalController},
    {QStringLiteral("developer-windows"), developerWindows},
    {QStringLiteral("developer-dialogs"), developerDialogs},
    {QStringLiteral("developer-tables"), tableWindows},
    {QStringLiteral("developer-monitors"), systemMonitors},
};

} // namespace
} // namespace tools
} // namespace kov
