#pragma once

#include "dm/source/midi/sysex/SysExTypes.h"

#include <QByteArray>
#include <QVector>

namespace kov {
namespace dman {
namespace sysex {

// Base of the readers. Every length is checked before a field is read, so
// any byte array, however short or long, gives either values or msg_error.
class Decoder
{
public:
    virtual ~Decoder();

    // Checks and unpacks; throws msg_error.
    void decode(const QByteArray &msg);
    // The checks of decode without unpacking; throws msg_error.
    void checkMsg(const QByteArray &msg);

    // The action byte; throws msg_error(Malformed) for 5 bytes or fewer.
    static Action getAction(const QByteArray &msg);

protected:
    Decoder() = default;

    // Throws msg_error when the body is not acceptable.
    virtual void checkMsgBody(const QByteArray &msg) = 0;
    // Runs only after every check has passed.
    virtual void decodeMsg(const QByteArray &msg) = 0;
    // Forgets what the previous message left, so that a failed decode never
    // leaves older results looking current.
    virtual void clearResult() {}

private:
    void checkAll(const QByteArray &msg);
};

// Reads a parameter message. With a request head kept, only the echo of that
// request is accepted. Throws msg_error(Malformed) only.
class IPSDecoder : public Decoder
{
public:
    // Bytes of the head a reply must echo.
    static constexpr int REQUEST_HEAD_LENGTH = IP_HEAD_LENGTH;

    IPSDecoder() = default;

    // Keeps the first 24 bytes of the request; an empty request forgets the
    // head. A request shorter than its head can be echoed by no reply.
    void setIPRInfo(const QByteArray &request);
    void clearIPRInfo() { m_request.clear(); }

    // The values of the last message decoded; empty after a failed decode.
    QVector<unsigned int> getData() const { return m_values; }

protected:
    void checkMsgBody(const QByteArray &msg) override;
    void decodeMsg(const QByteArray &msg) override;
    void clearResult() override { m_values.clear(); }

private:
    QVector<unsigned int> m_values;
    QByteArray m_request;
};

// Reads one bulk data packet. Throws msg_error(Malformed) for a message whose
// length disagrees with its announced size or that lacks its F7, and
// msg_error(CrcMismatch) for a damaged packet.
class HBSDecoder : public Decoder
{
public:
    // Frame, category, memory type, set number and size: the packed data
    // start here.
    static constexpr int DATA_OFFSET = 12;
    // Five CRC bytes and the F7 follow the packed data.
    static constexpr int TRAILER_LENGTH = 6;

    HBSDecoder() = default;

    // The data of the last packet decoded; empty after a failed decode.
    QByteArray getData() const { return m_data; }

protected:
    void checkMsgBody(const QByteArray &msg) override;
    void decodeMsg(const QByteArray &msg) override;
    void clearResult() override { m_data.clear(); }

private:
    // Bytes from offset 1 that the CRC covers, and where the CRC starts.
    static int crcCoveredLength(const QByteArray &msg) { return int(msg.size()) - 7; }
    static int crcPosition(const QByteArray &msg) { return int(msg.size()) - 6; }

    QByteArray m_data;
};

} // namespace sysex
} // namespace dman
} // namespace kov
