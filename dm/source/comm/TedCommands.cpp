/*
 * Small commands that each do one thing on the communication thread: read a parameter, write a
 * parameter, send raw bytes or wait. Each takes its input at construction, acts on it in
 * mainProcess and then calls finish(); only the read stores data for result().
 */
#include "dm/source/comm/TedCommands.h"

#include "dm/source/comm/DeviceIo_p.h"

#include <QDeadlineTimer>

namespace kov {
namespace ted {
namespace comm {

using dman::comm::CommandErrorCode;

IprExecuteCommand::IprExecuteCommand(dman::midi::DeviceHandler *deviceHandler,
                                     const dman::sysex::IPREncoder &encoder, QObject *parent)
    : IndividualParameterCommand(deviceHandler, parent)
    , m_encoder(encoder)
{
}

QVariant IprExecuteCommand::result() const
{
    return QVariant::fromValue(m_values);
}

void IprExecuteCommand::mainProcess()
{
    m_values = request(m_encoder);
    finish();
}

IpsExecuteCommand::IpsExecuteCommand(dman::midi::DeviceHandler *deviceHandler,
                                     const dman::sysex::IPSEncoder &encoder, QObject *parent)
    : IndividualParameterCommand(deviceHandler, parent)
    , m_encoder(encoder)
{
}

void IpsExecuteCommand::mainProcess()
{
    // Whether the keyboard took the value is never known, but a write that
    // did not even leave (no port, keyboard unplugged) ends with error 1
    // rather than passing for done.
    send(m_encoder);
    finish();
}

MidiOutCommand::MidiOutCommand(dman::midi::DeviceHandler *deviceHandler, const QByteArray &bytes, QObject *parent)
    : AbstractCommand(deviceHandler, parent)
    , m_bytes(bytes)
{
}

void MidiOutCommand::mainProcess()
{
    // An empty message counts as a failure and is not passed on for sending. After a cancel the
    // error code is left alone, so that Communication does not replace it.
    if (m_bytes.isEmpty() || !dman::comm::detail::sendThrough(deviceHandler(), m_bytes)) {
        if (!canceled())
            setErrorCode(CommandErrorCode::Communication);
    }
    finish();
}

WaitCommand::WaitCommand(unsigned int ms, QObject *parent)
    : AbstractCommand(nullptr, parent)
    , m_ms(ms)
{
}

void WaitCommand::mainProcess()
{
    // The end time is fixed once, so early wakes do not lengthen the wait: woken after 200 of 500
    // ms, it sleeps for the remaining 300. A wait of 0 ms ends at the first check.
    const QDeadlineTimer deadline{qint64(m_ms)};
    while (!canceled()) {
        const quint64 seen = wakeCount();
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        waitForWake(seen, int(left));
    }
    finish();
}

} // namespace comm
} // namespace ted
} // namespace kov
