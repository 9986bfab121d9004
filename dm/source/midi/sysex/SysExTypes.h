#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <exception>

namespace kov {
namespace dman {
namespace sysex {

// The frame of every message, both ways: F0 7D 17 02 7F, the action, the
// body, F7. Bytes 2 to 4 are constants of the protocol.
constexpr quint8 SYSEX_START = 0xF0;
constexpr quint8 MANUFACTURER_ID = 0x7D;
constexpr quint8 PROTOCOL_BYTE_1 = 0x17;
constexpr quint8 PROTOCOL_BYTE_2 = 0x02;
constexpr quint8 PROTOCOL_BYTE_3 = 0x7F;
constexpr quint8 SYSEX_END = 0xF7;
constexpr int ACTION_OFFSET = 5;
constexpr int BODY_OFFSET = 6;
// The head of IPR and IPS up to their values: frame, category, memory type,
// set number, four block numbers, id, data index and count, 24 bytes.
constexpr int IP_HEAD_LENGTH = 24;

// The message kind, one byte at offset 5 of every message. A fixed byte type
// keeps whatever byte the keyboard sends a well-defined value of the enum.
enum Action : quint8 {
    IPR = 0, // parameter request, computer to keyboard
    IPS = 1, // parameter send or answer, both ways
    HBR = 4, // bulk request
    HBS = 5, // one bulk data packet with CRC-32
    SBS = 8, // start of a bulk block
    EXI = 9, // keep-alive and end of session
    ACK = 10,
    RJC = 11, // reject
    ESS = 13, // end of a bulk block
    EBS = 14, // end of the bulk session
    ERR = 15  // error report
};

// Carried by msg_error and sent in ERR.
enum ErrorCode : quint8 {
    NoReply = 0,    // nothing arrived in time; never thrown by the codec
    Malformed = 1,  // wrong frame, length, action, no F7, or not the awaited echo
    CrcMismatch = 2 // a bulk packet whose CRC-32 does not match
};

// The body byte of SBS: who sends the block that follows.
enum BulkDumpType : quint8 {
    KeyboardSends = 2,
    ComputerSends = 3
};

// What the readers throw when a message is not acceptable.
class msg_error : public std::exception
{
public:
    explicit msg_error(const ErrorCode &code) : m_code(code) {}
    ErrorCode getErrorCode() const { return m_code; }
    const char *what() const noexcept override;

private:
    ErrorCode m_code;
};

// Numbers travel in groups of 7 bits, low group first, ceil(width / 7) bytes.
unsigned int bit2byteLength(unsigned char bitWidth);
// Appends the value masked to its low bitWidth bits (all 32 from 32 on).
void encodeTo7bit(QByteArray &out, unsigned char bitWidth, unsigned int value);
// Reads bit2byteLength(bitWidth) bytes at p; bits beyond 32 are lost. The
// caller has checked that the bytes are there.
unsigned int decodeFrom7bit(const char *p, unsigned char bitWidth);

// Bits of one value of (category, id) on the wire: 0 when the category has
// no table or the id lies beyond it, checked before the table is read.
int parameterBitWidth(int category, unsigned int id);

// Bulk data travel 7 bits a byte: the data form one bit stream, least
// significant bit of the first byte first, cut into 7-bit groups.
int packedLength(int dataLength);
void packTo7bit(QByteArray &out, const QByteArray &data);
// Unpacks dataLength bytes from the packedLength(dataLength) bytes at p.
QByteArray unpackFrom7bit(const char *p, int dataLength);

} // namespace sysex
} // namespace dman
} // namespace kov
