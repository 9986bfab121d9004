// The developer tools' host, not shipped: opens the developer windows, the
// preference dialog and the General-MIDI test panel.
//
//   kov_devhost [settings.ini] [--open <category>]
//
// The settings file named (else one in the user's configuration folder)
// becomes the tone-editor settings; its folder becomes the working folder,
// so the paths a workspace gives (tools/devworkspace) are read from there.
// The MIDI ports are those the settings name.

#include "dm/source/ps/PsTypes.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/Settings.h"
#include "tools/devhost/DevHostWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QString settingsPath;
    QString openName;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--open") && i + 1 < args.size()) {
            openName = args.at(++i);
        } else if (settingsPath.isEmpty() && !args.at(i).startsWith(QLatin1String("--"))) {
            settingsPath = args.at(i);
        } else {
            err << "usage: kov_devhost [settings.ini] [--open <category>]\n";
            return 2;
        }
    }
    if (!settingsPath.isEmpty()) {
        const QFileInfo file(settingsPath);
        if (!file.exists()) {
            err << settingsPath << ": no such file\n";
            return 1;
        }
        settingsPath = file.absoluteFilePath();
        QDir::setCurrent(file.absolutePath());
    }
    kov::ted::data::Settings::initialize(settingsPath);
    kov::tools::DevHostWindow::setUpPages();
    if (!kov::ted::data::MidiDeviceSwitcher::openBySetting())
        err << "The MIDI ports of the settings could not be opened; choose them under Preference...\n";

    kov::tools::DevHostWindow host;
    host.show();
    if (!openName.isEmpty()) {
        const auto category = kov::tools::DevHostWindow::categoryOfName(openName);
        if (category == kov::dman::sysex::PS::CategoryNone) {
            err << openName << ": no developer window has this category\n";
            return 1;
        }
        host.openWindow(category);
    }
    return app.exec();
}
