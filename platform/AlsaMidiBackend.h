#pragma once

#include "platform/MidiBackend.h"

#include <QList>

#include <memory>

class QSocketNotifier;

namespace kov {
namespace platform {

class AlsaSeqCore;
struct AlsaAnnounceWatch;

// The ALSA sequencer. One sequencer client carries the ports we open and is
// read by a thread of its own; a second one listens to the system's announce
// port on this object's thread, so endpoint changes arrive where the backend
// lives. Without a sequencer device the backend lists no endpoints, opens
// nothing and stays quiet.
class AlsaMidiBackend : public MidiBackend
{
    Q_OBJECT
public:
    explicit AlsaMidiBackend(QObject *parent = nullptr);
    ~AlsaMidiBackend() override;

    bool isAvailable() const;

    QString backendName() const override;
    QList<MidiEndpoint> sources() override;
    QList<MidiEndpoint> destinations() override;
    std::unique_ptr<MidiInputConnection> openInput(const MidiEndpoint &source, MidiPacketCallback callback) override;
    std::unique_ptr<MidiOutputConnection> openOutput(const MidiEndpoint &destination) override;

private:
    void readAnnouncements();
    void refreshEndpoints();

    std::shared_ptr<AlsaSeqCore> m_core;
    std::unique_ptr<AlsaAnnounceWatch> m_announce;
    QList<QSocketNotifier *> m_notifiers;
    QList<MidiEndpoint> m_knownSources;
    QList<MidiEndpoint> m_knownDestinations;
};

} // namespace platform
} // namespace kov
