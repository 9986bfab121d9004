#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QWidget;

namespace kov {
namespace dman {
namespace gui {
class MainWindow;
}
} // namespace dman
namespace test {
class MainWindowHost;
}
namespace tools {

// What a scene is given: the main window built against the keyboard
// emulator, and the folder the pictures go to.
class ScreenShots
{
public:
    // A relative folder is taken from the working directory at construction.
    explicit ScreenShots(const QString &folder);
    ~ScreenShots();

    // Built on first use and shared by every scene of the run.
    test::MainWindowHost &host();
    dman::gui::MainWindow *mainWindow();
    // Lets the window settle, then writes the widget as <name>.png; false
    // (with a message on stderr) when it cannot.
    bool shoot(QWidget *widget, const QString &name);
    // Shows a window at the size its content asks for: a window left to
    // adjustSize is held to two thirds of the small offscreen screen, and
    // a unit that scrolls its content asks for little. The window grows
    // until every scroll area in it shows its whole content; false (with a
    // message on stderr) when a scroll bar still shows.
    static bool showWhole(QWidget *window, const QString &name);

private:
    QString m_folder;
    std::unique_ptr<test::MainWindowHost> m_host;
};

// One named scene: brings windows or pages into the states worth seeing and
// shoots each. False when something went wrong.
struct ScreenScene {
    QString name;
    std::function<bool(ScreenShots &)> run;
};

// The scenes of the program. Each area keeps its scenes in a file of its own,
// tools/screens/scenes_<area>.cpp, registered with one ScreenScenes object:
//
//     static const ScreenScenes scenes{
//         {"preferences", [](ScreenShots &shots) { ...; return shots.shoot(page, "preferences"); }},
//     };
class ScreenScenes
{
public:
    ScreenScenes(std::initializer_list<ScreenScene> scenes);
    // Every registered scene, sorted by name.
    static QList<ScreenScene> all();

private:
    static QList<ScreenScene> &registry();
};

} // namespace tools
} // namespace kov
