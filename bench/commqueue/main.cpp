// Parameter traffic through the communication thread against the bare round
// trips of the device handler to the keyboard emulator, in the same run.
//
// Thread wake-ups dominate both figures and vary a lot on a loaded machine,
// so the two are measured in alternating rounds of 100 messages and each
// side is judged by its best round and its median round. The emulator answers
// in microseconds, far faster than a keyboard on USB, so the reads are
// measured once more with a reply delay of 1 ms, closer to a real round trip.

#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsIds.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/KeyboardEmulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace kov::dman;
using kov::ted::comm::KeyboardCommunicatorTed;

namespace {

constexpr int kRounds = 10;
constexpr int kPerRound = 100; // 1000 writes and 1000 reads in all
constexpr int kDefaultIdleMs = 1000;
constexpr int kReplyLimitMs = 1500;
constexpr int kUsbLikeDelayMs = 1;

// One read made directly on the handler: request, then wait for its echo.
bool directRead(midi::DeviceHandler *handler, const QByteArray &request)
{
    handler->clear();
    if (!handler->send(request))
        return false;
    sysex::IPSDecoder reader;
    reader.setIPRInfo(request);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kReplyLimitMs) {
        const QByteArray reply = handler->get();
        if (reply.isEmpty()) {
            handler->waitForReceived(int(kReplyLimitMs - t.elapsed()));
            continue;
        }
        try {
            reader.decode(reply);
            return true;
        } catch (const sysex::msg_error &) {
        }
    }
    return false;
}

struct Series {
    std::vector<qint64> rounds; // nanoseconds per round
    qint64 total() const
    {
        qint64 sum = 0;
        for (qint64 r : rounds)
            sum += r;
        return sum;
    }
    qint64 best() const { return *std::min_element(rounds.begin(), rounds.end()); }
    qint64 median() const
    {
        std::vector<qint64> sorted = rounds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

void report(const char *what, const Series &queued, const Series &direct)
{
    const int count = kRounds * kPerRound;
    std::printf("%s: %d through the queue in %.3f s = %.0f msg/s (direct %.3f s)\n", what, count,
                double(queued.total()) / 1e9, count / (double(queued.total()) / 1e9), double(direct.total()) / 1e9);
    std::printf("  per message: queue best %.1f us, median %.1f us; direct best %.1f us, median %.1f us\n",
                double(queued.best()) / 1e3 / kPerRound, double(queued.median()) / 1e3 / kPerRound,
                double(direct.best()) / 1e3 / kPerRound, double(direct.median()) / 1e3 / kPerRound);
    std::printf("  ratio to the floor: best %.2f, median %.2f (goal <= 1.2)\n",
                double(queued.best()) / double(direct.best()), double(queued.median()) / double(direct.median()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An optional argument: how long to stay idle, in milliseconds.
    const int idleMs = argc > 1 ? QByteArray(argv[1]).toInt() : kDefaultIdleMs;

    auto backend = std::make_shared<kov::platform::LoopbackMidiBackend>();
    kov::test::KeyboardEmulator emulator(backend);
    emulator.addPort();

    comm::CommunicatorEnvironment env;
    env.midiBackend = backend;
    env.probeTimeoutMs = 200;
    comm::BaseKeyboardCommunicator::setEnvironment(env);
    KeyboardCommunicatorTed *communicator = KeyboardCommunicatorTed::instance();
    if (!communicator->isDeviceOpen()) {
        std::fprintf(stderr, "the emulator was not found\n");
        return 1;
    }
    midi::DeviceHandler *handler = communicator->deviceHandler();

    sysex::IPREncoder requestEncoder(sysex::PS::Patch, sysex::PS::Work);
    requestEncoder.setParameterID(sysex::PS::Id::Patch::PATCH_MASTER_VOLUME);
    QByteArray request;
    requestEncoder.encode(request);
    sysex::IPSEncoder write(sysex::PS::Patch, sysex::PS::Work);
    write.setParameterID(sysex::PS::Id::Patch::PATCH_MASTER_VOLUME);

    Series directWrites, queuedWrites, directReads, queuedReads;
    int failures = 0;
    QElapsedTimer t;
    for (int round = 0; round < kRounds; ++round) {
        // Writes end with one read, which returns once every write went out.
        t.start();
        for (int i = 0; i < kPerRound; ++i) {
            write.setData(unsigned(i % 128));
            QByteArray m;
            write.encode(m);
            handler->send(m);
        }
        failures += directRead(handler, request) ? 0 : 1;
        directWrites.rounds.push_back(t.nsecsElapsed());

        t.start();
        for (int i = 0; i < kPerRound; ++i)
            communicator->sendParameter(sysex::PS::Patch, sysex::PS::Id::Patch::PATCH_MASTER_VOLUME, unsigned(i % 128), 0, 0, {}, sysex::PS::Work);
        bool ok = false;
        communicator->receiveParameter(&ok, sysex::PS::Patch, sysex::PS::Id::Patch::PATCH_MASTER_VOLUME);
        failures += ok ? 0 : 1;
        queuedWrites.rounds.push_back(t.nsecsElapsed());

        t.start();
        for (int i = 0; i < kPerRound; ++i)
            failures += directRead(handler, request) ? 0 : 1;
        directReads.rounds.push_back(t.nsecsElapsed());

        t.start();
        for (int i = 0; i < kPerRound; ++i) {
            communicator->receiveParameter(&ok, sysex::PS::Patch, sysex::PS::Id::Patch::PATCH_MASTER_VOLUME);
            failures += ok ? 0 : 1;
        }
        queuedReads.rounds.push_back(t.nsecsElapsed());
    }

    Series directSlowReads, queuedSlowReads;
    emulator.setReplyDelay(kUsbLikeDelayMs);
    for (int round = 0; round < kRounds; ++round) {
        t.start();
        for (int i = 0; i < kPerRound; ++i)
            failures += directRead(handler, request) ? 0 : 1;
        directSlowReads.rounds.push_back(t.nsecsElapsed());
        t.start();
        for (int i = 0; i < kPerRound; ++i) {
            bool ok = false;
            communicator->receiveParameter(&ok, sysex::PS::Patch, sysex::PS::Id::Patch::PATCH_MASTER_VOLUME);
            failures += ok ? 0 : 1;
        }
        queuedSlowReads.rounds.push_back(t.nsecsElapsed());
    }
    emulator.setReplyDelay(0);

    // Idle: the communication thread sleeps until a command comes.
    const std::clock_t cpuBefore = std::clock();
    QElapsedTimer idle;
    idle.start();
    QThread::msleep(unsigned(qMax(1, idleMs)));
    const double idleWall = double(idle.elapsed()) / 1000.0;
    const double idleCpu = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;

    report("writes", queuedWrites, directWrites);
    report("reads", queuedReads, directReads);
    report("reads, replies 1 ms late", queuedSlowReads, directSlowReads);
    std::printf("idle: process CPU %.4f s over %.3f s wall = %.2f %% (goal near 0)\n", idleCpu, idleWall,
                100.0 * idleCpu / idleWall);
    if (failures)
        std::printf("failed exchanges: %d\n", failures);

    delete communicator;
    return failures ? 1 : 0;
}
