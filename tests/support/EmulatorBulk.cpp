/*
 * Plays the keyboard's end of a bulk transfer as a state machine driven by single messages.
 * onMessage counts each one and applies a matching fault, and process then handles it. Data going
 * to the keyboard gathers per set in m_incoming until its ESS passes it to commit. A set going to
 * the computer is cut up at HBR, and nextOutgoing hands out one packet per ACK, then the ESS. The
 * emulator holds the set data, the System channel its description, and this class the names of
 * sets whose data carries none.
 */
#include "tests/support/EmulatorBulk.h"

#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "tests/support/EmulatorSetLayout.h"
#include "tests/support/ReferencePacking.h"

#include <QMutexLocker>

namespace kov {
namespace test {

namespace sx = dman::sysex;
namespace PS = dman::sysex::PS;

namespace {

constexpr int kSystemAvailableSize = 180;
// The constructor installs a handler for each action listed here and the destructor takes it away
// again, so an action that process is to see must be in this list too.
constexpr quint8 kBulkActions[] = {sx::HBR, sx::HBS, sx::SBS, sx::EXI, sx::ACK, sx::RJC, sx::ESS, sx::EBS, sx::ERR};

// Category, memory type and number of a short message or a data packet.
bool readTarget(const QByteArray &m, int *category, int *memType, int *number)
{
    // A shorter message leaves the outputs as the caller set them. Callers that ignore the result
    // therefore go on with their own starting values, such as category 0 or CategoryNone.
    if (m.size() < 11)
        return false;
    *category = quint8(m.at(6));
    *memType = quint8(m.at(7));
    *number = KeyboardEmulator::read14(m, 8);
    return true;
}

QByteArray encoded(const sx::Encoder &encoder)
{
    QByteArray out;
    encoder.encode(out);
    return out;
}

QByteArray ack(int category, int memType, int number)
{
    return encoded(sx::ACKEncoder(PS::Category(category), PS::MemType(memType), quint16(number)));
}

// A category without a layout counts as one whose data carries no name.
bool carriesName(int category)
{
    const EmulatorSetLayout *layout = EmulatorSetLayout::of(category);
    return layout && layout->carriesName();
}

} // namespace

EmulatorBulk::EmulatorBulk(KeyboardEmulator &emulator, EmulatorSystemChannel &channel)
    : m_emulator(emulator)
    , m_channel(channel)
{
    setAvailableSize(DEFAULT_AVAILABLE_SIZE);
    for (quint8 action : kBulkActions)
        m_emulator.setActionHandler(action, [this](int, const QByteArray &m) { return onMessage(m); });
}

EmulatorBulk::~EmulatorBulk()
{
    // The handlers captured this object's pointer, so empty ones must replace them before the
    // members go.
    for (quint8 action : kBulkActions)
        m_emulator.setActionHandler(action, {});
}

void EmulatorBulk::setStoredSet(int category, int memType, int number, const QByteArray &data, const QString &name)
{
    {
        // The lock covers just the name and is released before the emulator and the channel are
        // called, which lock for themselves.
        QMutexLocker lock(&m_mutex);
        m_names[{category, memType, number}] = name;
    }
    m_emulator.storeSet(category, memType, number, data);
    // Removing the channel's own entry lets the name inside the data show. An entry left from an
    // earlier call would go on describing the area.
    if (name.isNull() && carriesName(category))
        m_channel.removeSet(category, memType, number);
    else
        m_channel.setSet(category, memType, number, name, quint32(data.size()));
}

void EmulatorBulk::storeNamedSet(int category, int memType, int number, const QByteArray &data, const QString &name)
{
    // The null QString selects the branch of setStoredSet that leaves the description to the data,
    // which has just been given the name.
    if (const EmulatorSetLayout *layout = EmulatorSetLayout::of(category); layout && layout->carriesName())
        setStoredSet(category, memType, number, layout->withName(data, name), QString());
    else
        setStoredSet(category, memType, number, data, name);
}

QByteArray EmulatorBulk::storedSet(int category, int memType, int number) const
{
    return m_emulator.set(category, memType, number);
}

bool EmulatorBulk::hasStoredSet(int category, int memType, int number) const
{
    return m_emulator.holdsSet(category, memType, number);
}

int EmulatorBulk::commitCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_commits;
}

QByteArray EmulatorBulk::lastImage() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastImage;
}

