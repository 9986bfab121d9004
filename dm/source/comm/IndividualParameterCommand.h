#pragma once

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/midi/sysex/Encoder.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kov {
namespace dman {
namespace comm {

// Base of every command that talks in parameter messages: one request (IPR)
// answered by one parameter message (IPS), or one IPS that the keyboard does
// not acknowledge.
class IndividualParameterCommand : public AbstractCommand
{
    Q_OBJECT
public:
    IndividualParameterCommand(midi::DeviceHandler *deviceHandler, QObject *parent = nullptr);

    bool isRequiredClearMidiIn() const override { return true; }

    // Values up to the first 0, one character per value (low 16 bits).
    static QString vectorToString(const QVector<unsigned int> &values);

protected:
    // Asks for values and waits for the answer. Empty on failure, with error 1
    // (5 when canceled meanwhile) and the command finished.
    QVector<unsigned int> request(sysex::IPREncoder &encoder);
    // The waiting half: only the echo of `request` is taken (any parameter
    // message when it is empty). Waits at most the reply time-out, counted
    // from the call, sleeping until a message arrives.
    QVector<unsigned int> receive(const QByteArray &request);
    // Writes one parameter message; false, with error 1 and the command
    // finished, when it could not be built or did not leave.
    bool send(sysex::IPSEncoder &encoder);
    // Error 1 (unless a cancel came first, which stays the reason) and
    // finished.
    void fail();
};

} // namespace comm
} // namespace dman
} // namespace kov
