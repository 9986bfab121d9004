#pragma once

#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <map>
#include <tuple>

namespace kov {
namespace test {

// The keyboard's side of bulk sessions, added to a KeyboardEmulator that has
// an EmulatorSystemChannel: it takes SBS, HBS, ESS, HBR, ACK, ERR, EXI, RJC
// and EBS in the order the protocol gives, commits every set the computer
// completes (ESS) to the emulator's memory of sets, which the parameter
// messages and the System channel's description of the set share, and sends
// held sets back in packets when asked with HBR (a working copy as its
// parameter writes have left it).
//
// Choices where the protocol leaves the keyboard's behaviour open:
// - ACK to SBS names category 49, memory type 4, number 0; every other ACK
//   names the block it acknowledges;
// - ERR from the computer makes the keyboard repeat its last reply unchanged
//   (a packet it sent again, or the ACK the computer missed);
// - a set the computer completes is committed at its ESS, whatever its
//   memory type; the display image is kept apart and never stored;
// - a committed set of a category whose sets carry their name (tone, stage
//   setting, DSP set) is named by its data from then on; any other keeps the
//   name the area had (empty for a new one), its images being opaque to the
//   emulator;
// - the protocol has no delete: the program clears an area by sending the
//   category's empty data, so a committed set that is its category's empty
//   data (KeyboardEmulator::setEmptySets) leaves its area reading as one that
//   holds nothing, whatever display image the session showed, and any other
//   set is kept, behind whatever picture it came;
// - RJC from the computer drops whatever block is unfinished; EXI, which the
//   computer also sends to keep a session alive, changes nothing.
//
// Data packets are read and written with the reference packing
// (ReferencePacking.h), never with the program's SysEx codec, so that a
// packing fault cannot cancel itself out between the two sides.
//
// Faults hit replies to the n-th message of one action (counted since the
// emulator was made or since resetCounters), or the n-th data packet the
// keyboard sends.
class EmulatorBulk
{
public:
    enum class Fault {
        NoReply,   // the message is taken but not answered
        LateReply, // the answer comes delayMs late
        Err,       // answered with ERR; a data packet is refused
        Rjc,       // answered with RJC; the session is dropped
        Mute       // no bulk answer at all from then on
    };
    enum class PacketFault {
        DamagedCrc,
        MissingF7,
        NoReply
    };

    struct Packet {
        int category = 0;
        int memType = 0;
        int number = 0;
        int size = 0; // data bytes
    };

    // Room the keyboard reports (System 180) unless a test sets another.
    static constexpr quint32 DEFAULT_AVAILABLE_SIZE = 1u << 20;
    static constexpr int DEFAULT_PACKET_LENGTH = 152;

    // Takes over the bulk actions' handlers; build it after the channel and
    // destroy it before. Destroying it waits for a call of them under way.
    EmulatorBulk(KeyboardEmulator &emulator, EmulatorSystemChannel &channel);
    ~EmulatorBulk();
    EmulatorBulk(const EmulatorBulk &) = delete;
    EmulatorBulk &operator=(const EmulatorBulk &) = delete;

    // Memory: stores the set, and describes it on the System channel with
    // the given name and the data's size. A null name, for a set of a
    // category whose sets carry their name, leaves the description to the
    // memory: the name inside the data.
    void setStoredSet(int category, int memType, int number, const QByteArray &data, const QString &name);
    // A set as the keyboard stores it under a name: inside the data where the
    // category's sets carry their name, else in the area's description.
    void storeNamedSet(int category, int memType, int number, const QByteArray &data, const QString &name);
    // The set as a bulk read returns it (a working copy with its parameter
    // writes, a user area nothing was stored in its empty data); empty when
    // the emulator knows no data of the area (KeyboardEmulator::set).
    QByteArray storedSet(int category, int memType, int number) const;
    bool hasStoredSet(int category, int memType, int number) const;
    int commitCount() const;
    QByteArray lastImage() const;

    void setAvailableSize(quint32 bytes);
    // Data bytes per packet of the sets the keyboard sends.
    void setPacketLength(int bytes);
    // The keyboard sends this many bytes more (or fewer) than it announced.
    void setSendLengthDelta(int delta);

    void queueFault(quint8 action, int nth, Fault fault, int count = 1, int delayMs = 0);
    void queuePacketFault(int nth, PacketFault fault);
    void resetCounters();

    // The computer's data packets as they arrived (refused ones included).
    QList<Packet> receivedPackets() const;
    // Data sizes of the packets the keyboard sent (resends included).
    QList<int> sentPacketSizes() const;
    int count(quint8 action) const;

private:
    using Key = std::tuple<int, int, int>;
    struct FaultSpec {
        quint8 action = 0;
        int first = 1;
        int last = 1;
        Fault fault = Fault::NoReply;
        int delayMs = 0;
    };

    QList<QByteArray> onMessage(const QByteArray &message);
    QList<QByteArray> process(quint8 action, const QByteArray &message);
    QList<QByteArray> nextOutgoing();
    QByteArray outgoingPacket(int index);
    void commit(const Key &key, const QByteArray &data);

    KeyboardEmulator &m_emulator;
    EmulatorSystemChannel &m_channel;
    mutable QMutex m_mutex;
    std::map<Key, QByteArray> m_incoming;
    std::map<Key, QString> m_names;
    QByteArray m_lastImage;
    int m_commits = 0;
    int m_packetLength = DEFAULT_PACKET_LENGTH;
    int m_lengthDelta = 0;
    bool m_muted = false;
    QList<FaultSpec> m_faults;
    std::map<int, PacketFault> m_packetFaults;
    std::map<quint8, int> m_counts;
    QList<QByteArray> m_lastReplies;
    QList<Packet> m_received;
    QList<int> m_sent;
    int m_outgoingCount = 0;

    // The set the keyboard is sending.
    bool m_sending = false;
    Key m_outKey{0, 0, 0};
    QList<QByteArray> m_outPackets;
    int m_outIndex = 0;
    bool m_essSent = false;
};

} // namespace test
} // namespace kov
