// The program to try without a keyboard: the real main window against the
// in-process keyboard emulator, which holds the working copies of every
// editor tab, with the first user areas of every data category filled
// (MainWindowHost::fillUserAreas, which the tests share), so that a person
// (or a script under Xvfb with xdotool) can try every mode and page by hand,
// drag and drop included. The mode
// buttons the program hides, whose pages are built, are shown. Settings and
// the data folder are temporary folders of the run, gone when it ends, unless
// --folder names a folder to keep them in ("settings" and "home" below it),
// which a later run given the same folder takes up again. The emulated
// keyboard's memory is never kept: each run starts with the same fill.
//
//     kov_tryout [--folder <folder>] [--close-after <ms>]
//
// With --close-after the window closes itself, as a user closes it, after
// that many milliseconds; the exit code is the program's.

#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "tests/support/MainWindowHost.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

namespace {

void showHiddenModes(kov::dman::gui::MainWindow *window)
{
    Ui_MainWindow &form = window->ui();
    form.toolButtonBackup->show();
    form.toolButtonAudioImport->show();
    form.frameWave->show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DataEditorWQ8D"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The main window against the in-process keyboard emulator, to try by hand."));
    parser.addHelpOption();
    const QCommandLineOption closeAfter(QStringLiteral("close-after"),
                                        QStringLiteral("Close the window after <ms> milliseconds."),
                                        QStringLiteral("ms"));
    parser.addOption(closeAfter);
    const QCommandLineOption folder(QStringLiteral("folder"),
                                    QStringLiteral("Keep the settings and the data folder in <folder>."),
                                    QStringLiteral("folder"));
    parser.addOption(folder);
    parser.process(app);
    if (parser.isSet(folder) && !kov::test::MainWindowHost::keepFoldersIn(parser.value(folder))) {
        QTextStream(stderr) << parser.value(folder) << " cannot be made\n";
        return 2;
    }
    bool validDelay = true;
    const int delayMs = parser.isSet(closeAfter) ? parser.value(closeAfter).toInt(&validDelay) : -1;
    if (!validDelay || (parser.isSet(closeAfter) && delayMs < 0)) {
        QTextStream(stderr) << "--close-after takes a number of milliseconds\n";
        return 2;
    }

    // As the program: no box while the window is built; it enables them.
    kov::dman::gui::MessageDialog::initialize();
    kov::dman::gui::MessageDialog::setEnabled(false);
    int result = 0;
    {
        kov::test::MainWindowHost host;
        host.fillUserAreas();
        kov::dman::gui::MainWindow *window = host.window();
        showHiddenModes(window);
        window->show();
        QTextStream(stdout) << "data folder: " << kov::dman::etc::Settings::get()->mainDataDirectory() << Qt::endl;
        if (delayMs >= 0)
            QTimer::singleShot(delayMs, window, &QWidget::close);
        result = QApplication::exec();
    }
    return result;
}
