#pragma once

#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QVector>

namespace kov {
namespace dman {
namespace sysex {

// Base of every writer: a small value object that a command fills and turns
// into one whole message, frame and F7 included.
class Encoder
{
public:
    // Longest parameter message the keyboard takes, F7 included.
    static constexpr int IP_MESSAGE_MAX_LENGTH = 48;

    virtual ~Encoder();

    Action action() const { return m_action; }

    // Appends the whole message to out. Returns false, and appends nothing,
    // for a message the keyboard cannot take (a parameter message beyond the
    // length limit, a count or size its fields cannot carry); every message
    // the program builds passes.
    bool encode(QByteArray &out) const;
    // The frame head (F0 7D 17 02 7F action) and the F7 on their own.
    void encodeHeader(QByteArray &out) const;
    void encodeFooter(QByteArray &out) const;

protected:
    explicit Encoder(Action action) : m_action(action) {}
    Encoder(const Encoder &) = default;
    Encoder &operator=(const Encoder &) = default;

    // Appends the body; by default there is none.
    virtual void encodeBody(QByteArray &out) const;
    // Whether the body can be written as the fields stand.
    virtual bool isEncodable() const { return true; }

private:
    Action m_action;
};

class EXIEncoder : public Encoder
{
public:
    EXIEncoder() : Encoder(EXI) {}
};

class SBSEncoder : public Encoder
{
public:
    explicit SBSEncoder(const BulkDumpType &type) : Encoder(SBS), m_type(type) {}

protected:
    void encodeBody(QByteArray &out) const override;

private:
    BulkDumpType m_type;
};

class ERREncoder : public Encoder
{
public:
    explicit ERREncoder(const ErrorCode &code) : Encoder(ERR), m_code(code) {}

protected:
    void encodeBody(QByteArray &out) const override;

private:
    ErrorCode m_code;
};

// The short messages: category, memory type and set number.
class SCMEncoder : public Encoder
{
public:
    SCMEncoder(const Action &action, const PS::Category &category,
               const PS::MemType &memType, const unsigned short &number);

protected:
    void encodeBody(QByteArray &out) const override;

private:
    PS::Category m_category;
    PS::MemType m_memType;
    unsigned short m_number;
};

// The short messages whose class fixes the action.
template <Action FixedAction>
class FixedActionSCMEncoder : public SCMEncoder
{
public:
    FixedActionSCMEncoder(const PS::Category &category, const PS::MemType &memType, const unsigned short &number)
        : SCMEncoder(FixedAction, category, memType, number) {}
};

class ACKEncoder : public FixedActionSCMEncoder<ACK> { public: using FixedActionSCMEncoder::FixedActionSCMEncoder; };
class RJCEncoder : public FixedActionSCMEncoder<RJC> { public: using FixedActionSCMEncoder::FixedActionSCMEncoder; };
class ESSEncoder : public FixedActionSCMEncoder<ESS> { public: using FixedActionSCMEncoder::FixedActionSCMEncoder; };
class EBSEncoder : public FixedActionSCMEncoder<EBS> { public: using FixedActionSCMEncoder::FixedActionSCMEncoder; };
class HBREncoder : public FixedActionSCMEncoder<HBR> { public: using FixedActionSCMEncoder::FixedActionSCMEncoder; };

// Parameter request: 25 bytes. Refused when the answer could not fit into
// IP_MESSAGE_MAX_LENGTH - 1 bytes.
class IPREncoder : public Encoder
{
public:
    // Length of the request message, F7 included.
    static constexpr int REQUEST_LENGTH = 25;

    IPREncoder(const PS::Category &category, const PS::MemType &memType);
    IPREncoder(const IPREncoder &) = default;
    IPREncoder &operator=(const IPREncoder &) = default;

    void setParameterSetNumber(unsigned short number) { m_number = number; }
    // b0 is the outermost index; b3 goes first on the wire.
    void setBlockNumbers(unsigned short b0, unsigned short b1, unsigned short b2, unsigned short b3);
    void setParameterID(unsigned short id) { m_id = id; }
    void setDataIndexNumber(unsigned short index) { m_index = index; }
    // The number of values asked for, minus one.
    void setDataLength(unsigned short length) { m_length = length; }

    // Length of the IPS that answers this request, F7 included.
    int replyLength() const;

protected:
    void encodeBody(QByteArray &out) const override;
    bool isEncodable() const override;

private:
    PS::Category m_category;
    PS::MemType m_memType;
    unsigned short m_number = 0;
    unsigned short m_id = 0;
    unsigned short m_index = 0;
    unsigned short m_length = 0;
    unsigned short m_blocks[4] = {0, 0, 0, 0};
};

// Parameter send: the request head, then each value at the parameter's bit
// width. Refused when it would pass IP_MESSAGE_MAX_LENGTH, when it holds no
// value, or when (category, id) names no parameter whose values take bytes.
class IPSEncoder : public Encoder
{
public:
    IPSEncoder(const PS::Category &category, const PS::MemType &memType);
    IPSEncoder(const IPSEncoder &) = default;
    IPSEncoder &operator=(const IPSEncoder &) = default;

    void setParameterSetNumber(const unsigned short &number) { m_number = number; }
    // Outermost index first; cut or padded with 0 to four entries.
    void setBlockNumber(const QVector<unsigned short> &blocks);
    void setParameterID(const unsigned short &id) { m_id = id; }
    void setDataIndex(const unsigned short &index) { m_index = index; }
    void setData(const QVector<unsigned int> &values) { m_values = values; }
    void setData(const unsigned int &value) { m_values = {value}; }

    // Length of the message as it would be encoded, F7 included; 0 when
    // (category, id) names no parameter.
    int messageLength() const;

protected:
    void encodeBody(QByteArray &out) const override;
    bool isEncodable() const override;

private:
    int bitWidth() const;

    PS::Category m_category;
    PS::MemType m_memType;
    unsigned short m_number = 0;
    QVector<unsigned short> m_blocks{0, 0, 0, 0};
    unsigned short m_id = 0;
    unsigned short m_index = 0;
    QVector<unsigned int> m_values;
};

// One bulk data packet with its CRC-32. Refused when the data size does not
// fit the 14-bit size field.
class HBSEncoder : public Encoder
{
public:
    // Largest data size the 14-bit size field carries.
    static constexpr int MAX_DATA_LENGTH = 0x3FFF;

    HBSEncoder(const PS::Category &category, const PS::MemType &memType, const unsigned short &number);

    void setData(const QByteArray &data) { m_data = data; }

protected:
    void encodeBody(QByteArray &out) const override;
    bool isEncodable() const override;

private:
    PS::Category m_category;
    PS::MemType m_memType;
    unsigned short m_number;
    QByteArray m_data;
};

} // namespace sysex
} // namespace dman
} // namespace kov
