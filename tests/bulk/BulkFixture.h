#pragma once

// A device handler on the keyboard emulator (with its System channel and
// bulk side) over the loopback MIDI system and a communication thread, for
// the bulk-session tests. The emulator answers every message unless a test
// silences it, so a reply waits as long as a loaded machine needs; a test
// that expects a time-out gives its command the short ones below.

#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/CommunicationThread.h"
#include "dm/source/comm/FinishWaiter.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QBuffer>
#include <QSharedPointer>

#include <memory>

namespace kov {
namespace test {

class BulkFixture
{
public:
    // How long a command waits for an answer the keyboard never gives, in a
    // test that expects the time-out: one bulk reply, one parameter read.
    static constexpr int kSilentReplyMs = 150;
    static constexpr int kSilentReadMs = 300;
    static inline const QString kMorve = QStringLiteral("MORVE USB-MIDI");

    // Every reply awaited as long as a loaded machine needs; a short pause
    // between the EXI and the RJC of a reject.
    static dman::comm::BulkTimings timings()
    {
        dman::comm::BulkTimings t;
        t.replyTimeoutMs = kEventWaitMs;
        t.rejectPauseMs = 20;
        return t;
    }
    // For a test that waits out a reply the keyboard never gives.
    static dman::comm::BulkTimings silentReplyTimings()
    {
        dman::comm::BulkTimings t = timings();
        t.replyTimeoutMs = kSilentReplyMs;
        return t;
    }

    BulkFixture()
        : backend(std::make_shared<platform::LoopbackMidiBackend>())
    {
        dman::comm::BulkDumpCommand::setDefaultTimings(timings());
        dman::data::KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0110Info();
        dman::midi::MidiClient::setBackend(backend);
        emulator = std::make_unique<KeyboardEmulator>(backend);
        port = emulator->addPort();
        channel = std::make_unique<EmulatorSystemChannel>(*emulator);
        bulk = std::make_unique<EmulatorBulk>(*emulator, *channel);
        handler = std::make_unique<dman::midi::DeviceHandler>();
        handler->open(kMorve, kMorve);
        thread.start();
    }

    ~BulkFixture()
    {
        thread.cancelAll();
        thread.stop();
        thread.wait();
        handler->close();
        bulk.reset();
        channel.reset();
    }

    QSharedPointer<dman::comm::BulkSendCommand> makeSend(dman::sysex::PS::Category category,
                                                         dman::sysex::PS::MemType memType, unsigned int number,
                                                         const QByteArray &data)
    {
        auto *buffer = new QBuffer;
        buffer->setData(data);
        QSharedPointer<dman::comm::BulkSendCommand> command(
            new dman::comm::BulkSendCommand(handler.get(), category, number, buffer));
        buffer->setParent(command.data());
        command->setReplyTimeout(kEventWaitMs);
        command->setMemType(memType);
        command->setChecker(new dman::etc::AlwaysYesChecker(command.data()));
        command->setLcdResourcePath(QStringLiteral(":/lcd/loading.lcd"));
        return command;
    }

    QSharedPointer<dman::comm::BulkReceiveCommand> makeReceive(dman::sysex::PS::Category category,
                                                               dman::sysex::PS::MemType memType, unsigned int number)
    {
        auto *buffer = new QBuffer;
        QSharedPointer<dman::comm::BulkReceiveCommand> command(
            new dman::comm::BulkReceiveCommand(handler.get(), category, number, buffer));
        buffer->setParent(command.data());
        command->setReplyTimeout(kEventWaitMs);
        command->setMemType(memType);
        command->setMainFirst(false);
        command->setLcdResourcePath(QStringLiteral(":/lcd/saving.lcd"));
        return command;
    }

    // Queues the command with the waiter watching it; whether it was queued.
    bool start(const QSharedPointer<dman::comm::AbstractCommand> &command, ted::comm::FinishWaiter &waiter,
               int priority = dman::comm::CommandQueue::Heavy)
    {
        waiter.watch(command.data());
        return thread.enqueue(command, priority);
    }

    // Queues the command and blocks until it has finished; its result.
    QVariant run(const QSharedPointer<dman::comm::AbstractCommand> &command,
                 int priority = dman::comm::CommandQueue::Normal)
    {
        ted::comm::FinishWaiter waiter;
        if (!start(command, waiter, priority) || !waiter.wait(kEventWaitMs))
            return QVariant();
        return waiter.result();
    }

    // The messages the keyboard received, all or of one action.
    QList<QByteArray> sentToKeyboard() const
    {
        QList<QByteArray> out;
        for (const auto &e : emulator->log(KeyboardEmulator::Direction::ToKeyboard))
            out.append(e.message);
        return out;
    }
    QList<QByteArray> sentToKeyboard(int action) const
    {
        QList<QByteArray> out;
        for (const QByteArray &m : sentToKeyboard()) {
            if (m.size() > dman::sysex::ACTION_OFFSET && quint8(m.at(dman::sysex::ACTION_OFFSET)) == action)
                out.append(m);
        }
        return out;
    }
    // Parameter messages (IPR or IPS) to (category, id), in order.
    QList<QByteArray> parameterMessages(int action, int category, int id) const
    {
        QList<QByteArray> out;
        for (const QByteArray &m : sentToKeyboard(action)) {
            if (m.size() > 20 && quint8(m.at(6)) == category
                && ((quint8(m.at(18)) & 0x7F) | ((quint8(m.at(19)) & 0x7F) << 7)) == id)
                out.append(m);
        }
        return out;
    }

    std::shared_ptr<platform::LoopbackMidiBackend> backend;
    std::unique_ptr<KeyboardEmulator> emulator;
    std::unique_ptr<EmulatorSystemChannel> channel;
    std::unique_ptr<EmulatorBulk> bulk;
    std::unique_ptr<dman::midi::DeviceHandler> handler;
    dman::comm::CommunicationThread thread;
    int port = -1;
};

// A recognisable image of the given size.
inline QByteArray patternData(int size, int seed = 1)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + seed * 13) & 0xFF);
    return data;
}

} // namespace test
} // namespace kov
