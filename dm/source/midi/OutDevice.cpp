/*
 * Wraps one output connection, where a non-null m_port means open. The port mutex guards every
 * access to it, so sending, opening and closing may come from different threads.
 */
#include "dm/source/midi/OutDevice.h"

#include "dm/source/midi/MidiClient.h"

namespace kov {
namespace dman {
namespace midi {

AbstractOutDevice::AbstractOutDevice(const OutDeviceInfo &info, QObject *parent)
    : QObject(parent), m_info(info)
{
}

AbstractOutDevice::~AbstractOutDevice() = default;

OutDevice::OutDevice(const OutDeviceInfo &info, QObject *parent)
    : AbstractOutDevice(info, parent)
{
}

OutDevice::~OutDevice()
{
    close();
}

bool OutDevice::isOpen() const
{
    QMutexLocker lock(&m_portMutex);
    return m_port != nullptr;
}

bool OutDevice::send(const QByteArray &message) const
{
    // Held during the send itself, so a close() on another thread cannot destroy the connection
    // halfway through.
    QMutexLocker lock(&m_portMutex);
    if (!m_port || message.isEmpty())
        return false;
    return m_port->send(message);
}

bool OutDevice::open()
{
    // Must come before the lock below, since close() takes the same non-recursive mutex. If
    // opening then fails, the device stays closed.
    close();
    std::unique_ptr<platform::MidiOutputConnection> port = MidiClient::getRef()->openOutput(m_info.endpoint());
    if (!port)
        return false;
    QMutexLocker lock(&m_portMutex);
    m_port = std::move(port);
    return true;
}

void OutDevice::close()
{
    QMutexLocker lock(&m_portMutex);
    m_port.reset();
}

bool OutDevice::mayMorveDevice() const
{
    return m_info.toString() == kMorveDeviceName;
}

} // namespace midi
} // namespace dman
} // namespace kov
