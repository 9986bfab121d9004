/*
 * Turns the MIDI system's packets into a bounded queue of whole messages. midiInProc assembles
 * them under the input mutex and passes each to pushQueue, which stores it, calls the handler and
 * emits received(). On that path the locks are taken in the order input, queue, handler.
 */
#include "dm/source/midi/InDevice.h"

#include "dm/source/midi/MidiClient.h"

namespace kov {
namespace dman {
namespace midi {

AbstractInDevice::AbstractInDevice(const InDeviceInfo &info, QObject *parent)
    : QObject(parent), m_info(info)
{
}

AbstractInDevice::~AbstractInDevice() = default;

QByteArray AbstractInDevice::get()
{
    QMutexLocker lock(&m_queueMutex);
    return m_queue.isEmpty() ? QByteArray() : m_queue.takeFirst();
}

void AbstractInDevice::clear()
{
    QMutexLocker lock(&m_queueMutex);
    m_queue.clear();
}

int AbstractInDevice::count() const
{
    QMutexLocker lock(&m_queueMutex);
    return int(m_queue.size());
}

void AbstractInDevice::setMidiInHandler(IMidiInHandler *handler)
{
    QMutexLocker lock(&m_handlerMutex);
    m_handler = handler;
}

void AbstractInDevice::pushQueue(const QByteArray &message)
{
    // An empty array is how get() reports an empty queue, so an empty message must never be
    // stored.
    if (message.isEmpty())
        return;
    // Held to the end of the function, so the handler and directly connected slots run under it;
    // they may call get() on this thread because the mutex is recursive.
    QMutexLocker lock(&m_queueMutex);
    if (m_queue.size() >= MaxQueuedMessages)
        m_queue.removeFirst();
    m_queue.append(message);
    {
        QMutexLocker handlerLock(&m_handlerMutex);
        if (m_handler)
            m_handler->midiInCallback();
    }
    Q_EMIT received();
}

InDevice::InDevice(const InDeviceInfo &info, QObject *parent)
    : AbstractInDevice(info, parent)
{
}

InDevice::~InDevice()
{
    // The read callback captures this, so the connection has to be gone before the members it uses
    // are destroyed.
    close();
}

bool InDevice::open()
{
    close();
    // The callback does not look at m_open, so a message that arrives before the port is stored
    // below is still queued.
    std::unique_ptr<platform::MidiInputConnection> port = MidiClient::getRef()->openInput(
        m_info.endpoint(), [this](const platform::MidiPacketList &packets) { midiInProc(packets); });
    if (!port) {
        close();
        return false;
    }
    QMutexLocker lock(&m_inputMutex);
    m_port = std::move(port);
    m_open = true;
    return true;
}

void InDevice::close()
{
    std::unique_ptr<platform::MidiInputConnection> port;
    {
        QMutexLocker lock(&m_inputMutex);
        port = std::move(m_port);
        m_open = false;
    }
    // Dropping the connection waits for a callback that is running; the
    // callback takes the input mutex, so it must not be held here.
    port.reset();
}

bool InDevice::mayMorveDevice() const
{
    return m_info.toString() == kMorveDeviceName;
}

void InDevice::midiInProc(const platform::MidiPacketList &packets)
{
    QMutexLocker lock(&m_inputMutex);
    QList<QByteArray> messages;
    // The assembler keeps an unfinished message between calls, so one message may span several
    // packet lists.
    for (const QByteArray &packet : packets)
        m_assembler.feed(packet, messages);
    for (const QByteArray &message : messages)
        pushQueue(message);
}

} // namespace midi
} // namespace dman
} // namespace kov
