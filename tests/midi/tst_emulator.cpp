// The keyboard emulator itself: what it answers, what it stores, how it cuts
// its replies and what it logs. The communication tests rely on all of it.

#include "dm/source/midi/SysExAssembler.h"
#include "dm/source/midi/sysex/Decoder.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/ParameterAttrib.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/EmulatorSetLayout.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QMutex>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>

using kov::platform::LoopbackMidiBackend;
using kov::platform::MidiPacketList;
using kov::test::KeyboardEmulator;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;

namespace {

// Talks to one emulator port directly on the loopback and collects what
// comes back, packet lists as delivered.
class Probe
{
public:
    Probe(LoopbackMidiBackend &backend, KeyboardEmulator &emu, int port)
        : m_backend(backend)
    {
        m_in = backend.openInput(emu.sourceOf(port), [this](const MidiPacketList &packets) {
            QMutexLocker lock(&m_mutex);
            m_lists.append(packets);
        });
        m_out = backend.openOutput(emu.destinationOf(port));
    }

    QList<MidiPacketList> exchange(const QByteArray &message)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_lists.clear();
        }
        m_out->send(message);
        m_backend.waitUntilDelivered(2000);
        QMutexLocker lock(&m_mutex);
        return m_lists;
    }

    // The values of the one reply to an IPR, or empty.
    QVector<unsigned int> read(const QByteArray &request)
    {
        kov::dman::midi::SysExAssembler assembler;
        QList<QByteArray> messages;
        for (const MidiPacketList &list : exchange(request))
            for (const QByteArray &p : list)
                assembler.feed(p, messages);
        if (messages.size() != 1)
            return {};
        sx::IPSDecoder decoder;
        decoder.setIPRInfo(request);
        try {
            decoder.decode(messages.first());
        } catch (const sx::msg_error &) {
            return {};
        }
        return decoder.getData();
    }

private:
    LoopbackMidiBackend &m_backend;
    std::unique_ptr<kov::platform::MidiInputConnection> m_in;
    std::unique_ptr<kov::platform::MidiOutputConnection> m_out;
    QMutex m_mutex;
    QList<MidiPacketList> m_lists;
};

QByteArray ipr(PS::Category c, PS::MemType t, int number, QVector<unsigned short> blocks, int id, int index, int countMinusOne)
{
    sx::IPREncoder e(c, t);
    e.setParameterSetNumber(quint16(number));
    blocks.resize(4);
    e.setBlockNumbers(blocks[0], blocks[1], blocks[2], blocks[3]);
    e.setParameterID(quint16(id));
    e.setDataIndexNumber(quint16(index));
    e.setDataLength(quint16(countMinusOne));
    QByteArray m;
    e.encode(m);
    return m;
}

QByteArray ips(PS::Category c, PS::MemType t, int number, QVector<unsigned short> blocks, int id, int index, QVector<unsigned int> values)
{
    sx::IPSEncoder e(c, t);
    e.setParameterSetNumber(quint16(number));
    e.setBlockNumber(blocks);
    e.setParameterID(quint16(id));
    e.setDataIndex(quint16(index));
    e.setData(values);
    QByteArray m;
    e.encode(m);
    return m;
}

} // namespace

class TestEmulator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void identity();
    void defaultsFromAttributeTable_data();
    void defaultsFromAttributeTable();
    void writesAreKeyedByFullAddress();
    void writeIsMaskedToBitWidth();
    void malformedAndUnknownGoUnanswered();
    void replyCutIntoPackets();
    void logBothWays();
    void handlerTableGrows();
    void handlerGoneWaitsForItsCall_data();
    void handlerGoneWaitsForItsCall();
    void startsAsItsDerivationLeavesIt();
    void keyboardChangesItself_data();
    void keyboardChangesItself();

private:
    std::shared_ptr<LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emu;
    std::unique_ptr<Probe> m_probe;
};

