// The developer tools: the eighteen category windows opened through the
// developer host on a generated workspace, the set selection and preference
// dialogs, and the General-MIDI test panel with a key held and a message
// typed on its sender line.

#include "dm/source/ps/PsUtility.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/shell/GeneralController.h"
#include "toneeditor/gui/developer/shell/PreferenceDialog.h"
#include "toneeditor/gui/developer/shell/PsSelectionDialog.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"
#include "tools/screens/ScreenScenes.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace kov {
namespace tools {
namespace {

bool generalController(ScreenShots &shots)
{
    auto panel = std::make_unique<ted::gui::GeneralController>();
    // Shown as a key left held (checked) and a typed line; nothing is sent.
    if (auto *key = panel->findChild<QPushButton *>(QStringLiteral("key60")))
        key->setChecked(true);
    if (auto *line = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_MMSender")))
        line->setText(QStringLiteral("F0 7E 7F 09 01 F7 "));
    panel->show();
    return shots.shoot(panel.get(), QStringLiteral("developer-generalcontroller"));
}

// The workspace's settings and folder for as long as a scene runs.
class Workspace
{
public:
    Workspace()
        : m_previousFolder(QDir::currentPath())
        , m_previousSettings(ted::data::Settings::s_current)
    {
        QString error;
        m_ok = m_dir.isValid() && !DevWorkspace::write(m_dir.path(), &error).isEmpty();
        if (!m_ok) {
            QTextStream(stderr) << "developer workspace: " << error << '\n';
            return;
        }
        DevWorkspace::applyTo(m_settings);
        ted::data::Settings::s_current = &m_settings;
        QDir::setCurrent(m_dir.path());
    }
    ~Workspace()
    {
        ted::data::Settings::s_current = m_previousSettings;
        QDir::setCurrent(m_previousFolder);
    }
    bool ok() const { return m_ok; }

private:
    QTemporaryDir m_dir;
    ted::data::Settings m_settings{QString(), false};
    QString m_previousFolder;
    ted::data::Settings *m_previousSettings;
    bool m_ok = false;
};

bool developerWindows(ScreenShots &shots)
{
    shots.host(); // the keyboard emulator the windows talk to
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
        ok = shots.shoot(window, QStringLiteral("developer-window-") + name) && ok;
        window->close();
    }
    return ok;
}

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

const ScreenScenes scenes{
    {QStringLiteral("developer-generalcontroller"), generalController},
    {QStringLiteral("developer-windows"), developerWindows},
    {QStringLiteral("developer-dialogs"), developerDialogs},
};

} // namespace
} // namespace tools
} // namespace kov
