// A parameter set against the keyboard emulator through the editors' real
// communicator: writes as IPS, reads as IPR, a read that gets no answer, the
// whole-set read, the device switcher, and the tone exchanges that talk to
// the keyboard outside any set (current timbre, portamento-keeping reset).
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/TedCommands.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/MidiNoteName.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/data/ToneCommon.h"

#include <QPointer>
#include <QTest>

using namespace kov::ted::data;
using namespace kov::dman::sysex::PS;
using kov::dman::comm::BaseKeyboardCommunicator;
using kov::dman::comm::CommunicatorEnvironment;
using kov::test::kEventWaitMs;
using kov::test::KeyboardEmulator;
using kov::ted::comm::KeyboardCommunicatorTed;

// Each test gets its own backend, emulator and, through start(), communicator; the fixture keeps
// no parameter data between tests. A test calls start() before it touches a data container or
// ToneCommon, because both reach the keyboard through the communicator. After queued writes it
// calls flush() before it looks at the emulator's values or log.
class TestPsKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void writesReachTheKeyboard();
    void readFromTheKeyboard();
    void readWithoutAnswerKeepsValue();
    void receiveWholeSet();
    void deviceSwitcher();
    void currentTimbre_data();
    void currentTimbre();
    void resetKeepingPortamento_data();
    void resetKeepingPortamento();

private:
    // How long a read waits in a test whose keyboard leaves it unanswered.
    static constexpr int kSilentReplyMs = 1000;

    // The communicator, built with the given reply time-out: the emulator
    // answers every message unless a test silences it, so a reply is awaited
    // as long as a loaded machine needs unless the test expects silence.
    KeyboardCommunicatorTed *start(bool search, int replyTimeoutMs = kEventWaitMs);
    // Whether every command queued so far has gone out and reached the
    // keyboard.
    bool flush();
    // Builds the address under which the emulator files one value. Blocks fill from the front and
    // entries past the fourth are dropped, so {5} sets blocks[0] to 5 and the other three keep the
    // defaults of ParameterKey.
    static KeyboardEmulator::ParameterKey at(Category c, MemType m, int number, int id, QVector<int> blocks = {},
                                             int element = 0)
    {
        KeyboardEmulator::ParameterKey k;
        k.category = c;
        k.memType = m;
        k.number = number;
        for (int i = 0; i < blocks.size() && i < 4; ++i)
            k.blocks[std::size_t(i)] = blocks.at(i);
        k.id = id;
        k.element = element;
        return k;
    }

    // What reached the keyboard from entry `from` of its log on: "CC121@3",
    // "IPR 94@3", "IPS 94@3=1" (parameter id @ set number).
    QStringList traffic(int from) const;

    // Shared between this fixture, the emulator and the communicator's environment, so that both
    // ends talk over the same loopback.
    std::shared_ptr<kov::platform::LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emulator;
    // A guarded pointer: it turns null when the communicator is deleted, so cleanup() also works
    // after a test that never got as far as start().
    QPointer<KeyboardCommunicatorTed> m_communicator;
};

void TestPsKeyboard::initTestCase()
{
    PsItemStringTable::s_instance.initialize();
}

void TestPsKeyboard::init()
{
    m_backend = std::make_shared<kov::platform::LoopbackMidiBackend>();
    m_emulator = std::make_unique<KeyboardEmulator>(m_backend);
    // The port is there before start() runs, so a search at start has something to find.
    m_emulator->addPort();
}

void TestPsKeyboard::cleanup()
{
    // The communicator goes first, while the emulator and the backend it talks through still
    // exist.
    delete m_communicator.data();
    m_emulator.reset();
    m_backend.reset();
}

KeyboardCommunicatorTed *TestPsKeyboard::start(bool search, int replyTimeoutMs)
{
    CommunicatorEnvironment env;
    env.midiBackend = m_backend;
    env.replyTimeoutMs = replyTimeoutMs;
    env.blockingWaitLimitMs = kEventWaitMs;
    env.searchAtStart = search;
    env.probeTimeoutMs = kEventWaitMs;
    // The environment is put in place before instance() is called, so the time-outs and the search
    // flag are already set when the communicator is asked for.
    BaseKeyboardCommunicator::setEnvironment(env);
    m_communicator = KeyboardCommunicatorTed::instance();
    return m_communicator.data();
}