void TestEmulator::init()
{
    m_backend = std::make_shared<LoopbackMidiBackend>();
    m_emu = std::make_unique<KeyboardEmulator>(m_backend);
    m_emu->addPort();
    m_probe = std::make_unique<Probe>(*m_backend, *m_emu, 0);
}

void TestEmulator::cleanup()
{
    m_probe.reset();
    m_emu.reset();
    m_backend.reset();
}

void TestEmulator::identity()
{
    m_emu->setModelName(QStringLiteral("WQ-8D"));
    m_emu->setFirmwareRevision(35518);
    QCOMPARE(m_probe->read(ipr(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_MODEL_NAME, 0, 7)),
             (QVector<unsigned int>{'W', 'Q', '-', '8', 'D', 0, 0, 0}));
    QCOMPARE(m_probe->read(ipr(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_VERSION_IROM_CURRENT_REVISION, 0, 4)),
             (QVector<unsigned int>{'3', '5', '5', '1', '8'}));
}

void TestEmulator::defaultsFromAttributeTable_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("id");
    QTest::newRow("Patch master pan") << int(PS::Patch) << int(PS::Id::Patch::PATCH_MASTER_PAN);
    QTest::newRow("Spec setting tune (10 bits)") << int(PS::Spec) << int(PS::Id::Spec::SPEC_SETTING_TUNE);
    QTest::newRow("Patch knob value in a block") << int(PS::Patch) << int(PS::Id::Patch::PATCH_ETC_KNOB_ASSIGNABLE_VALUE);
    QTest::newRow("LayerTone pitch envelope level") << int(PS::LayerTone) << int(PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_LEVEL);
}

void TestEmulator::defaultsFromAttributeTable()
{
    QFETCH(int, category);
    QFETCH(int, id);
    const auto &row = PsGetParameterAttrib(PS::Category(category), quint32(id));
    QVERIFY(row.bitWidth > 0);
    QCOMPARE(m_probe->read(ipr(PS::Category(category), PS::Work, 0, {1}, id, 0, 0)),
             QVector<unsigned int>{row.defaultValue});
}

void TestEmulator::writesAreKeyedByFullAddress()
{
    const int id = PS::Id::Patch::PATCH_ETC_KNOB_ASSIGNABLE_VALUE; // 4 x 2 blocks
    const unsigned def = PsGetParameterAttrib(PS::Patch, id).defaultValue;
    m_probe->exchange(ips(PS::Patch, PS::User, 3, {2, 1}, id, 0, {99}));
    QCOMPARE(m_probe->read(ipr(PS::Patch, PS::User, 3, {2, 1}, id, 0, 0)), QVector<unsigned int>{99});
    // Any other field of the address reads the default.
    QCOMPARE(m_probe->read(ipr(PS::Patch, PS::User, 3, {1, 2}, id, 0, 0)), QVector<unsigned int>{def});
    QCOMPARE(m_probe->read(ipr(PS::Patch, PS::User, 4, {2, 1}, id, 0, 0)), QVector<unsigned int>{def});
    QCOMPARE(m_probe->read(ipr(PS::Patch, PS::Work, 3, {2, 1}, id, 0, 0)), QVector<unsigned int>{def});
    KeyboardEmulator::ParameterKey key;
    key.category = PS::Patch;
    key.memType = PS::User;
    key.number = 3;
    key.blocks = {{2, 1, 0, 0}};
    key.id = id;
    QCOMPARE(m_emu->value(key), 99u);

    // Several values from a data index on.
    m_probe->exchange(ips(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_CURRENT_PS_NAME, 4, {'A', 'B', 'C'}));
    QCOMPARE(m_probe->read(ipr(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_CURRENT_PS_NAME, 3, 4)),
             (QVector<unsigned int>{32, 'A', 'B', 'C', 32}));
}

void TestEmulator::writeIsMaskedToBitWidth()
{
    // Spec 3 has 10 bits: two bytes on the wire carry 14, the store keeps 10.
    QByteArray m = ips(PS::Spec, PS::Work, 0, {}, PS::Id::Spec::SPEC_SETTING_TUNE, 0, {0x3FF});
    m[24] = char(0x7F);
    m[25] = char(0x7F);
    m_probe->exchange(m);
    QCOMPARE(m_probe->read(ipr(PS::Spec, PS::Work, 0, {}, PS::Id::Spec::SPEC_SETTING_TUNE, 0, 0)), QVector<unsigned int>{0x3FF});
}

