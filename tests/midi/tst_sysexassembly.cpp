// Putting whole SysEx messages together from packet lists: the table covers
// splits, junk, several messages per packet and F0 restarts. Where the old
// behaviour lost messages (only the first of a packet, bytes of an
// unfinished message in front of the next), the rows pin the sound one.

#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/OutDevice.h"
#include "dm/source/midi/SysExAssembler.h"

#include <QSignalSpy>
#include <QTest>

using kov::dman::midi::InDevice;
using kov::dman::midi::InDeviceInfo;
using kov::dman::midi::OutDevice;
using kov::dman::midi::OutDeviceInfo;
using kov::dman::midi::SysExAssembler;
using PacketLists = QList<QList<QByteArray>>;
using Messages = QList<QByteArray>;

// Registers the nested list with Qt's meta-type system, through which addColumn() and QFETCH carry
// the table's values.
Q_DECLARE_METATYPE(PacketLists)

namespace {

// fromHex() skips characters that are no hex digits, so a typing slip in a row shortens the bytes
// instead of failing. An empty text gives an empty packet, which one of the rows relies on.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// One packet list holding the given packets.
PacketLists one(std::initializer_list<const char *> packets)
{
    QList<QByteArray> list;
    for (const char *p : packets)
        list.append(hex(p));
    // The braces make an outer list with a single entry, so assembly() calls midiInProc() once
    // with all the packets.
    return {list};
}

// Each packet in a packet list of its own.
PacketLists each(std::initializer_list<const char *> packets)
{
    // Here midiInProc() runs once per packet, so the bytes of an unfinished message have to
    // survive from one call to the next.
    PacketLists lists;
    for (const char *p : packets)
        lists.append(QList<QByteArray>{hex(p)});
    return lists;
}

Messages msgs(std::initializer_list<const char *> list)
{
    Messages out;
    for (const char *m : list)
        out.append(hex(m));
    return out;
}

} // namespace

class TestSysExAssembly : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void assembly_data();
    void assembly();
    void pendingStaysAcrossPacketLists();
    void overlongMessageIsDropped();
    void emptyQueueGivesEmptyArray();
    void queueKeepsOrderAndClears();
    void mayMorveDevice_data();
    void mayMorveDevice();
};