void EmulatorBulk::setAvailableSize(quint32 bytes)
{
    // The size goes into the parameter store as an ordinary System value, where parameter reads
    // find it; no bulk message carries it.
    KeyboardEmulator::ParameterKey key;
    key.category = PS::System;
    key.memType = PS::Work;
    key.id = kSystemAvailableSize;
    m_emulator.setValue(key, bytes);
}

void EmulatorBulk::setPacketLength(int bytes)
{
    QMutexLocker lock(&m_mutex);
    // A length of 0 would keep the cutting loop at HBR from ever advancing. A new length counts
    // from the next HBR, as a set being sent is already cut.
    m_packetLength = qMax(1, bytes);
}

void EmulatorBulk::setSendLengthDelta(int delta)
{
    QMutexLocker lock(&m_mutex);
    m_lengthDelta = delta;
}

void EmulatorBulk::queueFault(quint8 action, int nth, Fault fault, int count, int delayMs)
{
    QMutexLocker lock(&m_mutex);
    // Both ends of the range are included: nth 3 with count 2 hits messages 3 and 4, and a count
    // of 0 or less still hits one.
    m_faults.append(FaultSpec{action, nth, nth + qMax(1, count) - 1, fault, delayMs});
}

void EmulatorBulk::queuePacketFault(int nth, PacketFault fault)
{
    QMutexLocker lock(&m_mutex);
    m_packetFaults[nth] = fault;
}

void EmulatorBulk::resetCounters()
{
    // Queued faults and muting go along with the counters. Stored names, the commit count, the
    // last image, unfinished blocks, the packet length and the length delta stay.
    QMutexLocker lock(&m_mutex);
    m_counts.clear();
    m_outgoingCount = 0;
    m_received.clear();
    m_sent.clear();
    m_faults.clear();
    m_packetFaults.clear();
    m_muted = false;
}

QList<EmulatorBulk::Packet> EmulatorBulk::receivedPackets() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

QList<int> EmulatorBulk::sentPacketSizes() const
{
    QMutexLocker lock(&m_mutex);
    return m_sent;
}

int EmulatorBulk::count(quint8 action) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_counts.find(action);
    return it == m_counts.end() ? 0 : it->second;
}

// Holds m_mutex for the whole message, so process, nextOutgoing and commit run under it and must
// not lock it again.
QList<QByteArray> EmulatorBulk::onMessage(const QByteArray &message)
{
    QMutexLocker lock(&m_mutex);
    const quint8 action = quint8(message.at(sx::ACTION_OFFSET));
    // Counting comes before any fault, so messages that are muted or refused still show in
    // count().
    const int n = ++m_counts[action];

    // The first queued fault that covers this message wins; later ones for the same message have
    // no effect.
    const FaultSpec *fault = nullptr;
    for (const FaultSpec &f : m_faults) {
        if (f.action == action && n >= f.first && n <= f.last) {
            fault = &f;
            break;
        }
    }
    // The flag outlasts the fault's own range: once set, every bulk message goes unanswered and
    // unprocessed until resetCounters.
    if (fault && fault->fault == Fault::Mute)
        m_muted = true;
    if (m_muted)
        return {};

    // The message is refused before process sees it, so no block changes and a packet sent again
    // is not added twice. A refused packet is recorded with the length it declares.
    if (fault && fault->fault == Fault::Err) {
        if (action == sx::HBS) {
            int category = 0, memType = 0, number = 0;
            readTarget(message, &category, &memType, &number);
            m_received.append(Packet{category, memType, number, KeyboardEmulator::read14(message, 10)});
        }
        const QList<QByteArray> replies{encoded(sx::ERREncoder(sx::Malformed))};
        m_lastReplies = replies;
        return replies;
    }
    if (fault && fault->fault == Fault::Rjc) {
        int category = PS::CategoryNone, memType = PS::MemTypeNone, number = 0;
        readTarget(message, &category, &memType, &number);
        if (action == sx::HBS)
            m_received.append(Packet{category, memType, number, KeyboardEmulator::read14(message, 10)});
        m_incoming.clear();
        m_sending = false;
        return {encoded(sx::RJCEncoder(PS::Category(category), PS::MemType(memType), quint16(number)))};
    }

    // NoReply drops the answer after the work is done: an ESS still commits its set, and the lost
    // ACK stays in m_lastReplies, where an ERR from the computer can fetch it.
    QList<QByteArray> replies = process(action, message);
    if (fault && fault->fault == Fault::NoReply)
        return {};
    if (fault && fault->fault == Fault::LateReply && !replies.isEmpty())
        m_emulator.queueFault(KeyboardEmulator::Fault::LateReply, fault->delayMs);
    return replies;
}

