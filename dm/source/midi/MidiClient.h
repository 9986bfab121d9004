#pragma once

#include "platform/MidiBackend.h"

#include <QObject>

#include <memory>

namespace kov {
namespace dman {
namespace midi {

// The process-wide MIDI client: it owns the choice of MIDI system and tells
// the main window when a destination appears (connected()) or a source goes
// away (disconnected()). The signals come on the thread that delivers the
// system's notice (the GUI thread with the ALSA backend).
class MidiClient : public QObject
{
    Q_OBJECT
public:
    // The one instance, created on first use and never destroyed.
    static MidiClient *client();
    // The MIDI system every list and port uses; the system's own (ALSA)
    // unless another was installed first.
    static std::shared_ptr<platform::MidiBackend> getRef();
    // Installs another MIDI system (tests install a loopback). Devices open
    // at the time stay on the system they were opened on.
    static void setBackend(std::shared_ptr<platform::MidiBackend> backend);

Q_SIGNALS:
    void connected();
    void disconnected();

private:
    MidiClient() = default;
    void onEndpointAdded(platform::MidiDirection direction, const platform::MidiEndpoint &endpoint);
    void onEndpointRemoved(platform::MidiDirection direction, const platform::MidiEndpoint &endpoint);
    void attach(std::shared_ptr<platform::MidiBackend> backend);

    std::shared_ptr<platform::MidiBackend> m_backend;
    QMetaObject::Connection m_addedConnection;
    QMetaObject::Connection m_removedConnection;
};

} // namespace midi
} // namespace dman
} // namespace kov
