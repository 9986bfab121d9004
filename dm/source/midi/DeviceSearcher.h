#pragma once

#include "dm/source/midi/DeviceInfo.h"
#include "dm/source/midi/IMidiInHandler.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QWaitCondition>

#include <atomic>

namespace kov {
namespace dman {
namespace midi {

class AbstractInDevice;
class AbstractOutDevice;

// Finds the keyboard: probes every (destination, source) pair named like the
// maker's interface with a model-name request and takes the first pair that
// answers within the probe time.
class DeviceSearcher : public IMidiInHandler
{
public:
    static constexpr int DefaultProbeTimeout = 500; // ms per candidate pair

    DeviceSearcher() = default;
    DeviceSearcher(const DeviceSearcher &) = delete;
    DeviceSearcher &operator=(const DeviceSearcher &) = delete;

    // On success the two pointers point into the given lists.
    bool search(const InDeviceInfoList &inList, const OutDeviceInfoList &outList,
                const InDeviceInfo **foundIn, const OutDeviceInfo **foundOut);
    // One probe: opens both, asks, waits for an answer, closes both.
    bool checkCommunicatable(AbstractInDevice *in, AbstractOutDevice *out);

    void midiInCallback() override;
    void midiInCallbackInternal() override;

    void setProbeTimeout(int ms) { m_probeTimeout = ms; }
    int probeTimeout() const { return m_probeTimeout; }

private:
    AbstractInDevice *m_probing = nullptr;
    std::atomic<bool> m_answered{false};
    QRecursiveMutex m_mutex;
    // The probing thread sleeps on this until the answer or the time-out.
    QMutex m_waitMutex;
    QWaitCondition m_answerArrived;
    int m_probeTimeout = DefaultProbeTimeout;
};

} // namespace midi
} // namespace dman
} // namespace kov
