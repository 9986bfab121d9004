#pragma once

#include "platform/MidiBackend.h"

#include <QList>
#include <QString>

namespace kov {
namespace dman {
namespace midi {

// The name under which the maker's USB-MIDI interface shows up; only such
// endpoints are probed by the automatic search.
extern const QString kMorveDeviceName;

class IDeviceInfo
{
public:
    virtual ~IDeviceInfo() = default;
    virtual QString toString() const = 0;
};

// What a source and a destination share: the position at which the endpoint
// was listed and the endpoint itself.
class EndpointDeviceInfo : public IDeviceInfo
{
public:
    QString toString() const override { return m_endpoint.name; }
    qint32 position() const { return m_position; }
    const platform::MidiEndpoint &endpoint() const { return m_endpoint; }

protected:
    EndpointDeviceInfo() = default;
    EndpointDeviceInfo(qint32 position, const platform::MidiEndpoint &endpoint)
        : m_position(position), m_endpoint(endpoint) {}

private:
    qint32 m_position = -1;
    platform::MidiEndpoint m_endpoint;
};

// One source (InDeviceInfo) or destination (OutDeviceInfo) as it was listed.
class InDeviceInfo : public EndpointDeviceInfo
{
public:
    InDeviceInfo() = default;
    InDeviceInfo(qint32 position, const platform::MidiEndpoint &endpoint) : EndpointDeviceInfo(position, endpoint) {}
};

class OutDeviceInfo : public EndpointDeviceInfo
{
public:
    OutDeviceInfo() = default;
    OutDeviceInfo(qint32 position, const platform::MidiEndpoint &endpoint) : EndpointDeviceInfo(position, endpoint) {}
};

class IDeviceInfoList
{
public:
    virtual ~IDeviceInfoList() = default;
    // Reads the list again from the MIDI system, in its order.
    virtual void construct() = 0;
};

class InDeviceInfoList : public QList<InDeviceInfo>, public IDeviceInfoList
{
public:
    void construct() override;
};

class OutDeviceInfoList : public QList<OutDeviceInfo>, public IDeviceInfoList
{
public:
    void construct() override;
};

} // namespace midi
} // namespace dman
} // namespace kov