QList<QByteArray> EmulatorBulk::process(quint8 action, const QByteArray &message)
{
    int category = 0, memType = 0, number = 0;
    QList<QByteArray> replies;
    switch (action) {
    case sx::SBS:
        replies = {ack(PS::CategoryNone, PS::MemTypeNone, 0)};
        break;
    case sx::HBS: {
        readTarget(message, &category, &memType, &number);
        // Unpacked by the reference reader, not by the program's codec.
        QByteArray data;
        sx::ErrorCode fault = sx::Malformed;
        if (!readReferenceHbs(message, &data, &fault)) {
            // Size -1 marks a packet that could not be read. Its data is not added to the block,
            // so the computer can send it again and carry on.
            m_received.append(Packet{category, memType, number, -1});
            replies = {encoded(sx::ERREncoder(fault))};
            break;
        }
        m_received.append(Packet{category, memType, number, int(data.size())});
        // Packets of one set are joined in order of arrival: 152, 152 and 10 bytes make a block of
        // 314.
        m_incoming[{category, memType, number}].append(data);
        replies = {ack(category, memType, number)};
        break;
    }
    case sx::ESS: {
        if (!readTarget(message, &category, &memType, &number))
            return {};
        const Key key{category, memType, number};
        // The block is taken out of m_incoming, so a later transfer of the same set starts empty.
        // An ESS without packets before it yields empty data.
        const QByteArray data = m_incoming[key];
        m_incoming.erase(key);
        if (category == PS::LcdController)
            m_lastImage = data;
        else
            commit(key, data);
        replies = {ack(category, memType, number)};
        break;
    }
    case sx::HBR: {
        if (!readTarget(message, &category, &memType, &number))
            return {};
        m_outKey = {category, memType, number};
        QByteArray data = m_emulator.set(category, memType, number);
        // The delta changes just the copy being sent, so the stored set and its announced size
        // stay as they were. A negative delta larger than the set leaves nothing to send.
        if (m_lengthDelta < 0)
            data.chop(qMin<int>(-m_lengthDelta, int(data.size())));
        else if (m_lengthDelta > 0)
            data.append(QByteArray(m_lengthDelta, '\x5A'));
        m_outPackets.clear();
        // With a packet length of 152, 400 bytes go out as 152, 152 and 96. An empty set makes no
        // packets, and nextOutgoing then starts with the ESS.
        for (int pos = 0; pos < data.size(); pos += m_packetLength)
            m_outPackets.append(data.mid(pos, m_packetLength));
        // nextOutgoing steps forward before it sends, so -1 makes the first packet index 0.
        m_outIndex = -1;
        m_essSent = false;
        m_sending = true;
        return nextOutgoing();
    }
    case sx::ACK:
        if (!m_sending)
            return {};
        return nextOutgoing();
    case sx::ERR: {
        // The last reply again; a damaged packet goes out whole this time.
        replies = m_lastReplies;
        // The resend bypasses nextOutgoing: the index stays, the packet count that selects faults
        // does not grow, and so the same fault cannot hit again. Once the ESS is out,
        // m_lastReplies holds it and is repeated instead.
        if (m_sending && m_outIndex >= 0 && m_outIndex < m_outPackets.size() && !m_essSent) {
            replies = {outgoingPacket(m_outIndex)};
            m_sent.append(int(m_outPackets.at(m_outIndex).size()));
        }
        return replies;
    }
    case sx::EXI:
        // Keep-alive and end of session alike; blocks are committed at their
        // ESS, so there is nothing to close here.
        return {};
    case sx::RJC:
        m_incoming.clear();
        m_sending = false;
        return {};
    case sx::EBS:
        return {};
    default:
        return {};
    }
    // Reached after SBS, HBS and ESS. HBR and ACK return early because nextOutgoing records its
    // own replies.
    m_lastReplies = replies;
    return replies;
}