// Waits in two stages, and their order matters: a message still in the command queue is not yet on
// its way, so waiting for delivery first could return too early. Each stage has its own limit of
// kEventWaitMs, and the first one to fail makes the result false.
bool TestPsKeyboard::flush()
{
    // Commands of one priority run in the order they were queued: once a
    // marker queued behind them has run, they have all gone out.
    return m_communicator
           && m_communicator->runBlocking(kov::dman::comm::CommandPointer(new kov::ted::comm::WaitCommand(0)),
                                          kov::dman::comm::CommandQueue::Normal, kEventWaitMs)
           && m_emulator->waitUntilDelivered(kEventWaitMs);
}

// Turns log entries into short texts that a test can compare as a list, which checks order as well
// as content. Messages of any other kind are left out, so they cannot upset a comparison.
QStringList TestPsKeyboard::traffic(int from) const
{
    QStringList list;
    const QList<KeyboardEmulator::LogEntry> log = m_emulator->log(KeyboardEmulator::Direction::ToKeyboard);
    for (int i = from; i < log.size(); ++i) {
        const QByteArray &m = log.at(i).message;
        const KeyboardEmulator::Sent sent = KeyboardEmulator::sortSent(m);
        const QString at = QStringLiteral("%1@%2").arg(sent.head.key.id).arg(sent.head.key.number);
        switch (sent.kind) {
        case KeyboardEmulator::Sent::Kind::ControlChange:
            list << QStringLiteral("CC%1@%2").arg(sent.controller).arg(sent.channel);
            break;
        case KeyboardEmulator::Sent::Kind::ParameterRead:
            list << QStringLiteral("IPR ") + at;
            break;
        case KeyboardEmulator::Sent::Kind::ParameterWrite:
            // Only the first byte after the head is shown, which is enough for the on/off values 0
            // and 1 that are compared here.
            list << QStringLiteral("IPS %1=%2").arg(at).arg(int(quint8(m.at(kov::dman::sysex::IP_HEAD_LENGTH))));
            break;
        case KeyboardEmulator::Sent::Kind::Other:
            break;
        }
    }
    return list;
}

void TestPsKeyboard::writesReachTheKeyboard()
{
    QVERIFY(start(true));
    PsDataContainer set(Patch);
    set.unlock();
    // Binds the container to user set 3, so the two writes below must land there. The layer
    // container gets no such call, and its write is expected in set 0 of the work area.
    set.setPsRelationship(User, 3);
    set.setData(QStringLiteral("|PATCH_MASTER_VOLUME|0"), QStringLiteral("90"));
    // The part before the first bar is the block: "5|...|0" arrives at blocks {5}, while the key
    // above has no block and leaves that part empty.
    set.setData(QStringLiteral("5|PATCH_PART_VOLUME|0"), QStringLiteral("17"));
    PsDataContainer layer(LayerTone);
    layer.unlock();
    // The value is given as its display text; what must reach the keyboard is the number behind
    // it, 4 for "LPF2".
    layer.setData(QStringLiteral("2|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"), QStringLiteral("LPF2"));
    QVERIFY(flush());
    QCOMPARE(m_emulator->value(at(Patch, User, 3, Id::Patch::PATCH_MASTER_VOLUME)), 90u);
    QCOMPARE(m_emulator->value(at(Patch, User, 3, Id::Patch::PATCH_PART_VOLUME, {5})), 17u);
    QCOMPARE(m_emulator->value(at(LayerTone, Work, 0, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE, {2})), 4u);
}

void TestPsKeyboard::readFromTheKeyboard()
{
    QVERIFY(start(true));
    // The reverse of the write test: the keyboard holds the number 1 and the container must hand
    // back the text "HPF". Memory type and set number travel with the read call, so no
    // relationship is set.
    m_emulator->setValue(at(LayerTone, Preset, 7, Id::LayerTone::LAYERTONE_LAYERTONE_OSC_FILTER_TYPE, {1}), 1);
    PsDataContainer layer(LayerTone);
    layer.unlock();
    QVERIFY(layer.setDataFromKeyboard(QStringLiteral("1|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0"), Preset, 7));
    QCOMPARE(layer.getData(QStringLiteral("1|LAYERTONE_LAYERTONE_OSC_FILTER_TYPE|0")), QStringLiteral("HPF"));
}