void TestEmulator::malformedAndUnknownGoUnanswered()
{
    QByteArray shortRequest = ipr(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_MODEL_NAME, 0, 0);
    shortRequest.remove(20, 1);
    QVERIFY(m_probe->exchange(shortRequest).isEmpty());
    QVERIFY(m_probe->exchange(QByteArray::fromHex("903c40")).isEmpty());
    // An id beyond the category's table.
    QVERIFY(m_probe->exchange(ipr(PS::Spec, PS::Work, 0, {}, 1000, 0, 0)).isEmpty());
    // An IPS whose length does not add up changes nothing.
    QByteArray write = ips(PS::Patch, PS::Work, 0, {}, PS::Id::Patch::PATCH_MASTER_PAN, 0, {5});
    write.insert(24, char(0x01));
    m_probe->exchange(write);
    QCOMPARE(m_probe->read(ipr(PS::Patch, PS::Work, 0, {}, PS::Id::Patch::PATCH_MASTER_PAN, 0, 0)),
             QVector<unsigned int>{PsGetParameterAttrib(PS::Patch, PS::Id::Patch::PATCH_MASTER_PAN).defaultValue});
}

void TestEmulator::replyCutIntoPackets()
{
    const QByteArray request = ipr(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_MODEL_NAME, 0, 7);
    m_emu->setPacketSizes({10, 3});
    QList<MidiPacketList> lists = m_probe->exchange(request);
    QCOMPARE(lists.size(), 1);
    QList<int> sizes;
    for (const QByteArray &p : lists.first())
        sizes.append(int(p.size()));
    QCOMPARE(sizes, (QList<int>{10, 3, 3, 3, 3, 3, 3, 3, 2})); // 33 bytes

    m_emu->setSeparatePacketLists(true);
    lists = m_probe->exchange(request);
    QCOMPARE(lists.size(), 9);

    m_emu->setPacketSizes({});
    m_emu->setSeparatePacketLists(false);
    m_emu->queueFault(KeyboardEmulator::Fault::TwoMessagesInOnePacket);
    lists = m_probe->exchange(request);
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().size(), 1);
    QCOMPARE(lists.first().first().size(), 2 * 33);

    m_emu->queueFault(KeyboardEmulator::Fault::JunkBeforeF0);
    lists = m_probe->exchange(request);
    QVERIFY(lists.first().first().startsWith(KeyboardEmulator::junkBytes() + char(0xF0)));
}

void TestEmulator::logBothWays()
{
    m_emu->setReplyDelay(30);
    const QByteArray request = ipr(PS::System, PS::Work, 0, {}, PS::Id::System::SYSTEM_MODEL_NAME, 0, 0);
    m_probe->exchange(request);
    const auto log = m_emu->log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).direction, KeyboardEmulator::Direction::ToKeyboard);
    QCOMPARE(log.at(0).message, request);
    QCOMPARE(log.at(1).direction, KeyboardEmulator::Direction::FromKeyboard);
    QVERIFY(log.at(1).timeUs - log.at(0).timeUs >= 30000); // stamped with its due time
    m_emu->clearLog();
    QVERIFY(m_emu->log().isEmpty());
}

void TestEmulator::handlerTableGrows()
{
    const QByteArray exi = QByteArray::fromHex("f07d17027f09f7");
    QVERIFY(m_probe->exchange(exi).isEmpty());
    m_emu->setActionHandler(9, [](int, const QByteArray &) {
        return QList<QByteArray>{QByteArray::fromHex("f07d17027f0a00000000f7")};
    });
    const QList<MidiPacketList> lists = m_probe->exchange(exi);
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().first().toHex(), QByteArray("f07d17027f0a00000000f7"));
}

