// Writes a picture of every window and page, offscreen, against the keyboard
// emulator:  kov_screens <folder> [scene ...]
// Without scene names every registered scene runs.

#include "tools/screens/ScreenScenes.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Pictures need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments();
    // An option is not a folder: "--help" gets the usage, not a folder of
    // that name in the working directory.
    if (args.size() < 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        err << "usage: kov_screens <folder> [scene ...]\n";
        return 2;
    }
    const QString folder = args.at(1);
    if (!QDir().mkpath(folder)) {
        err << "cannot make " << folder << '\n';
        return 1;
    }
    const QStringList wanted = args.mid(2);

    int failures = 0;
    int run = 0;
    {
        kov::tools::ScreenShots shots(folder);
        for (const kov::tools::ScreenScene &scene : kov::tools::ScreenScenes::all()) {
            if (!wanted.isEmpty() && !wanted.contains(scene.name))
                continue;
            ++run;
            if (!scene.run(shots)) {
                err << "scene " << scene.name << " failed\n";
                ++failures;
            }
        }
    }
    if (run == 0) {
        err << "no scene ran\n";
        return 1;
    }
    return failures ? 1 : 0;
}