void TestPsKeyboard::readWithoutAnswerKeepsValue()
{
    QVERIFY(start(true, kSilentReplyMs));
    // The keyboard's 0 differs from the 55 stored below, so a value that slipped in despite the
    // missing answer would show.
    m_emulator->setValue(at(Patch, Work, 0, Id::Patch::PATCH_MASTER_VOLUME), 0);
    PsDataContainer set(Patch);
    set.unlock();
    set.setData(QStringLiteral("55"), Id::Patch::PATCH_MASTER_VOLUME, {}, 0, false);
    // The fault uses itself up on one message, which is why the second read is answered without
    // any clearing.
    m_emulator->queueFault(KeyboardEmulator::Fault::Silence);
    QVERIFY(!set.setDataFromKeyboard(QStringLiteral("|PATCH_MASTER_VOLUME|0"), Work, 0));
    QCOMPARE(set.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("55"));
    // The next read answers again and stores the keyboard's 0.
    QVERIFY(set.setDataFromKeyboard(QStringLiteral("|PATCH_MASTER_VOLUME|0"), Work, 0));
    QCOMPARE(set.getData(QStringLiteral("|PATCH_MASTER_VOLUME|0")), QStringLiteral("0"));
}

void TestPsKeyboard::receiveWholeSet()
{
    QVERIFY(start(true));
    const QStringList keys = PsAllParameterHandler::makeAllKeyList(Spec);
    // Used only to take keys apart; the received data goes into a separate container.
    PsDataContainer parser(Spec);
    int n = 0;
    for (const QString &key : keys) {
        PsDataSpecifier spec;
        parser.extractPsInfoFromKey(key, spec);
        const ParameterAttrib &row = PsGetParameterAttrib(Spec, spec.id);
        QVector<int> blocks;
        for (unsigned short b : spec.block)
            blocks.append(b);
        // Neighbouring keys get alternating values, minimum and minimum + 1. With a minimum of 0
        // the keys hold 0, 1, 0, 1 and so on, so a value stored under the next key, or a default
        // left in place, is noticed.
        m_emulator->setValue(at(Spec, User, 0, int(spec.id), blocks, int(spec.index)), row.minimum + (n++ % 2));
    }
    PsDataContainer set(Spec);
    set.unlock();
    // Emptied just before the transfer, so the count of writes at the end covers receiveAll()
    // alone.
    m_emulator->clearLog();
    QCOMPARE(PsAllParameterHandler::receiveAll(&set, User, 0), 0);
    QCOMPARE(set.dataCount(), keys.size());
    // The counter starts again and the keys come in the same order, so each key is checked against
    // the value it was given above. Mismatches are collected, so that a failure names every wrong
    // key and not just the first.
    n = 0;
    QStringList wrong;
    for (const QString &key : keys) {
        PsDataSpecifier spec;
        parser.extractPsInfoFromKey(key, spec);
        if (set.getDataAsPsValue(key) != PsGetParameterAttrib(Spec, spec.id).minimum + (n++ % 2))
            wrong.append(key);
    }
    QCOMPARE(wrong, QStringList());
    // Reads only: nothing was written back.
    int writes = 0;
    // The size is tested first because at(5) needs a sixth byte; shorter messages count as no
    // write.
    for (const auto &e : m_emulator->log(KeyboardEmulator::Direction::ToKeyboard))
        writes += (e.message.size() > 5 && quint8(e.message.at(5)) == 1) ? 1 : 0;
    QCOMPARE(writes, 0);
}

