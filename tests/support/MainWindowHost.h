#pragma once

#include "platform/LoopbackMidiBackend.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QPointer>

#include <memory>

namespace kov {
namespace dman {
namespace comm {
class KeyboardCommunicator;
}
namespace gui {
class MainWindow;
}
} // namespace dman
namespace test {

// Builds the main window as the program does, against the keyboard emulator
// on the loopback MIDI system, with short time-outs so that searches and
// silent keyboards cost little. Settings and the home folder are temporary
// folders of the process, never the user's. One host at a time: the window and the communicator are
// process-wide; the host deletes both when it goes.
class MainWindowHost
{
public:
    struct Options {
        bool keyboard = true;        // a "MORVE USB-MIDI" pair that answers
        // As long as a loaded machine needs to answer; only a silent keyboard
        // waits them out, and tests of silence shorten them.
        int replyTimeoutMs = kEventWaitMs;
        int probeTimeoutMs = kEventWaitMs;
        int blockingWaitLimitMs = kEventWaitMs;
    };

    MainWindowHost();
    explicit MainWindowHost(const Options &options);
    ~MainWindowHost();
    MainWindowHost(const MainWindowHost &) = delete;
    MainWindowHost &operator=(const MainWindowHost &) = delete;

    // Points the settings file and the home folder at the process's
    // temporary folders; a test that reads the settings before its first
    // host calls it first.
    static void prepareProcess();
    // Keeps the settings file and the home folder (with the data folder
    // below it) in "settings" and "home" of folder, made when missing, so
    // that they outlive the process; called before the first host. False
    // when they cannot be made.
    static bool keepFoldersIn(const QString &folder);

    // Builds the window (the first connection attempt included) and returns
    // it; later calls return the same window.
    dman::gui::MainWindow *window();
    dman::comm::KeyboardCommunicator *communicator() const;

    KeyboardEmulator &emulator() { return *m_emulator; }
    EmulatorSystemChannel &channel() { return *m_channel; }
    // The keyboard's user areas: their data, sizes and bulk sessions.
    EmulatorBulk &bulk() { return *m_bulk; }
    platform::LoopbackMidiBackend &backend() { return *m_backend; }
    // The keyboard's port, -1 without a keyboard.
    int port() const { return m_port; }

    // The keyboard as the tryout shows it, like one whose user has stored a
    // few things: the first areas of every data category hold the
    // category's empty data under a name of their own, up to the 16
    // characters a keyboard's name holds, some longer than the editor's name
    // field shows: the stage settings' alike in what the field shows
    // ("Stage Setting 1" to "4"), the others' with their number first
    // ("1 Melody Tone", "2 Drum Tone", ...). The n-th stage setting (from 0)
    // plays preset melody tones 4n to 4n + 3 on its zones 1 to 4. The
    // current keyboard model becomes the emulated one, whose files the empty
    // data are.
    static constexpr int FILLED_AREAS = 4;
    static constexpr int ZONES = 4;
    void fillUserAreas();

private:
    Options m_options;
    std::shared_ptr<platform::LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emulator;
    std::unique_ptr<EmulatorSystemChannel> m_channel;
    std::unique_ptr<EmulatorBulk> m_bulk;
    int m_port = -1;
    std::unique_ptr<dman::gui::MainWindow> m_window;
    QPointer<dman::comm::KeyboardCommunicator> m_communicator;
};

} // namespace test
} // namespace kov
