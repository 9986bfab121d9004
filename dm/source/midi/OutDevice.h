#pragma once

#include "dm/source/midi/DeviceInfo.h"
#include "platform/MidiBackend.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <memory>

namespace kov {
namespace dman {
namespace midi {

class AbstractOutDevice : public QObject
{
    Q_OBJECT
public:
    AbstractOutDevice(const OutDeviceInfo &info, QObject *parent);
    ~AbstractOutDevice() override;

    const OutDeviceInfo &deviceInfo() const { return m_info; }

public Q_SLOTS:
    // Sends one whole message at once; false when it did not leave (the
    // device is closed, or the system refused it).
    virtual bool send(const QByteArray &message) const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool mayMorveDevice() const = 0;

protected:
    OutDeviceInfo m_info;
};

class OutDevice : public AbstractOutDevice
{
    Q_OBJECT
public:
    OutDevice(const OutDeviceInfo &info, QObject *parent = nullptr);
    ~OutDevice() override;

    bool isOpen() const;

public Q_SLOTS:
    bool send(const QByteArray &message) const override;
    bool open() override;
    void close() override;
    bool mayMorveDevice() const override;

private:
    mutable QMutex m_portMutex;
    std::unique_ptr<platform::MidiOutputConnection> m_port;
};

} // namespace midi
} // namespace dman
} // namespace kov