void TestEmulator::handlerGoneWaitsForItsCall_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed") << "removed";
    QTest::newRow("replaced") << "replaced";
    // A handler may take itself away; it does not wait for itself.
    QTest::newRow("replaced from its own call") << "from its own call";
}

// The owner of a handler goes once it has taken its handler away: a call of
// it already under way on another thread (a write the keyboard holds a
// moment) has ended by then, and none starts later. The handler calls back
// into the emulator meanwhile.
void TestEmulator::handlerGoneWaitsForItsCall()
{
    QFETCH(QString, how);
    const bool ownCall = how == QLatin1String("from its own call");
    KeyboardEmulator::ParameterKey key;
    key.category = PS::Tone;
    key.memType = PS::Work;
    key.id = int(PS::Id::Tone::TONE_TONE_LEVEL);
    const QByteArray write = ips(PS::Tone, PS::Work, 0, {}, PS::Id::Tone::TONE_TONE_LEVEL, 0, {77});
    std::atomic<int> calls{0};
    std::atomic<int> ended{0};
    std::atomic<int> replacementCalls{0};
    const KeyboardEmulator::ActionHandler replacement = [&](int, const QByteArray &) {
        ++replacementCalls;
        return QList<QByteArray>();
    };
    m_emu->setActionHandler(KeyboardEmulator::kActionIps, [&](int, const QByteArray &) {
        ++calls;
        m_emu->setValue(key, m_emu->value(key) + 1);
        if (ownCall)
            m_emu->setActionHandler(KeyboardEmulator::kActionIps, replacement);
        ++ended;
        return QList<QByteArray>();
    });
    m_emu->setHold(ownCall ? 0 : 300);
    std::unique_ptr<kov::platform::MidiOutputConnection> out = m_backend->openOutput(m_emu->destinationOf(0));
    std::unique_ptr<QThread> sender(QThread::create([&] { out->send(write); }));
    // Whatever the test's outcome, the sender ends before what it uses.
    const auto joined = qScopeGuard([&] { sender->wait(); });
    sender->start();
    QVERIFY(QTest::qWaitFor([&] { return !m_emu->log(KeyboardEmulator::Direction::ToKeyboard).isEmpty(); }, kov::test::kEventWaitMs));
    if (how == QLatin1String("removed"))
        m_emu->setActionHandler(KeyboardEmulator::kActionIps, {});
    else if (how == QLatin1String("replaced"))
        m_emu->setActionHandler(KeyboardEmulator::kActionIps, replacement);
    else
        QVERIFY(sender->wait(kov::test::kEventWaitMs));
    QCOMPARE(ended.load(), calls.load());
    QCOMPARE(ended.load(), 1);
    QVERIFY(sender->wait(kov::test::kEventWaitMs));
    QCOMPARE(m_emu->value(key), 101u);

    m_emu->setHold(0);
    out->send(write);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(replacementCalls.load(), how == QLatin1String("removed") ? 0 : 1);
}

// The keyboard starts as it leaves an oscillator sent its wave: every
// oscillator of both working layer tones on the default wave, list number
// 0, "GrPiano1-L", which plays split 6 (no wave of the model's list plays
// split 0). Parameter reads and a bulk read of the set agree.
void TestEmulator::startsAsItsDerivationLeavesIt()
{
    using namespace PS::Id::LayerTone;
    const kov::test::EmulatorSetLayout *layout = kov::test::EmulatorSetLayout::of(PS::LayerTone);
    QVERIFY(layout);
    for (int layerTone : {0, 1}) {
        const QByteArray image = m_emu->set(PS::LayerTone, PS::Work, layerTone);
        QVERIFY(!image.isEmpty());
        for (int osc = 0; osc < 6; ++osc) {
            const QString where = QStringLiteral("layer tone %1, oscillator %2").arg(layerTone).arg(osc + 1);
            const std::array<int, 4> blocks{{osc, 0, 0, 0}};
            const kov::test::EmulatorSetLayout::Field *wave = layout->field(LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, blocks, 0);
            const kov::test::EmulatorSetLayout::Field *split = layout->field(LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, blocks, 0);
            QVERIFY2(wave && split, qPrintable(where));
            QVERIFY2(kov::test::EmulatorSetLayout::read(image, *wave) == 0, qPrintable(where));
            QVERIFY2(kov::test::EmulatorSetLayout::read(image, *split) == 6, qPrintable(where));
            QVERIFY2(m_probe->read(ipr(PS::LayerTone, PS::Work, layerTone, {quint16(osc)}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 0, 0))
                         == QVector<unsigned int>{6},
                     qPrintable(where));
        }
    }
}

