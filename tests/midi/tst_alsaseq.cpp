// The ALSA backend's translation, run on events built with ALSA's own
// helpers, and the backend's behaviour where no sequencer device exists.

#include "dm/source/midi/SysExAssembler.h"
#include "platform/AlsaMidiBackend.h"
#include "platform/AlsaSeqTesting.h"
#include "platform/AlsaSeqTranslate.h"

#include <QFile>
#include <QTest>

using namespace kov::platform;
using namespace kov::platform::alsaseq;

// QTest keeps column values in QVariant, so the list type must be known to the meta-type system;
// the declaration stands outside any namespace and therefore spells the type out in full.
Q_DECLARE_METATYPE(QList<kov::platform::alsaseq::SeqPort>)
Q_DECLARE_METATYPE(QList<kov::platform::MidiEndpoint>)

namespace {

SeqPort port(int client, int p, const QString &clientName, const QString &portName, unsigned caps)
{
    SeqPort s;
    s.client = client;
    s.port = p;
    s.clientName = clientName;
    s.portName = portName;
    s.capabilities = caps;
    return s;
}

// Both bits are required: the "ReadOnly" row below has CapRead alone and must not be listed.
constexpr unsigned kIn = CapRead | CapSubsRead;   // a source for us
constexpr unsigned kOut = CapWrite | CapSubsWrite; // a destination for us
constexpr unsigned kBoth = kIn | kOut;

} // namespace

// Most cases feed made-up ports and events to the translation functions and need no device. The
// last two construct the real backend and split on whether /dev/snd/seq exists, so at least one of
// them is skipped on any machine.
class TestAlsaSeq : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endpointNames_data();
    void endpointNames();
    void endpointIdsRoundTrip();
    void diff();
    void sysexChunksAssembleInOrder();
    void shortMessages_data();
    void shortMessages();
    void announcements_data();
    void announcements();
    void outputRoundTrip_data();
    void outputRoundTrip();
    void withoutSequencerDevice();
    void smokeOnRealSequencer();
};

void TestAlsaSeq::endpointNames_data()
{
    QTest::addColumn<QList<SeqPort>>("ports");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("names");

    // The port can go both ways, so the same list serves both directions. Being the client's only
    // port in each, it takes the shorter client name and drops "MIDI 1".
    const QList<SeqPort> usbKeyboard{
        port(24, 0, "MORVE USB-MIDI", "MORVE USB-MIDI MIDI 1", kBoth),
    };
    QTest::newRow("one port: client name, source") << usbKeyboard << int(MidiDirection::Source)
                                                   << QStringList{"MORVE USB-MIDI"};
    QTest::newRow("one port: client name, destination") << usbKeyboard << int(MidiDirection::Destination)
                                                        << QStringList{"MORVE USB-MIDI"};

    // Given out of order on purpose: 28:1, 28:0, 20:0 must come back as 20:0, 28:0, 28:1. Client
    // 20 has one port and shows its client name, while client 28 has two and needs port names to
    // tell them apart.
    const QList<SeqPort> twoPorts{
        port(28, 1, "Synth", "Synth Port 2", kBoth),
        port(28, 0, "Synth", "Synth Port 1", kBoth),
        port(20, 0, "MORVE USB-MIDI", "MORVE USB-MIDI MIDI 1", kBoth),
    };
    QTest::newRow("several ports: port names, ordered by client and port")
        << twoPorts << int(MidiDirection::Source)
        << QStringList{"MORVE USB-MIDI", "Synth Port 1", "Synth Port 2"};

    // A client with one input and two outputs: the count is per direction.
    const QList<SeqPort> mixed{
        port(30, 0, "Box", "Box In", kOut),
        port(30, 1, "Box", "Box Out A", kIn),
        port(30, 2, "Box", "Box Out B", kIn),
    };
    // Only port 0 accepts data, so the destination count is 1 and the client name is enough,
    // although the client has three ports in all. Its two sources need their port names.
    QTest::newRow("count per direction: destination") << mixed << int(MidiDirection::Destination) << QStringList{"Box"};
    QTest::newRow("count per direction: source") << mixed << int(MidiDirection::Source)
                                                 << QStringList{"Box Out A", "Box Out B"};

    // The private port has every capability a source needs, so CapNoExport alone must keep it out.
    const QList<SeqPort> excluded{
        port(0, 1, "System", "Announce", kIn),                       // the system client
        port(14, 0, "Midi Through", "Midi Through Port-0", kBoth),
        port(40, 0, "Private", "hidden", kBoth | CapNoExport),
        port(41, 0, "ReadOnly", "no subscription", CapRead),        // cannot subscribe
    };
    QTest::newRow("system, private and unsubscribable ports left out")
        << excluded << int(MidiDirection::Source) << QStringList{"Midi Through"};
    QTest::newRow("empty client name falls back to the port name")
        << QList<SeqPort>{port(50, 0, "", "Port Only", kIn)} << int(MidiDirection::Source)
        << QStringList{"Port Only"};
}

