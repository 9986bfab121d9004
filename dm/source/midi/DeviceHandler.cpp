/*
 * Owns one pair of MIDI input and output devices and guards it with m_mutex. The open() overloads
 * choose the pair by search, by name or directly, and all close the previous pair first. Public
 * methods call each other with m_mutex held, so it must be recursive. Arrivals have their own
 * mutex and counter, which let waitForReceived() sleep without holding the devices.
 */
#include "dm/source/midi/DeviceHandler.h"

#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/midi/OutDevice.h"

#include <QDeadlineTimer>
#include <QThread>

namespace kov {
namespace dman {
namespace midi {

DeviceHandler::DeviceHandler(QObject *parent)
    : QObject(parent)
{
}

DeviceHandler::~DeviceHandler()
{
    close();
}

namespace {

template <typename Info>
const Info *findByName(const QList<Info> &list, const QString &name)
{
    for (const Info &info : list) {
        if (info.toString() == name)
            return &info;
    }
    return nullptr;
}

} // namespace

bool DeviceHandler::open()
{
    QMutexLocker lock(&m_mutex);
    closeAndReloadLists();
    const InDeviceInfo *in = nullptr;
    const OutDeviceInfo *out = nullptr;
    if (!m_searcher.search(m_inList, m_outList, &in, &out))
        return false;
    return openListed(in, out);
}

bool DeviceHandler::open(const QString &inName, const QString &outName)
{
    QMutexLocker lock(&m_mutex);
    closeAndReloadLists();
    const InDeviceInfo *in = findByName(m_inList, inName);
    const OutDeviceInfo *out = findByName(m_outList, outName);
    return openListed(in, out);
}

void DeviceHandler::closeAndReloadLists()
{
    // The old devices go before the lists are rebuilt.
    close();
    reloadDeviceInfoList();
    MidiClient::client();
}

// Opens a pair found in the lists; false when either is missing.
bool DeviceHandler::openListed(const InDeviceInfo *in, const OutDeviceInfo *out)
{
    if (!in || !out)
        return false;
    // Copies: open(in, out) must not read the lists it may outlive.
    const InDeviceInfo inInfo = *in;
    const OutDeviceInfo outInfo = *out;
    return open(inInfo, outInfo);
}

bool DeviceHandler::open(const InDeviceInfo &inInfo, const OutDeviceInfo &outInfo)
{
    QMutexLocker lock(&m_mutex);
    close();
    m_in = new InDevice(inInfo, this);
    m_out = new OutDevice(outInfo, this);
    // Both devices are tried before the results are checked; if either fails, close() removes
    // both, so no half-open pair remains.
    const bool inOpen = m_in->open();
    const bool outOpen = m_out->open();
    if (!inOpen || !outOpen) {
        close();
        return false;
    }
    connect(m_in, &AbstractInDevice::received, this, &DeviceHandler::received);
    // Runs in the emitting thread, so a waiter that blocks this object's own thread is still
    // woken.
    connect(m_in, &AbstractInDevice::received, this, [this] { noteArrival(); }, Qt::DirectConnection);
    if (m_midiThru) {
        disconnect(m_in, &AbstractInDevice::midiThru, this, &DeviceHandler::midiThru);
        // Queued, so the message is sent on from this object's thread, not from inside the
        // device's emission.
        connect(m_in, &AbstractInDevice::midiThru, this, &DeviceHandler::midiThru, Qt::QueuedConnection);
    }
    return true;
}

void DeviceHandler::close()
{
    QMutexLocker lock(&m_mutex);
    if (m_in) {
        m_in->close();
        disconnect(m_in, nullptr, this, nullptr);
        delete m_in;
        m_in = nullptr;
    }
    if (m_out) {
        m_out->close();
        delete m_out;
        m_out = nullptr;
    }
    noteArrival(); // lets a waiter see the handler closed
}

bool DeviceHandler::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_in && m_out;
}

bool DeviceHandler::send(const QByteArray &message) const
{
    QMutexLocker lock(&m_mutex);
    if (!m_out)
        return false;
    if (m_outWaitTime > 0 && m_lastSend.isValid()) {
        // Sleeps for the rest of the gap, rounded up to whole microseconds. With a 20 ms gap and
        // 5,000,400 ns elapsed, 14,999,600 ns are left, giving 15,000 µs. m_mutex stays held, so
        // other threads' calls wait too.
        const qint64 leftNs = qint64(m_outWaitTime) * 1000000 - m_lastSend.nsecsElapsed();
        if (leftNs > 0)
            QThread::usleep(static_cast<unsigned long>((leftNs + 999) / 1000));
    }
    const bool ok = m_out->send(message);
    if (!ok)
        return false;
    // The gap is measured from the last successful send; a failed one does not restart it.
    m_lastSend.start();
    Q_EMIT const_cast<DeviceHandler *>(this)->sent(message);
    return true;
}

QByteArray DeviceHandler::get()
{
    QMutexLocker lock(&m_mutex);
    return m_in ? static_cast<AbstractInDevice *>(m_in)->get() : QByteArray();
}

void DeviceHandler::clear()
{
    QMutexLocker lock(&m_mutex);
    if (m_in)
        static_cast<AbstractInDevice *>(m_in)->clear();
}

bool DeviceHandler::hasReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_in && m_in->count() > 0;
}

bool DeviceHandler::waitForReceived(int timeoutMs) const
{
    QDeadlineTimer deadline(qMax(0, timeoutMs));
    QMutexLocker arrivalLock(&m_arrivalMutex);
    for (;;) {
        // The counter is noted before the check for messages. One arriving between the check and
        // the wait changes it, so the wait loop is skipped and the message is not missed.
        const quint64 seen = m_arrivals;
        // Must be released here: hasReceived() and isOpen() take m_mutex, while close() holds
        // m_mutex when it takes this one. Keeping it could deadlock.
        arrivalLock.unlock();
        if (hasReceived())
            return true;
        if (!isOpen() || deadline.hasExpired())
            return false;
        arrivalLock.relock();
        ++m_waiting;
        // Guards against wake-ups without an arrival. If seen is 7 and the counter reaches 8, the
        // outer loop checks the devices again.
        while (m_arrivals == seen) {
            if (!m_arrival.wait(&m_arrivalMutex, deadline))
                break;
        }
        --m_waiting;
        if (m_arrivals == seen)
            return false; // timed out with nothing new
    }
}

int DeviceHandler::waitingCount() const
{
    QMutexLocker lock(&m_arrivalMutex);
    return m_waiting;
}

void DeviceHandler::noteArrival()
{
    QMutexLocker lock(&m_arrivalMutex);
    ++m_arrivals;
    m_arrival.wakeAll();
}

void DeviceHandler::reloadDeviceInfoList()
{
    QMutexLocker lock(&m_mutex);
    m_inList.construct();
    m_outList.construct();
}

void DeviceHandler::setMidiThru(bool on)
{
    QMutexLocker lock(&m_mutex);
    // open() reads the flag when it connects the devices, so a change applies from the next
    // open().
    m_midiThru = on;
}

bool DeviceHandler::isMidiThru() const
{
    QMutexLocker lock(&m_mutex);
    return m_midiThru;
}

void DeviceHandler::midiThru(QByteArray message)
{
    send(message);
}

InDevice *DeviceHandler::inDevice() const
{
    QMutexLocker lock(&m_mutex);
    // The pointer is valid until the next close() or open(), which deletes the device; the same
    // holds for outDevice().
    return m_in;
}

OutDevice *DeviceHandler::outDevice() const
{
    QMutexLocker lock(&m_mutex);
    return m_out;
}

void DeviceHandler::setOutWaitTime(int ms)
{
    QMutexLocker lock(&m_mutex);
    // Zero or less turns the gap between sends off.
    m_outWaitTime = ms;
}

int DeviceHandler::outWaitTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_outWaitTime;
}

} // namespace midi
} // namespace dman
} // namespace kov
