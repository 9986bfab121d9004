#include "dm/source/comm/IndividualParameterCommand.h"

#include "dm/source/comm/DeviceIo_p.h"
#include "dm/source/midi/sysex/Decoder.h"

#include <QElapsedTimer>

namespace kov {
namespace dman {
namespace comm {

IndividualParameterCommand::IndividualParameterCommand(midi::DeviceHandler *deviceHandler, QObject *parent)
    : AbstractCommand(deviceHandler, parent)
{
}

QString IndividualParameterCommand::vectorToString(const QVector<unsigned int> &values)
{
    QString text;
    for (unsigned int v : values) {
        if (v == 0)
            break;
        text.append(QChar(char16_t(v & 0xFFFF)));
    }
    return text;
}

void IndividualParameterCommand::fail()
{
    // A cancel that came meanwhile stays the reason.
    if (!canceled())
        setErrorCode(CommandErrorCode::Communication);
    finish();
}

QVector<unsigned int> IndividualParameterCommand::request(sysex::IPREncoder &encoder)
{
    // A command of several exchanges that was canceled sends nothing more.
    if (canceled() || !hasOpenDevice()) {
        fail();
        return {};
    }
    // A late answer to an earlier request must not be taken for this one.
    deviceHandler()->clear();

    QByteArray message;
    if (!encoder.encode(message) || !detail::sendThrough(deviceHandler(), message)) {
        fail();
        return {};
    }
    return receive(message);
}

QVector<unsigned int> IndividualParameterCommand::receive(const QByteArray &request)
{
    QElapsedTimer elapsed;
    elapsed.start();
    sysex::IPSDecoder reader;
    if (!request.isEmpty())
        reader.setIPRInfo(request);

    detail::ArrivalWatch watch(deviceHandler(), [this] { wake(); });
    for (;;) {
        if (canceled()) {
            fail();
            return {};
        }
        const quint64 seen = wakeCount();
        const QByteArray message = deviceHandler() ? deviceHandler()->get() : QByteArray();
        if (!message.isEmpty()) {
            try {
                reader.decode(message);
                const QVector<unsigned int> values = reader.getData();
                // A reply must carry values; one without is not the answer.
                if (!values.isEmpty())
                    return values;
            } catch (const sysex::msg_error &) {
                // Not the awaited reply (another message, another request's
                // echo, a damaged one): dropped, and the wait goes on.
            }
            continue;
        }
        const qint64 left = qint64(replyTimeout()) - elapsed.elapsed();
        if (left <= 0) {
            fail();
            return {};
        }
        waitForWake(seen, int(left));
    }
}

bool IndividualParameterCommand::send(sysex::IPSEncoder &encoder)
{
    QByteArray message;
    if (canceled() || !hasOpenDevice() || !encoder.encode(message)
        || !detail::sendThrough(deviceHandler(), message)) {
        fail();
        return false;
    }
    return true;
}

} // namespace comm
} // namespace dman
} // namespace kov