void TestPsKeyboard::deviceSwitcher()
{
    Settings fileless(QString(), false);
    Settings::s_current = &fileless;
    // No search at start: the emulator's port exists already, but the device must still be closed
    // for the checks that follow.
    KeyboardCommunicatorTed *c = start(false);
    QVERIFY(c);
    kov::dman::midi::DeviceHandler *h = c->deviceHandler();
    QVERIFY(!h->isOpen());
    // With nothing open, empty names fail. The same call succeeds further down, so the result
    // tells whether a pair is open, not whether this call opened one.
    QVERIFY(!MidiDeviceSwitcher::openByName(QString(), QString()));
    QVERIFY(!h->isOpen());
    QVERIFY(!MidiDeviceSwitcher::openBySetting()); // empty settings name no device
    QVERIFY(MidiDeviceSwitcher::openByName(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("MORVE USB-MIDI")));
    QVERIFY(h->isOpen());
    // The switch goes through the communicator, whose own flag follows it.
    QVERIFY(c->isDeviceOpen());
    QVERIFY(MidiDeviceSwitcher::openByName(QString(), QString())); // a pair is open already
    MidiDeviceSwitcher::close();
    QVERIFY(!h->isOpen());
    QVERIFY(!c->isDeviceOpen());
    // The names go in only after close(), so the openBySetting() that failed above on empty
    // settings now has to open the pair by itself.
    fileless.m_values.insert(QStringLiteral("MidiInDevice"), QStringLiteral("MORVE USB-MIDI"));
    fileless.m_values.insert(QStringLiteral("MidiOutDevice"), QStringLiteral("MORVE USB-MIDI"));
    QVERIFY(MidiDeviceSwitcher::openBySetting());
    QVERIFY(c->isDeviceOpen());
    Settings::s_current = nullptr;
}

void TestPsKeyboard::currentTimbre_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("timbre");
    QTest::newRow("layer tone in zone 2") << 2 << true << 5;
    QTest::newRow("drum in zone 1") << 0 << true << 2;
    // A timbre of -1 is what the caller gets when no reply comes.
    QTest::newRow("no answer") << 1 << false << -1;
}

void TestPsKeyboard::currentTimbre()
{
    QFETCH(int, zone);
    QFETCH(bool, answers);
    QFETCH(int, timbre);

    QVERIFY(start(true, answers ? kEventWaitMs : kSilentReplyMs));
    // The zone serves as the set number of the work-area tone, so a lookup in the wrong zone would
    // miss the value stored here.
    if (answers)
        m_emulator->setValue(at(Tone, Work, zone, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), quint32(timbre));
    else
        m_emulator->queueFault(KeyboardEmulator::Fault::Silence);
    QCOMPARE(ToneCommon::getCurrentTimbre(unsigned(zone)), timbre);
}

// The expected order is the point: portamento is read before controller 121, the MIDI message that
// resets all controllers, and written back after it. The part is both the channel and the set
// number, from 0 to 15.
void TestPsKeyboard::resetKeepingPortamento_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("portamento"); // -1: the keyboard does not answer
    QTest::addColumn<QStringList>("traffic");
    QTest::newRow("on") << 3 << 1 << QStringList{"IPR 94@3", "CC121@3", "IPS 94@3=1"};
    QTest::newRow("off") << 15 << 0 << QStringList{"IPR 94@15", "CC121@15", "IPS 94@15=0"};
    // Without the old value there is nothing to restore, so the reset itself must not go out
    // either.
    QTest::newRow("no answer: nothing sent") << 0 << -1 << QStringList{"IPR 94@0"};
}

void TestPsKeyboard::resetKeepingPortamento()
{
    QFETCH(int, part);
    QFETCH(int, portamento);
    QFETCH(QStringList, traffic);

    QVERIFY(start(true, portamento >= 0 ? kEventWaitMs : kSilentReplyMs));
    // Taken after start(), so messages from the port search stay out of the comparison.
    const int from = int(m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).size());
    if (portamento < 0)
        m_emulator->queueFault(KeyboardEmulator::Fault::Silence);
    else
        m_emulator->setValue(at(Tone, Work, part, Id::Tone::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF), quint32(portamento));
    QCOMPARE(ToneCommon::sendResetAllControllerWithPortamentoRestore(part), portamento >= 0);
    // Everything the reset queued has gone out, and nothing else.
    QVERIFY(flush());
    // The fetched column hides the member function of the same name, hence this->.
    QCOMPARE(this->traffic(from), traffic);
}

QTEST_GUILESS_MAIN(TestPsKeyboard)
#include "tst_pskeyboard.moc"
