#pragma once

#include "dm/source/midi/DeviceInfo.h"
#include "dm/source/midi/IMidiInHandler.h"
#include "dm/source/midi/SysExAssembler.h"
#include "platform/MidiBackend.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>

#include <atomic>
#include <memory>

namespace kov {
namespace dman {
namespace midi {

// An input: the queue of whole messages received, oldest first.
class AbstractInDevice : public QObject
{
    Q_OBJECT
public:
    // Messages nobody takes are dropped oldest first beyond this many, so a
    // chatty device cannot grow the queue without end.
    static constexpr int MaxQueuedMessages = 4096;

    AbstractInDevice(const InDeviceInfo &info, QObject *parent);
    ~AbstractInDevice() override;

    // The oldest message, removed from the queue; empty when there is none.
    QByteArray get();
    void clear();
    int count() const;
    void setMidiInHandler(IMidiInHandler *handler);
    // Queues one whole message, tells the handler and emits received().
    void pushQueue(const QByteArray &message);

    const InDeviceInfo &deviceInfo() const { return m_info; }

public Q_SLOTS:
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool mayMorveDevice() const = 0;

Q_SIGNALS:
    void received();
    void midiThru(QByteArray message);

protected:
    QList<QByteArray> m_queue;
    InDeviceInfo m_info;
    mutable QRecursiveMutex m_queueMutex;
    QRecursiveMutex m_handlerMutex;
    IMidiInHandler *m_handler = nullptr;
};

class InDevice : public AbstractInDevice
{
    Q_OBJECT
public:
    InDevice(const InDeviceInfo &info, QObject *parent = nullptr);
    ~InDevice() override;

    bool isOpen() const { return m_open.load(); }

    // The read callback: assembles whole messages from one packet list and
    // queues them. Runs on the MIDI system's thread.
    void midiInProc(const platform::MidiPacketList &packets);

public Q_SLOTS:
    bool open() override;
    void close() override;
    bool mayMorveDevice() const override;

private:
    QRecursiveMutex m_inputMutex;
    std::unique_ptr<platform::MidiInputConnection> m_port;
    SysExAssembler m_assembler;
    std::atomic<bool> m_open{false};
};

} // namespace midi
} // namespace dman
} // namespace kov