// The direction travels as an int and is cast back here. Comparing the whole name list checks
// order and omissions together.
void TestAlsaSeq::endpointNames()
{
    QFETCH(QList<SeqPort>, ports);
    QFETCH(int, direction);
    QFETCH(QStringList, names);
    QStringList got;
    for (const MidiEndpoint &e : endpointsFromPorts(ports, MidiDirection(direction)))
        got.append(e.name);
    QCOMPARE(got, names);
}

// An id must give back the client and port it was built from. Client 129 would not survive a
// signed 8-bit field, and the two ports share it, so only the port number keeps their ids apart.
void TestAlsaSeq::endpointIdsRoundTrip()
{
    const QList<MidiEndpoint> list = endpointsFromPorts({port(129, 3, "A", "a", kIn), port(129, 4, "A", "b", kIn)},
                                                        MidiDirection::Source);
    // A failed QCOMPARE leaves the function, so the element reads below rely on this size check.
    QCOMPARE(list.size(), 2);
    QCOMPARE(endpointClient(list.at(0).id), 129);
    QCOMPARE(endpointPort(list.at(0).id), 3);
    QCOMPARE(endpointPort(list.at(1).id), 4);
    QVERIFY(list.at(0).id != list.at(1).id);
}

void TestAlsaSeq::diff()
{
    const MidiEndpoint a{endpointId(20, 0), "A"}, b{endpointId(24, 0), "B"}, c{endpointId(28, 0), "C"};
    // The first list is the earlier state and the second the current one: c is new, a is gone, and
    // b, present in both, must appear in neither result.
    const EndpointChanges changes = diffEndpoints({a, b}, {b, c});
    QCOMPARE(changes.added, QList<MidiEndpoint>{c});
    QCOMPARE(changes.removed, QList<MidiEndpoint>{a});
    const EndpointChanges none = diffEndpoints({a, b}, {a, b});
    QVERIFY(none.added.isEmpty() && none.removed.isEmpty());
}

void TestAlsaSeq::sysexChunksAssembleInOrder()
{
    // A long message arrives as chunks of at most 256 bytes; each becomes one
    // packet, and the assembler gets the message back whole.
    QByteArray message(600, char(0x33));
    message[0] = char(0xF0);
    message[message.size() - 1] = char(0xF7);
    kov::dman::midi::SysExAssembler assembler;
    QList<QByteArray> out;
    // The 600 bytes go out as 256, 256 and 88, since mid() stops at the end of the data. Only the
    // first chunk holds F0 and only the last holds F7, so the assembler has to keep its state
    // between feeds.
    for (int pos = 0; pos < message.size(); pos += 256) {
        const SeqEvent ev = testing::sysexEvent(message.mid(pos, 256), 7);
        QCOMPARE(ev.type, SeqEvent::Type::SysEx);
        QCOMPARE(ev.destinationPort, 7);
        assembler.feed(packetFromEvent(ev), out);
    }
    // A single entry shows that no chunk was passed on as a message of its own.
    QCOMPARE(out, QList<QByteArray>{message});
}

void TestAlsaSeq::shortMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("note on") << QByteArray::fromHex("923c40");
    // Has to keep its 8n status and not come back as a note on with velocity 0, which means the
    // same to many devices.
    QTest::newRow("note off") << QByteArray::fromHex("813c00");
    QTest::newRow("poly pressure") << QByteArray::fromHex("a53c10");
    QTest::newRow("control change") << QByteArray::fromHex("b0077f");
    QTest::newRow("reset all controllers") << QByteArray::fromHex("bf7900");
    QTest::newRow("program change") << QByteArray::fromHex("c305");
    QTest::newRow("channel pressure") << QByteArray::fromHex("d140");
    // The low seven bits come first: 00 40 is 0x40 * 128 = 8192. ALSA stores the bend as a signed
    // value around 0, so this row is 0 there, and the next two are -8192 and 8191, the ends of the
    // range.
    QTest::newRow("pitch bend centre") << QByteArray::fromHex("e00040");
    QTest::newRow("pitch bend low") << QByteArray::fromHex("e00000");
    QTest::newRow("pitch bend high") << QByteArray::fromHex("e07f7f");
    QTest::newRow("song position") << QByteArray::fromHex("f21001");
    QTest::newRow("song select") << QByteArray::fromHex("f303");
    QTest::newRow("tune request") << QByteArray::fromHex("f6");
    QTest::newRow("clock") << QByteArray::fromHex("f8");
    QTest::newRow("start") << QByteArray::fromHex("fa");
    QTest::newRow("stop") << QByteArray::fromHex("fc");
    QTest::newRow("active sensing") << QByteArray::fromHex("fe");
}

void TestAlsaSeq::shortMessages()
{
    QFETCH(QByteArray, bytes);
    const SeqEvent ev = testing::eventFromMidiBytes(bytes);
    // Checked first so that an event type the translation does not know is reported as such, not
    // as a difference in bytes.
    QVERIFY(ev.type != SeqEvent::Type::Other);
    QCOMPARE(packetFromEvent(ev).toHex(), bytes.toHex());
}