// What the keyboard changes itself beyond the messages it is sent, read
// back with one parameter request.
void TestEmulator::keyboardChangesItself_data()
{
    using namespace PS::Id::Patch;
    using PS::Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF;
    using PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER;
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<unsigned int>("value");

    // A preset tone as the keyboard makes a set of nothing: the oscillator,
    // on another split before, plays the split of its wave again.
    QTest::newRow("a preset layer tone loaded on zone 2 plays the splits of its waves")
        << QList<QByteArray>{ips(PS::LayerTone, PS::Work, 1, {3}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 0, {1}),
                             ips(PS::Patch, PS::Work, 0, {1}, PATCH_PART_TONE_NUM, 0, {320})}
        << ipr(PS::LayerTone, PS::Work, 1, {3}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 0, 0) << 6u;
    // A wave chosen for an oscillator of a layer tone in any memory, with
    // Init By Wave on, gives it its split's settings, as in a working one:
    // wave 0 plays split 6, whose first amp level is 16256 (127 here).
    const QByteArray initByWaveOn = ips(PS::Spec, PS::Work, 0, {}, PS::Id::Spec::SPEC_INIT_BY_WAVE, 0, {1});
    for (const auto &[memory, memType] : {std::pair{"a preset", PS::Preset}, std::pair{"a user", PS::User}}) {
        using PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL;
        using PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER;
        QTest::addRow("a wave chosen for %s layer tone's oscillator takes its split's settings", memory)
            << QList<QByteArray>{initByWaveOn,
                                 ips(PS::LayerTone, memType, 1, {2, 0}, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, 0, {5}),
                                 ips(PS::LayerTone, memType, 1, {2}, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, 0, {0})}
            << ipr(PS::LayerTone, memType, 1, {2, 0}, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, 0, 0) << 127u;
    }
    // A zone's bend limits and its part's bend range are joined in every
    // stage setting the program writes, not only the working one: the
    // program stores the derived value in its set without sending it.
    for (const auto &[memory, memType, number] : {std::tuple{"a preset", PS::Preset, 0},
                                                  std::tuple{"a user", PS::User, 5}, std::tuple{"a second preset", PS::Preset2, 2}}) {
        QTest::addRow("a zone's larger bend limit in %s stage setting is its part's bend range", memory)
            << QList<QByteArray>{ips(PS::Patch, memType, number, {1}, PATCH_ETC_ZONE_BENDRANGE_HI, 0, {3}),
                                 ips(PS::Patch, memType, number, {1}, PATCH_ETC_ZONE_BENDRANGE_LOW, 0, {7})}
            << ipr(PS::Patch, memType, number, {1}, PATCH_PART_BEND_RANGE, 0, 0) << 7u;
        QTest::addRow("a part's bend range in %s stage setting sets its zone's bend limits", memory)
            << QList<QByteArray>{ips(PS::Patch, memType, number, {3}, PATCH_PART_BEND_RANGE, 0, {9})}
            << ipr(PS::Patch, memType, number, {3}, PATCH_ETC_ZONE_BENDRANGE_LOW, 0, 0) << 9u;
    }
    // A new chorus or reverb type loads its preset in every stage setting
    // the program writes, as in the working one: the program stores the
    // preset values in its set and sends the type alone. Flanger's
    // feedback is 112, Room's early reflections 79.
    for (const auto &[memory, memType, number] : {std::tuple{"a preset", PS::Preset, 0}, std::tuple{"a user", PS::User, 5}}) {
        QTest::addRow("a chorus type in %s stage setting loads its preset", memory)
            << QList<QByteArray>{ips(PS::Patch, memType, number, {}, PATCH_SYS_CHO_TYPE, 0, {3})}
            << ipr(PS::Patch, memType, number, {}, PATCH_SYS_CHO_FEEDBACK, 0, 0) << 112u;
        QTest::addRow("a reverb type in %s stage setting loads its preset", memory)
            << QList<QByteArray>{ips(PS::Patch, memType, number, {}, PATCH_SYS_REV_TYPE, 0, {0})}
            << ipr(PS::Patch, memType, number, {}, PATCH_SYS_REV_ER_LEVEL, 0, 0) << 79u;
    }
    // Reset All Controllers on a part's channel turns its tone's portamento
    // off: the program reads the switch first and sends it back after.
    const QByteArray portamentoOn = ips(PS::Tone, PS::Work, 2, {}, TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, 0, {1});
    const QByteArray portamento = ipr(PS::Tone, PS::Work, 2, {}, TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, 0, 0);
    QTest::newRow("reset all controllers on part 3's channel turns its portamento off")
        << QList<QByteArray>{portamentoOn, QByteArray::fromHex("b27900")} << portamento << 0u;
    QTest::newRow("reset all controllers on part 10's channel turns its portamento off")
        << QList<QByteArray>{ips(PS::Tone, PS::Work, 9, {}, TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, 0, {1}),
                             QByteArray::fromHex("b97900")}
        << ipr(PS::Tone, PS::Work, 9, {}, TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF, 0, 0) << 0u;
    QTest::newRow("reset all controllers on another part's channel leaves it")
        << QList<QByteArray>{portamentoOn, QByteArray::fromHex("b37900")} << portamento << 1u;
    QTest::newRow("all sound off leaves it") << QList<QByteArray>{portamentoOn, QByteArray::fromHex("b27800")} << portamento
                                             << 1u;
    // A tone loaded by its number starts the part's resonance return level
    // again at its default, 64.
    QTest::newRow("a zone's tone number starts its part's return level again")
        << QList<QByteArray>{ips(PS::Patch, PS::Work, 0, {1}, PATCH_PART_RESONANCE_RETURN_LEVEL, 0, {77}),
                             ips(PS::Patch, PS::Work, 0, {1}, PATCH_PART_TONE_NUM, 0, {12})}
        << ipr(PS::Patch, PS::Work, 0, {1}, PATCH_PART_RESONANCE_RETURN_LEVEL, 0, 0) << 64u;
    QTest::newRow("part 7's tone number starts its return level again")
        << QList<QByteArray>{ips(PS::Patch, PS::Work, 0, {6}, PATCH_PART_RESONANCE_RETURN_LEVEL, 0, {77}),
                             ips(PS::Patch, PS::Work, 0, {6}, PATCH_PART_TONE_NUM, 0, {600})}
        << ipr(PS::Patch, PS::Work, 0, {6}, PATCH_PART_RESONANCE_RETURN_LEVEL, 0, 0) << 64u;
    QTest::newRow("a number that names no tone loads none and keeps it")
        << QList<QByteArray>{ips(PS::Patch, PS::Work, 0, {1}, PATCH_PART_RESONANCE_RETURN_LEVEL, 0, {77}),
                             ips(PS::Patch, PS::Work, 0, {1}, PATCH_PART_TONE_NUM, 0, {900})}
        << ipr(PS::Patch, PS::Work, 0, {1}, PATCH_PART_RESONANCE_RETURN_LEVEL, 0, 0) << 77u;
}

void TestEmulator::keyboardChangesItself()
{
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QByteArray, request);
    QFETCH(unsigned int, value);
    for (const QByteArray &m : sent)
        m_probe->exchange(m);
    QCOMPARE(m_probe->read(request), QVector<unsigned int>{value});
}

QTEST_GUILESS_MAIN(TestEmulator)
#include "tst_emulator.moc"
