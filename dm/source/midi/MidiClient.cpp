/*
 * Keeps the single client and its current backend, both created on demand under s_clientMutex, and
 * turns endpoint notices into connected() and disconnected(). Every change of backend goes through
 * attach, which moves the two signal connections from the old one to the new.
 */
#include "dm/source/midi/MidiClient.h"

#include <QDebug>
#include <QMutex>

namespace kov {
namespace dman {
namespace midi {

namespace {
QMutex s_clientMutex;
MidiClient *s_instance = nullptr;
} // namespace

MidiClient *MidiClient::client()
{
    // Called for its side effect: it creates the instance if there is none yet.
    getRef();
    return s_instance;
}

std::shared_ptr<platform::MidiBackend> MidiClient::getRef()
{
    QMutexLocker lock(&s_clientMutex);
    if (!s_instance)
        s_instance = new MidiClient;
    // Also reached after setBackend was given a null pointer; the system backend is then created
    // anew.
    if (!s_instance->m_backend)
        s_instance->attach(platform::createSystemMidiBackend());
    return s_instance->m_backend;
}

void MidiClient::setBackend(std::shared_ptr<platform::MidiBackend> backend)
{
    QMutexLocker lock(&s_clientMutex);
    if (!s_instance)
        s_instance = new MidiClient;
    s_instance->attach(std::move(backend));
}

void MidiClient::attach(std::shared_ptr<platform::MidiBackend> backend)
{
    // The old backend can outlive this call through other shared pointers, and its notices must no
    // longer reach this client. On the first call the connections are empty and nothing happens.
    disconnect(m_addedConnection);
    disconnect(m_removedConnection);
    m_backend = std::move(backend);
    if (!m_backend)
        return;
    // Direct, so the signals come on the thread of the system's notice.
    m_addedConnection = connect(m_backend.get(), &platform::MidiBackend::endpointAdded,
                                this, &MidiClient::onEndpointAdded, Qt::DirectConnection);
    m_removedConnection = connect(m_backend.get(), &platform::MidiBackend::endpointRemoved,
                                  this, &MidiClient::onEndpointRemoved, Qt::DirectConnection);
}

void MidiClient::onEndpointAdded(platform::MidiDirection direction, const platform::MidiEndpoint &)
{
    // Only one direction counts, so an interface that adds one source and one destination gives
    // one connected(), not two.
    if (direction != platform::MidiDirection::Destination)
        return;
    qDebug() << "Destination Added";
    Q_EMIT connected();
}

void MidiClient::onEndpointRemoved(platform::MidiDirection direction, const platform::MidiEndpoint &)
{
    if (direction != platform::MidiDirection::Source)
        return;
    qDebug() << "Source Removed";
    Q_EMIT disconnected();
}

} // namespace midi
} // namespace dman
} // namespace kov
