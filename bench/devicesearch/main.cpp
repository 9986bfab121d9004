// Device search with one silent candidate pair. Prints
//  - process CPU time over wall time while the search waits out the silent
//    pair's 500 ms (goal < 5 %), against the same ratio over a plain sleep;
//  - the time from a reply's arrival at the input to its pickup, by the
//    probe and by a reader blocked in waitForReceived (goal < 1 ms), against
//    a bare condition-variable wake-up between two threads.

#include "bench/Rounds.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/KeyboardEmulator.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace kov::dman::midi;
using Clock = std::chrono::steady_clock;
namespace PS = kov::dman::sysex::PS;

namespace {

double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A bare wake-up between two threads: the floor for the pickup latency.
double bareWakeUpMs(int rounds)
{
    QMutex mutex;
    QWaitCondition cond;
    std::atomic<bool> flag{false};
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        flag = false;
        Clock::time_point woke;
        Clock::time_point signalled;
        QThread *waiter = QThread::create([&] {
            QMutexLocker lock(&mutex);
            while (!flag)
                cond.wait(&mutex);
            woke = Clock::now();
        });
        waiter->start();
        QThread::msleep(2);
        {
            QMutexLocker lock(&mutex);
            flag = true;
            signalled = Clock::now();
            cond.wakeAll();
        }
        waiter->wait();
        delete waiter;
        samples.push_back(seconds(woke - signalled) * 1000.0);
    }
    return kov::bench::median(samples);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto backend = std::make_shared<kov::platform::LoopbackMidiBackend>();
    MidiClient::setBackend(backend);
    kov::test::KeyboardEmulator emu(backend);
    // Candidates in search order: (silent destination, keyboard source), then
    // the keyboard's own pair.
    emu.addPort(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("Other"), false);
    emu.addPort();

    std::atomic<Clock::rep> lastDispatch{0};
    backend->setDispatchObserver([&](quint64, const kov::platform::MidiPacketList &, Clock::time_point when) {
        lastDispatch = when.time_since_epoch().count();
    });

    DeviceHandler handler;

    // 1. CPU over wall during the search (one silent pair of 500 ms).
    const double sleepCpu0 = cpuSeconds();
    const Clock::time_point sleep0 = Clock::now();
    QThread::msleep(500);
    const double floorRatio = (cpuSeconds() - sleepCpu0) / seconds(Clock::now() - sleep0);

    const double cpu0 = cpuSeconds();
    const Clock::time_point wall0 = Clock::now();
    const bool found = handler.open();
    const Clock::time_point wall1 = Clock::now();
    const double searchRatio = (cpuSeconds() - cpu0) / seconds(wall1 - wall0);
    const double probePickupMs = seconds(wall1 - Clock::time_point(Clock::duration(lastDispatch.load()))) * 1000.0;

    // 2. Pickup by a reader blocked in waitForReceived.
    kov::dman::sysex::IPREncoder request(PS::System, PS::Work);
    QByteArray message;
    request.encode(message);
    std::vector<double> pickups;
    for (int i = 0; i < 200 && found; ++i) {
        handler.clear();
        handler.send(message);
        if (!handler.waitForReceived(1000))
            continue;
        const Clock::time_point picked = Clock::now();
        pickups.push_back(seconds(picked - Clock::time_point(Clock::duration(lastDispatch.load()))) * 1000.0);
        handler.get();
    }
    const double readerPickupMs = kov::bench::median(pickups);
    const double floorWakeMs = bareWakeUpMs(200);

    std::printf("device search found the keyboard: %s, wall %.1f ms (one silent pair of %d ms)\n",
                found ? "yes" : "NO", seconds(wall1 - wall0) * 1000.0, DeviceSearcher::DefaultProbeTimeout);
    std::printf("CPU/wall during the search: %.2f %% (floor, plain sleep: %.2f %%; goal < 5 %%)\n",
                searchRatio * 100.0, floorRatio * 100.0);
    std::printf("reply pickup by the probe: %.3f ms (includes opening the found pair)\n", probePickupMs);
    std::printf("reply pickup by a waiting reader: median %.3f ms over %zu (floor, bare wake-up: %.3f ms; ratio %.2f; goal < 1 ms)\n",
                readerPickupMs, pickups.size(), floorWakeMs, floorWakeMs > 0 ? readerPickupMs / floorWakeMs : 0.0);
    return found ? 0 : 1;
}
