#include "dm/source/midi/sysex/Decoder.h"

#include "dm/source/midi/sysex/CRC32.h"

namespace kov {
namespace dman {
namespace sysex {

namespace {

constexpr unsigned char FIELD_BITS = 14;
constexpr unsigned char CRC_BITS = 32;

// Offsets of the fields that the readers take from a message.
constexpr int CATEGORY_OFFSET = 6;
constexpr int IP_ID_OFFSET = 18;
constexpr int IP_COUNT_OFFSET = 22;
constexpr int HBS_SIZE_OFFSET = 10;

// The header check reads bytes 0 to 3 only: byte 4 is a constant we write
// but do not insist on, so a reply is never lost over it.
constexpr int MIN_HEADER_LENGTH = 5;

quint8 byteAt(const QByteArray &msg, int offset)
{
    return static_cast<quint8>(msg.at(offset));
}

[[noreturn]] void fail(ErrorCode code)
{
    throw msg_error(code);
}

} // namespace

Decoder::~Decoder() = default;

void Decoder::decode(const QByteArray &msg)
{
    clearResult();
    checkAll(msg);
    decodeMsg(msg);
}

void Decoder::checkMsg(const QByteArray &msg)
{
    checkAll(msg);
}

void Decoder::checkAll(const QByteArray &msg)
{
    if (msg.size() < MIN_HEADER_LENGTH || byteAt(msg, 0) != SYSEX_START
        || byteAt(msg, 1) != MANUFACTURER_ID || byteAt(msg, 2) != PROTOCOL_BYTE_1
        || byteAt(msg, 3) != PROTOCOL_BYTE_2)
        fail(Malformed);
    checkMsgBody(msg);
    if (byteAt(msg, int(msg.size()) - 1) != SYSEX_END)
        fail(Malformed);
}

Action Decoder::getAction(const QByteArray &msg)
{
    if (msg.size() <= ACTION_OFFSET)
        fail(Malformed);
    return static_cast<Action>(byteAt(msg, ACTION_OFFSET));
}

void IPSDecoder::setIPRInfo(const QByteArray &request)
{
    m_request = request.left(REQUEST_HEAD_LENGTH);
}

void IPSDecoder::checkMsgBody(const QByteArray &msg)
{
    if (msg.size() < REQUEST_HEAD_LENGTH + 1 || byteAt(msg, ACTION_OFFSET) != IPS)
        fail(Malformed);
    if (!m_request.isEmpty()) {
        QByteArray head = msg.left(REQUEST_HEAD_LENGTH);
        head[ACTION_OFFSET] = char(IPR);
        if (head != m_request)
            fail(Malformed);
    }
    // The width comes from our own table for the pair the message names; a
    // pair without a parameter, or one whose values take no byte, cannot
    // carry the values the count announces.
    const char *p = msg.constData();
    const int width = parameterBitWidth(byteAt(msg, CATEGORY_OFFSET), decodeFrom7bit(p + IP_ID_OFFSET, FIELD_BITS));
    if (width <= 0)
        fail(Malformed);
    const qsizetype count = qsizetype(decodeFrom7bit(p + IP_COUNT_OFFSET, FIELD_BITS)) + 1;
    const qsizetype expected = REQUEST_HEAD_LENGTH + qsizetype(bit2byteLength(static_cast<unsigned char>(width))) * count + 1;
    if (msg.size() != expected)
        fail(Malformed);
}

void IPSDecoder::decodeMsg(const QByteArray &msg)
{
    const char *p = msg.constData();
    const auto width = static_cast<unsigned char>(
        parameterBitWidth(byteAt(msg, CATEGORY_OFFSET), decodeFrom7bit(p + IP_ID_OFFSET, FIELD_BITS)));
    const int count = int(decodeFrom7bit(p + IP_COUNT_OFFSET, FIELD_BITS)) + 1;
    const int step = int(bit2byteLength(width));
    QVector<unsigned int> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(decodeFrom7bit(p + REQUEST_HEAD_LENGTH + i * step, width));
    m_values = values;
}

void HBSDecoder::checkMsgBody(const QByteArray &msg)
{
    // The announced size fixes the whole length; anything else is cut off
    // or padded, and must not be read past or taken as data.
    if (msg.size() < DATA_OFFSET + TRAILER_LENGTH)
        fail(Malformed);
    const char *p = msg.constData();
    const int size = int(decodeFrom7bit(p + HBS_SIZE_OFFSET, FIELD_BITS));
    if (msg.size() != DATA_OFFSET + packedLength(size) + TRAILER_LENGTH)
        fail(Malformed);
    const quint32 crc = CRC32::crc32(p + 1, crcCoveredLength(msg));
    if (crc != decodeFrom7bit(p + crcPosition(msg), CRC_BITS))
        fail(CrcMismatch);
}

void HBSDecoder::decodeMsg(const QByteArray &msg)
{
    const int size = int(decodeFrom7bit(msg.constData() + HBS_SIZE_OFFSET, FIELD_BITS));
    m_data = unpackFrom7bit(msg.constData() + DATA_OFFSET, size);
}

} // namespace sysex
} // namespace dman
} // namespace kov
