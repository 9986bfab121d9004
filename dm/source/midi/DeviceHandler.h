#pragma once

#include "dm/source/midi/DeviceInfo.h"
#include "dm/source/midi/DeviceSearcher.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QWaitCondition>

namespace kov {
namespace dman {
namespace midi {

class InDevice;
class OutDevice;

// The one way to the keyboard: owns the open input and output, sends one
// message at a time with a minimum interval between two, and hands out what
// was received. Every operation is serialised by the handler mutex.
class DeviceHandler : public QObject
{
    Q_OBJECT
public:
    explicit DeviceHandler(QObject *parent = nullptr);
    ~DeviceHandler() override;

    // Automatic search; true when a pair answered and was opened.
    bool open();
    // The first source named inName and the first destination named outName.
    bool open(const QString &inName, const QString &outName);
    bool open(const InDeviceInfo &in, const OutDeviceInfo &out);
    void close();
    bool isOpen() const;

    // Sends one whole message, first waiting out the minimum interval since
    // the end of the previous send. False when no output is open or the
    // message did not leave; the interval then starts from nothing new.
    bool send(const QByteArray &message) const;
    // The oldest received message; empty when there is none or no input.
    QByteArray get();
    void clear();
    // Blocks, without holding the handler mutex, until a received message
    // waits or timeoutMs has passed; true when one waits. Returns false at
    // once while closed, and as soon as the handler is closed.
    bool waitForReceived(int timeoutMs) const;
    // How many callers sleep in waitForReceived now (for tests).
    int waitingCount() const;

    void reloadDeviceInfoList();
    void setMidiThru(bool on);
    bool isMidiThru() const;

    InDevice *inDevice() const;
    OutDevice *outDevice() const;
    const InDeviceInfoList &inDeviceInfoList() const { return m_inList; }
    const OutDeviceInfoList &outDeviceInfoList() const { return m_outList; }
    void setOutWaitTime(int ms);
    int outWaitTime() const;
    DeviceSearcher &deviceSearcher() { return m_searcher; }

Q_SIGNALS:
    void received();
    void sent(QByteArray message);

public Q_SLOTS:
    void midiThru(QByteArray message);

private:
    void closeAndReloadLists();
    bool openListed(const InDeviceInfo *in, const OutDeviceInfo *out);
    void noteArrival();
    bool hasReceived() const;

    bool m_midiThru = false;
    InDeviceInfoList m_inList;
    OutDeviceInfoList m_outList;
    InDevice *m_in = nullptr;
    OutDevice *m_out = nullptr;
    DeviceSearcher m_searcher;
    int m_outWaitTime = 0;
    mutable QElapsedTimer m_lastSend; // invalid until the first send
    mutable QRecursiveMutex m_mutex;

    // Wakes waitForReceived; counts arrivals so none is missed between a
    // look at the queue and the wait.
    mutable QMutex m_arrivalMutex;
    mutable QWaitCondition m_arrival;
    quint64 m_arrivals = 0;
    mutable int m_waiting = 0; // under m_arrivalMutex
};

} // namespace midi
} // namespace dman
} // namespace kov
