#pragma once

// A device handler opened on the keyboard emulator over the loopback MIDI
// system, and a communication thread to run commands on, for the command
// tests.

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/CommunicationThread.h"
#include "dm/source/comm/FinishWaiter.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/MidiClient.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QSharedPointer>

#include <memory>

namespace kov {
namespace test {

class CommFixture
{
public:
    static inline const QString kMorve = QStringLiteral("MORVE USB-MIDI");

    explicit CommFixture(bool open = true)
        : backend(std::make_shared<platform::LoopbackMidiBackend>())
    {
        dman::midi::MidiClient::setBackend(backend);
        emulator = std::make_unique<KeyboardEmulator>(backend);
        port = emulator->addPort();
        channel = std::make_unique<EmulatorSystemChannel>(*emulator);
        handler = std::make_unique<dman::midi::DeviceHandler>();
        if (open)
            handler->open(kMorve, kMorve);
        thread.start();
    }

    ~CommFixture()
    {
        thread.cancelAll();
        thread.stop();
        thread.wait();
        handler->close();
        channel.reset();
    }

    // Queues the command and blocks until it has finished; its result.
    QVariant run(const QSharedPointer<dman::comm::AbstractCommand> &command,
                 int priority = dman::comm::CommandQueue::Normal)
    {
        ted::comm::FinishWaiter waiter;
        waiter.watch(command.data());
        if (!thread.enqueue(command, priority) || !waiter.wait(kEventWaitMs))
            return QVariant();
        return waiter.result();
    }

    // The messages the keyboard received with this action byte.
    QList<QByteArray> sentToKeyboard(int action) const
    {
        QList<QByteArray> out;
        for (const auto &e : emulator->log(KeyboardEmulator::Direction::ToKeyboard)) {
            if (e.message.size() > 5 && quint8(e.message.at(5)) == action)
                out.append(e.message);
        }
        return out;
    }

    std::shared_ptr<platform::LoopbackMidiBackend> backend;
    std::unique_ptr<KeyboardEmulator> emulator;
    std::unique_ptr<EmulatorSystemChannel> channel;
    std::unique_ptr<dman::midi::DeviceHandler> handler;
    dman::comm::CommunicationThread thread;
    int port = -1;
};

} // namespace test
} // namespace kov
