/*
 * Writes outgoing SysEx messages as bytes appended to a caller's array. encode() first asks the
 * virtual isEncodable() whether the fields fit, then writes head, body and F7 in that order, with
 * each message kind supplying its own body. Bodies are built from single masked bytes and from
 * numbers split into 7-bit groups by encodeTo7bit. The length calculations for parameter messages
 * must match byte for byte what the body writers append, because the size limit is judged from
 * them before anything is written.
 */
#include "dm/source/midi/sysex/Encoder.h"

#include "dm/source/midi/sysex/CRC32.h"

#include <QtDebug>

namespace kov {
namespace dman {
namespace sysex {

namespace {

// A 14-bit field takes two bytes, low group first: 300 goes out as 2C 02.
constexpr unsigned char FIELD_BITS = 14;
constexpr unsigned char CRC_BITS = 32;
constexpr int MAX_VALUE_COUNT = 0x4000; // count minus one fills 14 bits

// Every body byte must stay below 0x80, or the receiver would take it for
// a status byte and cut the message there.
char dataByte(int value)
{
    // A value that does not fit is cut rather than refused: 0x85 goes out as 0x05.
    return char(value & 0x7F);
}

} // namespace

Encoder::~Encoder() = default;

bool Encoder::encode(QByteArray &out) const
{
    // Checked before the first append, so a refused message leaves out exactly as it was.
    if (!isEncodable()) {
        qWarning("SysEx message with action %d not encoded: its fields do not fit the protocol",
                 int(m_action));
        return false;
    }
    // The head must come directly before the body, because HBSEncoder::encodeBody counts back over
    // it to find where its CRC starts.
    encodeHeader(out);
    encodeBody(out);
    encodeFooter(out);
    return true;
}

void Encoder::encodeHeader(QByteArray &out) const
{
    out.append(char(SYSEX_START));
    out.append(char(MANUFACTURER_ID));
    out.append(char(PROTOCOL_BYTE_1));
    out.append(char(PROTOCOL_BYTE_2));
    out.append(char(PROTOCOL_BYTE_3));
    out.append(dataByte(m_action));
}

void Encoder::encodeFooter(QByteArray &out) const
{
    out.append(char(SYSEX_END));
}

// Used as it stands by EXIEncoder, whose whole message is therefore the six head bytes and F7.
void Encoder::encodeBody(QByteArray &) const
{
}

void SBSEncoder::encodeBody(QByteArray &out) const
{
    out.append(dataByte(m_type));
}

void ERREncoder::encodeBody(QByteArray &out) const
{
    out.append(dataByte(m_code));
}

SCMEncoder::SCMEncoder(const Action &action, const PS::Category &category,
                       const PS::MemType &memType, const unsigned short &number)
    : Encoder(action), m_category(category), m_memType(memType), m_number(number)
{
}

void SCMEncoder::encodeBody(QByteArray &out) const
{
    out.append(dataByte(m_category));
    out.append(dataByte(m_memType));
    encodeTo7bit(out, FIELD_BITS, m_number);
}

IPREncoder::IPREncoder(const PS::Category &category, const PS::MemType &memType)
    : Encoder(IPR), m_category(category), m_memType(memType)
{
}

void IPREncoder::setBlockNumbers(unsigned short b0, unsigned short b1, unsigned short b2, unsigned short b3)
{
    m_blocks[0] = b0;
    m_blocks[1] = b1;
    m_blocks[2] = b2;
    m_blocks[3] = b3;
}

// Predicts the answer from the request alone. With 14-bit values, two bytes each, m_length 10 asks
// for 11 values and gives 24 + 22 + 1 = 47, which passes the check in isEncodable(); m_length 11
// gives 49 and is refused.
int IPREncoder::replyLength() const
{
    // Masked as the 14-bit field on the wire masks it, so the prediction uses the count that is
    // really sent.
    const int count = (m_length & 0x3FFF) + 1;
    // An unknown category or id gives width 0, so the values add nothing and the result is 25 for
    // any count.
    const int width = parameterBitWidth(m_category, m_id);
    return IP_HEAD_LENGTH + int(bit2byteLength(static_cast<unsigned char>(width))) * count + 1;
}

bool IPREncoder::isEncodable() const
{
    // The answer must stay below the longest parameter message.
    return replyLength() < IP_MESSAGE_MAX_LENGTH;
}

// Two single bytes and eight 14-bit fields make 18 bytes; with the six head bytes and F7 that is
// REQUEST_LENGTH. The field order is also what a reply must echo.
void IPREncoder::encodeBody(QByteArray &out) const
{
    out.append(dataByte(m_category));
    out.append(dataByte(m_memType));
    encodeTo7bit(out, FIELD_BITS, m_number);
    for (int i = 3; i >= 0; --i)
        encodeTo7bit(out, FIELD_BITS, m_blocks[i]);
    encodeTo7bit(out, FIELD_BITS, m_id);
    encodeTo7bit(out, FIELD_BITS, m_index);
    encodeTo7bit(out, FIELD_BITS, m_length);
}

IPSEncoder::IPSEncoder(const PS::Category &category, const PS::MemType &memType)
    : Encoder(IPS), m_category(category), m_memType(memType)
{
}

void IPSEncoder::setBlockNumber(const QVector<unsigned short> &blocks)
{
    m_blocks = blocks;
    // encodeBody reads entries 0 to 3 without checking the size, so the vector must hold four at
    // all times.
    m_blocks.resize(4);
}

int IPSEncoder::bitWidth() const
{
    return parameterBitWidth(m_category, m_id);
}

int IPSEncoder::messageLength() const
{
    const int width = bitWidth();
    if (width == 0)
        return 0;
    return IP_HEAD_LENGTH
        + int(bit2byteLength(static_cast<unsigned char>(width))) * int(m_values.size()) + 1;
}

bool IPSEncoder::isEncodable() const
{
    // An empty list has to be stopped here: its count minus one would wrap and be sent as 0x3FFF,
    // announcing 16384 values.
    if (m_values.isEmpty() || m_values.size() > MAX_VALUE_COUNT || bitWidth() == 0)
        return false;
    // The limit itself is allowed here: 23 values of 7 bits give 24 + 23 + 1 = 48 and pass, 24
    // values do not.
    return messageLength() <= IP_MESSAGE_MAX_LENGTH;
}

void IPSEncoder::encodeBody(QByteArray &out) const
{
    out.append(dataByte(m_category));
    out.append(dataByte(m_memType));
    encodeTo7bit(out, FIELD_BITS, m_number);
    for (int i = 3; i >= 0; --i)
        encodeTo7bit(out, FIELD_BITS, m_blocks.at(i));
    encodeTo7bit(out, FIELD_BITS, m_id);
    encodeTo7bit(out, FIELD_BITS, m_index);
    // The field holds the count minus one, so a single value is announced as 0.
    encodeTo7bit(out, FIELD_BITS, unsigned(m_values.size() - 1));
    const auto width = static_cast<unsigned char>(bitWidth());
    for (unsigned int value : m_values)
        encodeTo7bit(out, width, value);
}

HBSEncoder::HBSEncoder(const PS::Category &category, const PS::MemType &memType, const unsigned short &number)
    : Encoder(HBS), m_category(category), m_memType(memType), m_number(number)
{
}

bool HBSEncoder::isEncodable() const
{
    return m_data.size() <= MAX_DATA_LENGTH;
}

void HBSEncoder::encodeBody(QByteArray &out) const
{
    // The CRC starts at the manufacturer ID, the five frame bytes that
    // encode() has just written before the body; measured from here it is
    // right also when out already held other bytes.
    const qsizetype crcStart = out.size() - (BODY_OFFSET - 1);
    out.append(dataByte(m_category));
    out.append(dataByte(m_memType));
    encodeTo7bit(out, FIELD_BITS, m_number);
    // The size field gives the length before packing; the receiver derives the number of packed
    // bytes from it.
    encodeTo7bit(out, FIELD_BITS, unsigned(m_data.size()));
    packTo7bit(out, m_data);
    // The checksum is computed before its own bytes are appended, so it covers 7D up to the last
    // packed byte, but neither itself nor F7. Its 32 bits take five bytes, which with F7 make the
    // six-byte trailer HBSDecoder expects.
    encodeTo7bit(out, CRC_BITS, CRC32::crc32(out.constData() + crcStart, out.size() - crcStart));
}

} // namespace sysex
} // namespace dman
} // namespace kov
