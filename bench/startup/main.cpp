// Start-up of the whole main window against the keyboard emulator, with the
// program's own time-outs. Prints
//  - the time from main to the first shown window with every page built
//    (goal < 500 ms), against the bare Qt floor of showing an empty window;
//  - the process's peak resident memory (goal < 100 MB);
//  - the parameter editor's root (every tab with its real pages) built
//    alone, as the window builds it, apart from the rest of the start;
//  - what a silent "MORVE USB-MIDI" pair costs the start: the communicator's
//    construction and the first connection attempt each search the ports, so
//    the start waits out the silent pair's probes twice.

#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "tests/support/MainWindowHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>

#include <cstdio>

using kov::dman::gui::MainWindow;
using kov::dman::gui::MessageDialog;
using kov::test::MainWindowHost;

namespace {

// Peak resident set size in MB, from the kernel's own count.
double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

MainWindowHost::Options realTimeouts(bool keyboard)
{
    MainWindowHost::Options options;
    options.keyboard = keyboard;
    options.replyTimeoutMs = 1500;
    options.probeTimeoutMs = 0; // the searcher's own
    options.blockingWaitLimitMs = 10000;
    return options;
}

// Builds and shows the window; the milliseconds it took.
double showWindow(MainWindowHost &host, QElapsedTimer &clock)
{
    MainWindow *window = host.window();
    window->show();
    QCoreApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    return window->isDeviceConnected() ? ms : -ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer fromMain;
    fromMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageDialog::initialize();
    MessageDialog::setAnswerer([](QMessageBox &) { return int(QMessageBox::Ok); });

    double startMs = 0;
    {
        MainWindowHost host(realTimeouts(true));
        startMs = showWindow(host, fromMain);
    }
    const double peakMb = peakMemoryMb();

    // The parameter editor's root alone: the best of three builds.
    double rootMs = 1e300;
    {
        kov::dman::data::KeyboardInfo *const model = kov::dman::data::KeyboardInfo::sm_nowKeyboard;
        if (!model)
            kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer clock;
            clock.start();
            kov::ped::gui::ParameterEditorRootWidget root;
            root.initialize();
            rootMs = qMin(rootMs, clock.nsecsElapsed() / 1e6);
        }
        kov::dman::data::KeyboardInfo::sm_nowKeyboard = model;
    }

    // The floor: an empty window shown by the same application.
    QElapsedTimer floorClock;
    floorClock.start();
    {
        QMainWindow empty;
        empty.show();
        QCoreApplication::processEvents();
    }
    const double floorMs = floorClock.nsecsElapsed() / 1e6;

    // A silent candidate pair listed before the keyboard.
    double silentMs = 0;
    double plainMs = 0;
    {
        MainWindowHost host(realTimeouts(true));
        QElapsedTimer clock;
        clock.start();
        plainMs = showWindow(host, clock);
    }
    {
        MainWindowHost host(realTimeouts(false));
        host.emulator().addPort(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("MORVE USB-MIDI"), false);
        host.emulator().addPort();
        QElapsedTimer clock;
        clock.start();
        silentMs = showWindow(host, clock);
    }

    std::printf("start-up to the shown window: %.0f ms%s (goal < 500 ms; an empty window: %.1f ms, ratio %.0f)\n",
                qAbs(startMs), startMs < 0 ? " NOT CONNECTED" : "", floorMs, qAbs(startMs) / qMax(floorMs, 0.1));
    std::printf("  of which the parameter editor's root (built alone, best of 3): %.0f ms; the rest: %.0f ms\n",
                rootMs, qAbs(startMs) - rootMs);
    std::printf("peak memory: %.1f MB (goal < 100 MB)\n", peakMb);
    // Two destinations and two sources of that name make four pairings; all
    // but the keyboard's own wait out the probe, in each of the two searches.
    const double costMs = qAbs(silentMs) - qAbs(plainMs);
    std::printf("window built again: %.0f ms; with one silent pair before the keyboard: %.0f ms;\n"
                "  the silent pair costs %.0f ms = %.1f probe time-outs of 500 ms, %.0f ms in each of the two searches\n",
                qAbs(plainMs), qAbs(silentMs), costMs, costMs / 500.0, costMs / 2);
    return startMs > 0 && silentMs > 0 ? 0 : 1;
}