void TestAlsaSeq::announcements_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("rereads");
    QTest::newRow("port start") << int(SeqEvent::Type::PortStart) << true;
    QTest::newRow("port exit") << int(SeqEvent::Type::PortExit) << true;
    QTest::newRow("port change") << int(SeqEvent::Type::PortChange) << true;
    // A client appears before its ports; its own notice changes no list.
    QTest::newRow("client start") << int(SeqEvent::Type::ClientStart) << false;
    QTest::newRow("client exit") << int(SeqEvent::Type::ClientExit) << false;
}

// Announcements share the event path with MIDI data, so besides the reread decision each must
// yield an empty packet; otherwise a plug notice would reach the reader as MIDI bytes.
void TestAlsaSeq::announcements()
{
    QFETCH(int, type);
    QFETCH(bool, rereads);
    const SeqEvent ev = testing::announceEvent(SeqEvent::Type(type), 24, 1);
    QCOMPARE(int(ev.type), type);
    QCOMPARE(ev.subjectClient, 24);
    QCOMPARE(changesEndpoints(ev), rereads);
    QVERIFY(packetFromEvent(ev).isEmpty());
}

void TestAlsaSeq::outputRoundTrip_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QList<QByteArray>>("packets");
    const QByteArray ipr = QByteArray::fromHex("f07d17027f0000030000000000000000000037010000" "0000f7");
    QTest::newRow("IPR as one SysEx event") << ipr << QList<QByteArray>{ipr};
    // 192 bytes with F0 at index 0 and F7 at index 191; the filler stays below 0x80, as SysEx data
    // must.
    QByteArray bulk(192, char(0x55));
    bulk[0] = char(0xF0);
    bulk[191] = char(0xF7);
    QTest::newRow("bulk packet whole, not chunked") << bulk << QList<QByteArray>{bulk};
    QTest::newRow("control change") << QByteArray::fromHex("b10a40") << QList<QByteArray>{QByteArray::fromHex("b10a40")};
    // The final 90 opens a note on whose two data bytes never come, so it gives no packet and the
    // complete message before it is unaffected.
    QTest::newRow("two channel messages")
        << QByteArray::fromHex("b0790090")  // reset all controllers + a stray status
        << QList<QByteArray>{QByteArray::fromHex("b07900")};
    // No input gives an empty list, not a list holding one empty packet.
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>();
}

void TestAlsaSeq::outputRoundTrip()
{
    QFETCH(QByteArray, message);
    QFETCH(QList<QByteArray>, packets);
    QCOMPARE(testing::outputRoundTrip(message), packets);
}

// Without a sequencer the backend must still construct, report itself unavailable, list nothing
// and refuse to open. The endpoint ids are well formed, so the refusal does not depend on a
// malformed address.
void TestAlsaSeq::withoutSequencerDevice()
{
    // QSKIP returns from the function, so no backend is created on a machine that has the device.
    if (QFile::exists(QStringLiteral("/dev/snd/seq")))
        QSKIP("/dev/snd/seq exists here; this case needs a machine without a sequencer");
    AlsaMidiBackend backend;
    QVERIFY(!backend.isAvailable());
    QVERIFY(backend.sources().isEmpty());
    QVERIFY(backend.destinations().isEmpty());
    QVERIFY(!backend.openOutput(MidiEndpoint{endpointId(24, 0), "MORVE USB-MIDI"}));
    QVERIFY(!backend.openInput(MidiEndpoint{endpointId(24, 0), "MORVE USB-MIDI"}, [](const MidiPacketList &) {}));
}

// The ports differ from machine to machine, so the lists are compared only with a second reading
// of themselves.
void TestAlsaSeq::smokeOnRealSequencer()
{
    if (!QFile::exists(QStringLiteral("/dev/snd/seq")))
        QSKIP("no /dev/snd/seq on this machine");
    AlsaMidiBackend backend;
    if (!backend.isAvailable())
        QSKIP("/dev/snd/seq exists but cannot be opened");
    // Lists come back in a stable order, and reading them twice agrees.
    QCOMPARE(backend.sources(), backend.sources());
    QCOMPARE(backend.destinations(), backend.destinations());
    const QList<MidiEndpoint> destinations = backend.destinations();
    // A machine may have a sequencer but no destination. Where there is one, it is only opened and
    // nothing is sent to it, as it may be a real instrument.
    if (!destinations.isEmpty()) {
        auto out = backend.openOutput(destinations.first());
        QVERIFY(out != nullptr);
    }
    // An address taken to be unused: opening has to fail for a port that is not there, even when
    // the id itself can be built.
    QVERIFY(!backend.openOutput(MidiEndpoint{endpointId(250, 250), "nothing"}));
}

// Nothing here uses widgets, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestAlsaSeq)
#include "tst_alsaseq.moc"
