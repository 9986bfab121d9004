// Arbitrary bytes as a received message: every reader either accepts them or
// throws msg_error, never reads outside them. An accepted bulk packet that is
// written the way the keyboard writes it must come out of the writer again
// byte for byte.
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/midi/sysex/Encoder.h"

#include <cstddef>
#include <cstdint>

using namespace kov::dman::sysex;

namespace {

bool isCanonical(const QByteArray &msg)
{
    // Our writer puts 0x7F at offset 4 and keeps every body byte below 0x80.
    if (static_cast<quint8>(msg.at(4)) != PROTOCOL_BYTE_3)
        return false;
    for (qsizetype i = 1; i < msg.size() - 1; ++i)
        if (static_cast<quint8>(msg.at(i)) >= 0x80)
            return false;
    // The fifth CRC group holds bits 28-31 only; the reader ignores the rest.
    return static_cast<quint8>(msg.at(msg.size() - 2)) < 0x10;
}

void checkHbs(const QByteArray &msg)
{
    HBSDecoder decoder;
    try {
        decoder.decode(msg);
    } catch (const msg_error &) {
        return;
    }
    if (Decoder::getAction(msg) != HBS || !isCanonical(msg))
        return;
    const auto category = static_cast<PS::Category>(static_cast<quint8>(msg.at(6)));
    const auto memType = static_cast<PS::MemType>(static_cast<quint8>(msg.at(7)));
    const auto number = static_cast<unsigned short>(decodeFrom7bit(msg.constData() + 8, 14));
    HBSEncoder encoder(category, memType, number);
    encoder.setData(decoder.getData());
    QByteArray again;
    if (!encoder.encode(again) || again != msg)
        __builtin_trap();
}

void checkIps(const QByteArray &msg)
{
    IPSDecoder decoder;
    try {
        decoder.decode(msg);
        if (decoder.getData().isEmpty())
            __builtin_trap(); // an accepted reply always carries a value
    } catch (const msg_error &e) {
        if (e.getErrorCode() != Malformed)
            __builtin_trap(); // the only code the IPS reader throws
    }
    // Against a request made of the message's own head: reaches the checks
    // behind the echo comparison.
    QByteArray request = msg.left(IPSDecoder::REQUEST_HEAD_LENGTH);
    if (request.size() > ACTION_OFFSET)
        request[ACTION_OFFSET] = char(IPR);
    decoder.setIPRInfo(request);
    try {
        decoder.decode(msg);
    } catch (const msg_error &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray msg(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)Decoder::getAction(msg);
    } catch (const msg_error &) {
    }
    checkHbs(msg);
    checkIps(msg);
    return 0;
}