void TestSysExAssembly::assembly_data()
{
    QTest::addColumn<PacketLists>("lists");
    QTest::addColumn<Messages>("expected");

    const char *whole = "f07d17027f0a02010201f7";
    QTest::newRow("one packet F0..F7") << one({whole}) << msgs({whole});
    QTest::newRow("split in three, one list")
        << one({"f07d1702", "7f0a0201", "0201f7"}) << msgs({whole});
    QTest::newRow("split in three, three lists")
        << each({"f07d1702", "7f0a0201", "0201f7"}) << msgs({whole});
    // The F7 in the second packet completes the eleven bytes of the first message; the f07d1702
    // behind it stays pending and yields nothing.
    QTest::newRow("first ends, second starts without F7")
        << one({"f07d17", "027f0a02010201f7f07d1702"}) << msgs({whole});
    QTest::newRow("two whole messages in one packet keep both")
        << one({"f07d17027f09f7f07d17027f0a02010201f7"})
        << msgs({"f07d17027f09f7", whole});
    // The first packet holds a whole message and four bytes of the next. The second completes that
    // one and adds f001f7, so a single feed() has to deliver two messages.
    QTest::newRow("three messages over two packets")
        << one({"f07d17027f09f7f07d1702", "7f0a02010201f7f001f7"})
        << msgs({"f07d17027f09f7", whole, "f001f7"});
    QTest::newRow("note-on without F0 ignored") << one({"903c40"}) << Messages();
    QTest::newRow("note-on then a whole message")
        << one({"903c40f07d17027f09f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("junk data bytes before F0")
        << one({"1234567ff07d17027f09f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("lone F7 before F0 ignored")
        << one({"f7f07d17027f09f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("F7 alone completes an unfinished message")
        << each({"f07d17027f09", "f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("F0 restarts: the unfinished message is dropped")
        << one({"f07d1702", "f07d17027f09f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("F0 restart inside one packet")
        << one({"f0010203f07d17027f09f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("continuation without F0 is dropped")
        << one({"7f0a02010201f7"}) << Messages();
    // fe arrives between two packets and f8 between 7f and 09. Neither ends the message nor enters
    // it, so the seven bytes come out as if sent in one piece.
    QTest::newRow("real-time bytes inside a message are skipped")
        << each({"f07d17", "fe", "027ff809f7"}) << msgs({"f07d17027f09f7"});
    // The status byte 90 discards f07d1702; the later 7f09f7 then finds no open message, and its
    // F7 completes nothing.
    QTest::newRow("channel status ends an unfinished message")
        << one({"f07d1702", "903c40", "7f09f7"}) << Messages();
    QTest::newRow("bytes after the last F7 are dropped")
        << one({"f07d17027f09f7123456"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("empty packets change nothing")
        << one({"", "f07d17027f09", "", "f7"}) << msgs({"f07d17027f09f7"});
    QTest::newRow("F0 F7 alone is a message") << one({"f0f7"}) << msgs({"f0f7"});
}

void TestSysExAssembly::assembly()
{
    QFETCH(PacketLists, lists);
    QFETCH(Messages, expected);

    // The plain assembler ...
    SysExAssembler assembler;
    Messages got;
    for (const QList<QByteArray> &list : lists)
        for (const QByteArray &packet : list)
            assembler.feed(packet, got);
    QCOMPARE(got, expected);

    // ... and the input's read callback: one received() per message queued.
    InDevice in(InDeviceInfo(0, {1, QStringLiteral("x")}));
    // The spy records only what is emitted after its construction, so it has to exist before the
    // first midiInProc().
    QSignalSpy received(&in, &InDevice::received);
    for (const QList<QByteArray> &list : lists)
        in.midiInProc(list);
    QCOMPARE(received.count(), expected.size());
    Messages queued;
    // An empty array from get() means an empty queue. A message holds at least F0 and F7, so a
    // queued one can't end the loop early.
    for (QByteArray m = in.get(); !m.isEmpty(); m = in.get())
        queued.append(m);
    QCOMPARE(queued, expected);
}

void TestSysExAssembly::pendingStaysAcrossPacketLists()
{
    InDevice in(InDeviceInfo(0, {1, QStringLiteral("x")}));
    in.midiInProc({hex("f07d17027f0a"), hex("0201")});
    // Eight bytes have arrived, but no F7: nothing may be queued yet.
    QCOMPARE(in.count(), 0);
    in.midiInProc({hex("0201f7")});
    QCOMPARE(in.get(), hex("f07d17027f0a02010201f7"));
}

void TestSysExAssembly::overlongMessageIsDropped()
{
    SysExAssembler assembler;
    // With the F7 appended below, the message is MaxMessageLength + 11 bytes long. 0x11 is a data
    // byte, so no status byte inside the message can be the reason for dropping it.
    QByteArray huge(SysExAssembler::MaxMessageLength + 10, char(0x11));
    huge[0] = char(0xF0);
    QVERIFY(assembler.feed(huge + hex("f7")).isEmpty());
    // Nothing of the dropped message may stay behind, or it would be taken for the start of a
    // later one.
    QVERIFY(assembler.pending().isEmpty());
    // The next message is taken as usual.
    QCOMPARE(assembler.feed(hex("f07d17027f09f7")), msgs({"f07d17027f09f7"}));
}

void TestSysExAssembly::emptyQueueGivesEmptyArray()
{
    InDevice in(InDeviceInfo(0, {1, QStringLiteral("x")}));
    QVERIFY(in.get().isEmpty());
    QCOMPARE(in.count(), 0);
}

void TestSysExAssembly::queueKeepsOrderAndClears()
{
    InDevice in(InDeviceInfo(0, {1, QStringLiteral("x")}));
    // A queued empty array would look like an empty queue to a caller of get().
    in.pushQueue(QByteArray()); // ignored
    in.pushQueue(hex("f001f7"));
    in.pushQueue(hex("f002f7"));
    QCOMPARE(in.count(), 2);
    QCOMPARE(in.get(), hex("f001f7"));
    // f002f7 is still queued at this point, so clear() has something to remove.
    in.clear();
    QVERIFY(in.get().isEmpty());
}

// The name has to match to the letter: other case, a leading blank or a trailing number each make
// it a different device.
void TestSysExAssembly::mayMorveDevice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("exact") << "MORVE USB-MIDI" << true;
    QTest::newRow("lower case") << "morve usb-midi" << false;
    QTest::newRow("blank and digit") << "MORVE USB-MIDI 2" << false;
    QTest::newRow("leading blank") << " MORVE USB-MIDI" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSysExAssembly::mayMorveDevice()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    InDevice in(InDeviceInfo(0, {1, name}));
    QCOMPARE(in.mayMorveDevice(), expected);
    OutDevice out(OutDeviceInfo(0, {2, name}));
    QCOMPARE(out.mayMorveDevice(), expected);
}

QTEST_GUILESS_MAIN(TestSysExAssembly)
#include "tst_sysexassembly.moc"
