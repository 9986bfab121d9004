#pragma once

// The few things commands need of the device handler beyond its plain
// operations, in one place: a send that says whether the message left, and a
// way to be woken when a message arrives instead of polling for it. The
// handler's own waitForReceived cannot be ended by a cancel, so commands wait
// on their own condition, which both arrivals and cancel() wake.

#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace kov {
namespace dman {
namespace comm {
namespace detail {

// False when the message did not leave (no output open, or refused).
inline bool sendThrough(midi::DeviceHandler *handler, const QByteArray &message)
{
    return handler && handler->send(message);
}

// Calls `onArrival` on the input's thread for every message queued on the
// handler's open input while the scope lives.
class ArrivalWatch
{
public:
    ArrivalWatch(midi::DeviceHandler *handler, std::function<void()> onArrival)
    {
        if (handler && handler->inDevice()) {
            auto *in = handler->inDevice();
            m_connection = QObject::connect(in, &std::remove_pointer_t<decltype(in)>::received, in,
                                            std::move(onArrival), Qt::DirectConnection);
        }
    }
    ~ArrivalWatch() { QObject::disconnect(m_connection); }
    ArrivalWatch(const ArrivalWatch &) = delete;
    ArrivalWatch &operator=(const ArrivalWatch &) = delete;

private:
    QMetaObject::Connection m_connection;
};

} // namespace detail
} // namespace comm
} // namespace dman
} // namespace kov