QByteArray EmulatorBulk::outgoingPacket(int index)
{
    // Packed by the reference packer, so that the program's unpacking is
    // checked against something other than its own packing.
    const auto &[category, memType, number] = m_outKey;
    return referenceHbs(category, memType, number, m_outPackets.at(index));
}

// For a set of two packets, HBR brings packet 0, the first ACK packet 1, the second ACK the ESS,
// and the third ACK ends the sending.
QList<QByteArray> EmulatorBulk::nextOutgoing()
{
    const auto &[category, memType, number] = m_outKey;
    if (m_essSent) {
        // The ACK of the ESS: the block is over.
        m_sending = false;
        return {};
    }
    ++m_outIndex;
    if (m_outIndex >= m_outPackets.size()) {
        m_essSent = true;
        const QList<QByteArray> replies{
            encoded(sx::ESSEncoder(PS::Category(category), PS::MemType(memType), quint16(number)))};
        m_lastReplies = replies;
        return replies;
    }
    const QByteArray clean = outgoingPacket(m_outIndex);
    // The undamaged packet is remembered even when a damaged one, or none, goes out.
    m_lastReplies = {clean};
    m_sent.append(int(m_outPackets.at(m_outIndex).size()));
    // The count runs on across sets, so after a set of three packets the first packet of the next
    // one is number 4.
    const int n = ++m_outgoingCount;
    auto fault = m_packetFaults.find(n);
    if (fault == m_packetFaults.end())
        return {clean};
    QByteArray damaged = clean;
    switch (fault->second) {
    case PacketFault::DamagedCrc:
        // This is the last byte before the closing F7. Flipping its lowest bit changes the value
        // but keeps it a 7-bit data byte: 0x35 becomes 0x34.
        damaged[damaged.size() - 2] = char(quint8(damaged.at(damaged.size() - 2)) ^ 0x01);
        return {damaged};
    case PacketFault::MissingF7:
        damaged.chop(1);
        return {damaged};
    case PacketFault::NoReply:
        return {};
    }
    return {clean};
}

void EmulatorBulk::commit(const Key &key, const QByteArray &data)
{
    const auto &[category, memType, number] = key;
    m_emulator.storeSet(category, memType, number, data);
    ++m_commits;
    // The channel and the emulator have their own locks; neither calls back
    // into this object.
    if (!m_emulator.holdsSet(category, memType, number)) {
        // The category's empty data: the area reads empty, without the name
        // it had.
        m_names.erase(key);
        m_channel.removeSet(category, memType, number);
    } else if (carriesName(category)) {
        // The set is named by its data from now on.
        m_names.erase(key);
        m_channel.removeSet(category, memType, number);
    } else {
        m_channel.setSet(category, memType, number, m_names[key], quint32(data.size()));
    }
}

} // namespace test
} // namespace kov
