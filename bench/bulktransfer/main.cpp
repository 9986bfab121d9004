// Bulk transfers through the communication thread against the bare round
// trips of the same link, in the same run.
//
// The floor of a session is one round trip per message the keyboard answers
// (parameter reads, SBS, every data packet, ESS, HBR): the emulator's log
// counts them, and the bare round trip is measured on the device handler
// alone with the same link delay. The ratio is the session's time over that
// floor; the CPU share is the process CPU time over the wall time of the
// transfers, so a wait that polls shows up at once.

#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/CommunicationThread.h"
#include "dm/source/comm/FinishWaiter.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsIds.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace kov;
using namespace kov::dman;
namespace PS = kov::dman::sysex::PS;

namespace {

constexpr int kPatchSize = 11612;
constexpr int kDefaultDelayMs = 2;
constexpr int kBareRoundTrips = 50;
constexpr int kRuns = 5;
constexpr double kGoalRatio = 1.1;
constexpr double kGoalCpu = 0.10;
const QString kMorve = QStringLiteral("MORVE USB-MIDI");

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Median of bare request/answer exchanges on the handler: a System read
// that the emulator answers after the link delay.
double bareRoundTripMs(midi::DeviceHandler &handler)
{
    sysex::IPREncoder request(PS::System, PS::Work);
    request.setParameterID(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE);
    QByteArray message;
    request.encode(message);
    std::vector<double> times;
    for (int i = 0; i < kBareRoundTrips; ++i) {
        handler.clear();
        QElapsedTimer t;
        t.start();
        handler.send(message);
        while (handler.get().isEmpty()) {
            if (!handler.waitForReceived(1000))
                break;
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int answeredMessages(const test::KeyboardEmulator &emulator)
{
    return int(emulator.log(test::KeyboardEmulator::Direction::FromKeyboard).size());
}

struct Measure {
    double wallMs = 0;
    double cpuMs = 0;
    int roundTrips = 0;
    bool ok = false;
};

Measure runOnce(comm::CommunicationThread &thread, test::KeyboardEmulator &emulator,
                const QSharedPointer<comm::AbstractCommand> &command)
{
    emulator.waitUntilDelivered();
    emulator.clearLog();
    ted::comm::FinishWaiter waiter;
    waiter.watch(command.data());
    Measure m;
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    thread.enqueue(command, comm::CommandQueue::Heavy);
    m.ok = waiter.wait(120000);
    m.wallMs = double(wall.nsecsElapsed()) / 1e6;
    m.cpuMs = (cpuSeconds() - cpu0) * 1000.0;
    m.roundTrips = answeredMessages(emulator);
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int delayMs = argc > 1 ? qMax(0, QByteArray(argv[1]).toInt()) : kDefaultDelayMs;

    auto backend = std::make_shared<platform::LoopbackMidiBackend>();
    midi::MidiClient::setBackend(backend);
    test::KeyboardEmulator emulator(backend);
    emulator.addPort();
    test::EmulatorSystemChannel channel(emulator);
    test::EmulatorBulk bulk(emulator, channel);
    data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info();
    midi::DeviceHandler handler;
    if (!handler.open(kMorve, kMorve)) {
        std::fprintf(stderr, "cannot open the emulator's ports\n");
        return 1;
    }
    emulator.setReplyDelay(delayMs);
    comm::CommunicationThread thread;
    thread.start();

    QByteArray patch(kPatchSize, '\0');
    for (int i = 0; i < kPatchSize; ++i)
        patch[i] = char((i * 31) & 0xFF);

    const double bare = bareRoundTripMs(handler);
    std::printf("link delay %d ms, bare round trip %.3f ms (median of %d)\n", delayMs, bare, kBareRoundTrips);

    bool allOk = true;
    for (const bool receive : {false, true}) {
        Measure best;
        std::vector<double> cpuShares;
        for (int run = 0; run < kRuns; ++run) {
            QSharedPointer<comm::AbstractCommand> command;
            auto *buffer = new QBuffer;
            if (receive) {
                bulk.setStoredSet(PS::Patch, PS::User, 1, patch, QStringLiteral("Bench"));
                auto *c = new comm::BulkReceiveCommand(&handler, PS::Patch, 1, buffer);
                c->setMemType(PS::User);
                c->setMainFirst(false);
                c->setLcdResourcePath(QStringLiteral(":/lcd/saving.lcd"));
                command.reset(c);
            } else {
                buffer->setData(patch);
                auto *c = new comm::BulkSendCommand(&handler, PS::Patch, 1, buffer);
                c->setMemType(PS::User);
                c->setChecker(new etc::AlwaysYesChecker(c));
                c->setLcdResourcePath(QStringLiteral(":/lcd/loading.lcd"));
                command.reset(c);
            }
            buffer->setParent(command.data());
            const Measure m = runOnce(thread, emulator, command);
            if (!m.ok || command->errorCode() != comm::CommandErrorCode::NoError) {
                std::fprintf(stderr, "%s failed with error %d\n", receive ? "receive" : "send",
                             int(command->errorCode()));
                allOk = false;
                break;
            }
            if (run == 0 || m.wallMs < best.wallMs)
                best = m;
            cpuShares.push_back(m.cpuMs / m.wallMs);
        }
        if (!allOk)
            break;
        // Time: the best run, the one least disturbed by the rest of the
        // machine. CPU: the median run.
        std::sort(cpuShares.begin(), cpuShares.end());
        const double cpuShare = cpuShares[cpuShares.size() / 2];
        const double floorMs = best.roundTrips * bare;
        const double ratio = best.wallMs / floorMs;
        std::printf("%-7s %5d bytes: %4d round trips, %8.1f ms, floor %8.1f ms, ratio %.3f (goal <= %.1f), "
                    "CPU %.1f %% of one core, median of %d (goal < %.0f %%)\n",
                    receive ? "receive" : "send", kPatchSize, best.roundTrips, best.wallMs, floorMs, ratio, kGoalRatio,
                    cpuShare * 100.0, kRuns, kGoalCpu * 100.0);
    }

    thread.stop();
    thread.wait();
    handler.close();
    return allOk ? 0 : 1;
}
