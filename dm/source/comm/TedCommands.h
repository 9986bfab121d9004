#pragma once

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/IndividualParameterCommand.h"
#include "dm/source/midi/sysex/Encoder.h"

#include <QByteArray>
#include <QVector>

namespace kov {
namespace ted {
namespace comm {

// One parameter read for the editors. Its result is the values read, as an
// IprExecuteCommandResult (empty after a failure).
class IprExecuteCommand : public dman::comm::IndividualParameterCommand
{
    Q_OBJECT
public:
    IprExecuteCommand(dman::midi::DeviceHandler *deviceHandler, const dman::sysex::IPREncoder &encoder,
                      QObject *parent = nullptr);

    QVariant result() const override;

protected:
    void mainProcess() override;

private:
    dman::sysex::IPREncoder m_encoder;
    IprExecuteCommandResult m_values;
};

// One parameter write for the editors; the keyboard does not answer it. A
// write that could not leave (no device, a message that cannot be built)
// ends with error 1 rather than as a success.
class IpsExecuteCommand : public dman::comm::IndividualParameterCommand
{
    Q_OBJECT
public:
    IpsExecuteCommand(dman::midi::DeviceHandler *deviceHandler, const dman::sysex::IPSEncoder &encoder,
                      QObject *parent = nullptr);

    QVariant result() const override { return QVariant(); }

protected:
    void mainProcess() override;

private:
    dman::sysex::IPSEncoder m_encoder;
};

// Raw MIDI bytes (channel messages) sent as they are. It leaves the received
// messages alone, so a read waiting elsewhere is not disturbed. Bytes that
// did not leave give error 1.
class MidiOutCommand : public dman::comm::AbstractCommand
{
    Q_OBJECT
public:
    MidiOutCommand(dman::midi::DeviceHandler *deviceHandler, const QByteArray &bytes, QObject *parent = nullptr);

    QVariant result() const override { return QVariant(); }
    bool isRequiredClearMidiIn() const override { return false; }
    QByteArray bytes() const { return m_bytes; }

protected:
    void mainProcess() override;

private:
    QByteArray m_bytes;
};

// Holds the communication thread for a while; needs no keyboard. A cancel
// ends the wait at once.
class WaitCommand : public dman::comm::AbstractCommand
{
    Q_OBJECT
public:
    explicit WaitCommand(unsigned int ms, QObject *parent = nullptr);

    QVariant result() const override { return QVariant(); }
    bool isRequiredClearMidiIn() const override { return false; }

protected:
    void mainProcess() override;

private:
    unsigned int m_ms;
};

} // namespace comm
} // namespace ted
} // namespace kov
