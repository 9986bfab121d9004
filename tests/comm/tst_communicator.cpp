// The editors' communicator end to end: the process-wide instance on the
// loopback MIDI system with the keyboard emulator. The emulator answers
// unless a test silences it, so a reply is awaited as long as a loaded
// machine needs; a test that expects a time-out sets a short one.

#include "dm/source/comm/FinishWaiter.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/KeyboardCommunicatorTed.h"
#include "dm/source/comm/SystemParameterCommand.h"
#include "dm/source/comm/TedCommands.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/comm/TestCommands.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace kov::dman::comm;
using kov::ted::comm::IprExecuteCommand;
using kov::ted::comm::KeyboardCommunicatorTed;
using kov::test::EmulatorSystemChannel;
using kov::test::KeyboardEmulator;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;

namespace {

using kov::test::kEventWaitMs;

} // namespace

// Nearly all tests go through start(), which sets the limits for one communicator and creates it
// on the loopback backend. They then check it from both ends: by what its calls return, and by
// what the emulator logged or stored. Only clampFunctions() needs no instance, and
// destructorDoesNotWaitForeverForACommand() builds its own.
class TestCommunicator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a
    // data-driven one, so every row gets a fresh emulator and communicator.
    void init();
    void cleanup();

    void oneInstance();
    void writeThenRead_data();
    void writeThenRead();
    void readSeveralValues();
    void readWithoutKeyboard();
    void receiveLock();
    void bulkSessionEnabled_data();
    void bulkSessionEnabled();
    void channelMessages_data();
    void channelMessages();
    void clampFunctions();
    void blockingReadIsBounded();
    void requestThatQueuesNothingReturnsAtOnce();
    void closeAndReopen();
    void closeCancelsOnlyWhatTalksToTheKeyboard();
    void reopenEndsAWaitingCommandFirst();
    void destructorEndsAWaitingCommand();
    void destructorDoesNotWaitForeverForACommand();

private:
    // How long a read waits in a test whose keyboard leaves it unanswered.
    static constexpr int kSilentReplyMs = 300;

    // With search false no port is opened, which is how tests get a communicator without a
    // keyboard. The two limits default to the long event wait, so only a test that expects one to
    // run out passes a shorter one.
    KeyboardCommunicatorTed *start(bool search = true, int blockingLimitMs = kEventWaitMs,
                                   int replyTimeoutMs = kEventWaitMs);
    // An action below 0 returns everything the keyboard received; otherwise only the SysEx
    // messages whose sixth byte equals it.
    QList<QByteArray> toKeyboard(int action = -1) const;

    // Shared because the environment handed to the communicator holds the backend as well.
    std::shared_ptr<kov::platform::LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emulator;
    std::unique_ptr<EmulatorSystemChannel> m_channel;
    int m_port = -1;
    // Becomes null by itself when a test deletes the communicator, so the delete in cleanup() is
    // then a harmless delete of null.
    QPointer<KeyboardCommunicatorTed> m_communicator;
};

// The order follows the dependencies: the emulator is built on the backend and the channel on the
// emulator. The port is added here so that it already exists when start() searches for a keyboard.
void TestCommunicator::init()
{
    m_backend = std::make_shared<kov::platform::LoopbackMidiBackend>();
    m_emulator = std::make_unique<KeyboardEmulator>(m_backend);
    m_port = m_emulator->addPort();
    m_channel = std::make_unique<EmulatorSystemChannel>(*m_emulator);
}

void TestCommunicator::cleanup()
{
    // instance() would make a new one; delete the one the test made.
    delete m_communicator.data();
    // Taken down in the reverse order of init(), because the channel was built on a reference to
    // the emulator. The communicator has gone first, while the ports it may have open still exist.
    m_channel.reset();
    m_emulator.reset();
    m_backend.reset();
}

// The environment has to be set before instance() is called, because that call creates the
// communicator. A second start() within one test would get the existing instance back.
KeyboardCommunicatorTed *TestCommunicator::start(bool search, int blockingLimitMs, int replyTimeoutMs)
{
    CommunicatorEnvironment env;
    env.midiBackend = m_backend;
    env.replyTimeoutMs = replyTimeoutMs;
    env.blockingWaitLimitMs = blockingLimitMs;
    env.searchAtStart = search;
    // Kept long whatever the reply time-out is, so that a test with a short reply time-out still
    // finds its keyboard on a slow machine.
    env.probeTimeoutMs = kEventWaitMs;
    BaseKeyboardCommunicator::setEnvironment(env);
    m_communicator = KeyboardCommunicatorTed::instance();
    // The search's probe is not part of what the tests look at.
    m_emulator->clearLog();
    // Read counts start at zero for the same reason: bulkSessionEnabled() expects exactly one
    // read.
    m_channel->clearCounters();
    return m_communicator.data();
}

QList<QByteArray> TestCommunicator::toKeyboard(int action) const
{
    QList<QByteArray> out;
    for (const auto &e : m_emulator->log(KeyboardEmulator::Direction::ToKeyboard)) {
        // The size check comes first so that at(5) stays within the message; a three-byte channel
        // message therefore passes only when no action is asked for. The casts matter where char
        // is signed, since 0xF0 would otherwise compare as -16.
        if (action < 0 || (e.message.size() > 5 && quint8(e.message.at(0)) == 0xF0 && quint8(e.message.at(5)) == action))
            out.append(e.message);
    }
    return out;
}

void TestCommunicator::oneInstance()
{
    KeyboardCommunicatorTed *c = start();
    QVERIFY(c);
    QCOMPARE(KeyboardCommunicatorTed::instance(), c);
    // Asked first by the editors, it is still the data manager's: the class
    // does not depend on who asks first.
    QCOMPARE(static_cast<KeyboardCommunicatorTed *>(KeyboardCommunicator::instance()), c);
    // createInstance() must also hand back the existing object; a second communicator would
    // compete for the same ports.
    QCOMPARE(static_cast<KeyboardCommunicatorTed *>(KeyboardCommunicator::createInstance()), c);
    // As a child of the application object it is deleted with it at the latest, if nobody deletes
    // it earlier.
    QCOMPARE(c->parent(), QCoreApplication::instance());
    QVERIFY(c->isDeviceOpen());
    QVERIFY(c->communicationThread()->isRunning());
}

void TestCommunicator::writeThenRead_data()
{
    // The casts and the u suffixes in the rows give each value exactly the type of its column,
    // which Qt Test checks when a row is filled and fetched.
    QTest::addColumn<int>("id");
    QTest::addColumn<QVector<unsigned short>>("blocks");
    QTest::addColumn<uint>("value");
    QTest::newRow("no blocks") << int(PS::Id::Patch::PATCH_MASTER_VOLUME) << QVector<unsigned short>{} << 99u;
    QTest::newRow("part 5") << int(PS::Id::Patch::PATCH_PART_VOLUME) << QVector<unsigned short>{5} << 17u;
}

// The value is checked twice, through the communicator's own read and directly in the emulator's
// store. A write and a read that went wrong in the same way would pass the first check but not the
// second.
void TestCommunicator::writeThenRead()
{
    QFETCH(int, id);
    QFETCH(QVector<unsigned short>, blocks);
    QFETCH(uint, value);
    KeyboardCommunicatorTed *c = start();
    QVERIFY(c->sendParameter(PS::Patch, quint16(id), value, 0, 0, blocks, PS::Work));
    bool ok = false;
    // Queued behind the write, so it reads what was written.
    QCOMPARE(c->receiveParameter(PS::Patch, quint16(id), 0, 0, blocks, PS::Work, &ok), value);
    QVERIFY(ok);
    // Only the blocks that are given are filled in, and the others keep their defaults. For "part
    // 5" that sets blocks[0] to 5; for "no blocks" the loop does nothing.
    KeyboardEmulator::ParameterKey key;
    key.category = PS::Patch;
    key.memType = PS::Work;
    key.id = id;
    for (int i = 0; i < blocks.size(); ++i)
        key.blocks[size_t(i)] = blocks.at(i);
    QCOMPARE(m_emulator->value(key), value);
}

void TestCommunicator::readSeveralValues()
{
    KeyboardCommunicatorTed *c = start();
    // The length argument is one less than the number of values, so index 8 with length 7 asks for
    // the eight values 8 to 15.
    const QVector<unsigned int> name = c->receiveParameters(PS::Patch, PS::Id::Patch::PATCH_ETC_NAME, 8, 7, 0, {}, PS::Work);
    QCOMPARE(name, QVector<unsigned int>(8, 32));
    const QList<QByteArray> requests = toKeyboard(sx::IPR);
    // One request has to fetch all eight values, not one request for each.
    QCOMPARE(requests.size(), 1);
    // Data index 8, data length field 7.
    QCOMPARE(quint8(requests.first().at(20)), quint8(8));
    QCOMPARE(quint8(requests.first().at(22)), quint8(7));
}

void TestCommunicator::readWithoutKeyboard()
{
    KeyboardCommunicatorTed *c = start(false);
    QVERIFY(!c->isDeviceOpen());
    // Starts as true so that the check below proves the failed read cleared it.
    bool ok = true;
    QCOMPARE(c->receiveParameter(&ok, PS::System, PS::Id::System::SYSTEM_MODEL_NAME), 0u);
    QVERIFY(!ok);
    QVERIFY(toKeyboard().isEmpty());
}

// The lock is a count, not a flag. While it is above 0 a read fails at once with value 0 and sends
// no request, unless the bypass is on.
void TestCommunicator::receiveLock()
{
    KeyboardCommunicatorTed *c = start();
    // A value other than 0 lets a real read be told apart from a refused one, which returns 0.
    m_emulator->setValue({PS::Patch, PS::Work, 0, {{0, 0, 0, 0}}, PS::Id::Patch::PATCH_MASTER_VOLUME, 0}, 55);
    c->lock_receiveParameter();
    c->lock_receiveParameter();
    QVERIFY(c->isLocked_receiveParameter());
    bool ok = true;
    QCOMPARE(c->receiveParameter(PS::Patch, PS::Id::Patch::PATCH_MASTER_VOLUME, 0, 0, {}, PS::Work, &ok), 0u);
    QVERIFY(!ok);
    QVERIFY(toKeyboard(sx::IPR).isEmpty());

    c->setReceiveLockBypass(true);
    QCOMPARE(c->receiveParameter(PS::Patch, PS::Id::Patch::PATCH_MASTER_VOLUME, 0, 0, {}, PS::Work, &ok), 55u);
    QVERIFY(ok);
    // Turned off again so that the last read below depends on the count alone.
    c->setReceiveLockBypass(false);

    // Two locks were taken, so the count goes from 2 to 1 here and reads stay locked. The next
    // unlock brings it to 0 and the extra one leaves it there. Had it dropped to -1, the single
    // lock that follows would only reach 0 and would not lock.
    c->unlock_receiveParameter();
    QVERIFY(c->isLocked_receiveParameter());
    c->unlock_receiveParameter();
    c->unlock_receiveParameter(); // never below 0
    QVERIFY(!c->isLocked_receiveParameter());
    c->lock_receiveParameter();
    QVERIFY(c->isLocked_receiveParameter());
    c->unlock_receiveParameter();
    QCOMPARE(c->receiveParameter(PS::Patch, PS::Id::Patch::PATCH_MASTER_VOLUME, 0, 0, {}, PS::Work, &ok), 55u);
    QVERIFY(ok);
}

void TestCommunicator::bulkSessionEnabled_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("expected");
    // Value 0 means disabled, while both 1 and 2 count as enabled. A silent keyboard and a missing
    // one give the same communication error.
    QTest::newRow("disabled") << true << true << 0u << int(CommandErrorCode::BulkSessionDisabled);
    QTest::newRow("enabled 1") << true << true << 1u << int(CommandErrorCode::NoError);
    QTest::newRow("enabled 2") << true << true << 2u << int(CommandErrorCode::NoError);
    QTest::newRow("no answer") << true << false << 2u << int(CommandErrorCode::Communication);
    QTest::newRow("no keyboard") << false << true << 2u << int(CommandErrorCode::Communication);
}

void TestCommunicator::bulkSessionEnabled()
{
    QFETCH(bool, connected);
    QFETCH(bool, answers);
    QFETCH(uint, value);
    QFETCH(int, expected);
    // Only the silent row gets the short reply time-out, because it has to sit through it; the
    // rows that are answered keep the long one.
    KeyboardCommunicatorTed *c = start(connected, kEventWaitMs, answers ? kEventWaitMs : kSilentReplyMs);
    QCOMPARE(c->isDeviceOpen(), connected);
    m_channel->setBulkSessionEnable(value);
    // Silenced only after start(), since the search has to find an answering keyboard first.
    m_emulator->setAnswers(m_port, answers);
    QCOMPARE(int(c->checkBulkSessionEnabled()), expected);
    QCOMPARE(m_channel->readCount(PS::Id::System::SYSTEM_BULK_SESSION_ENABLE), connected && answers ? 1 : 0);
}

// Traced for the first row: part 20 is clamped to 15, giving status 0xBF, controller 200 becomes
// 127, and the negative value is replaced by the default, 127. In the third row the default itself
// is negative and ends as 0.
void TestCommunicator::channelMessages_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QByteArray>("bytes"); // empty: nothing is sent

    // Appending byte by byte keeps the zero bytes many messages contain, where a plain string
    // literal would end at the first one.
    auto b = [](std::initializer_list<int> v) {
        QByteArray a;
        for (int x : v)
            a.append(char(x));
        return a;
    };
    QTest::newRow("cc clamps part, controller, value") << "cc" << QList<int>{20, 200, -1, 127} << b({0xBF, 0x7F, 0x7F});
    QTest::newRow("cc negative part") << "cc" << QList<int>{-3, 7, 300, 0} << b({0xB0, 0x07, 0x7F});
    QTest::newRow("cc negative default") << "cc" << QList<int>{1, 7, -1, -5} << b({0xB1, 0x07, 0x00});
    // The arguments are part, MSB, LSB, but MIDI sends the LSB first, so 10 and 20 go out as 0x14,
    // 0x0A. A negative MSB selects the centre, 0x00 0x40, and the given LSB of 5 is dropped.
    QTest::newRow("bender negative msb centres") << "bender" << QList<int>{0, -1, 5} << b({0xE0, 0x00, 0x40});
    QTest::newRow("bender part over 15") << "bender" << QList<int>{40, 200, 3} << b({0xEF, 0x03, 0x7F});
    QTest::newRow("bender part below 0") << "bender" << QList<int>{-1, 10, 20} << b({0xE0, 0x14, 0x0A});
    QTest::newRow("reset expression") << "reset" << QList<int>{3, 11} << b({0xB3, 0x0B, 0x7F});
    QTest::newRow("reset hold") << "reset" << QList<int>{3, 64} << b({0xB3, 0x40, 0x00});
    // Expression resets to 127 and hold to 0, but volume has no reset: the call returns false and
    // the keyboard hears nothing.
    QTest::newRow("reset volume sends nothing") << "reset" << QList<int>{3, 7} << QByteArray();
    QTest::newRow("reset all controllers") << "resetAll" << QList<int>{2} << b({0xB2, 0x79, 0x00});
    QTest::newRow("all sound off") << "soundOff" << QList<int>{15} << b({0xBF, 0x78, 0x00});
    QTest::newRow("expression default") << "expression" << QList<int>{0, -1} << b({0xB0, 0x0B, 0x7F});
    QTest::newRow("modulation default") << "modulation" << QList<int>{0, -1} << b({0xB0, 0x01, 0x00});
    QTest::newRow("raw bytes") << "raw" << QList<int>{0x90, 60, 100} << b({0x90, 60, 100});
}

void TestCommunicator::channelMessages()
{
    QFETCH(QString, call);
    QFETCH(QList<int>, args);
    QFETCH(QByteArray, bytes);
    KeyboardCommunicatorTed *c = start();
    bool queued = false;
    if (call == "cc")
        queued = c->sendCc(args[0], args[1], args[2], args[3]);
    else if (call == "bender")
        queued = c->sendBender(args[0], args[1], args[2]);
    else if (call == "reset")
        queued = c->resetCc(args[0], args[1]);
    else if (call == "resetAll")
        queued = c->sendResetAllController(args[0]);
    else if (call == "soundOff")
        queued = c->sendAllSoundOff(args[0]);
    else if (call == "expression")
        queued = c->sendExpression(args[0], args[1]);
    else if (call == "modulation")
        queued = c->sendModulation(args[0], args[1]);
    else if (call == "raw")
        {
        QByteArray raw;
        for (int a : args)
            raw.append(char(a));
        queued = c->sendMidiMessage(raw);
    }
    // The return value has to agree with what is sent: true when a message was queued, false for
    // the row that sends nothing.
    QCOMPARE(queued, !bytes.isEmpty());

    // A marker behind it: once the marker is there, whatever came before is too.
    const QByteArray marker("\xC0\x05", 2);
    QVERIFY(c->sendMidiMessage(marker));
    // The marker's status byte 0xC0 occurs in no row, so the wait cannot end early on the message
    // under test. The check for an empty list protects last(), which needs at least one element.
    QTRY_VERIFY_WITH_TIMEOUT(!toKeyboard().isEmpty() && toKeyboard().last() == marker, kEventWaitMs);
    const QList<QByteArray> sent = toKeyboard();
    QCOMPARE(sent.size(), bytes.isEmpty() ? 1 : 2);
    if (!bytes.isEmpty())
        QCOMPARE(sent.first(), bytes);
}

void TestCommunicator::clampFunctions()
{
    QCOMPARE(KeyboardCommunicatorTed::checkPart(-1), 0);
    QCOMPARE(KeyboardCommunicatorTed::checkPart(16), 15);
    QCOMPARE(KeyboardCommunicatorTed::checkCcNumber(128), 127);
    QCOMPARE(KeyboardCommunicatorTed::checkCcNumber(-2), 0);
    // A negative value means "use the default", unlike a negative part or controller number, which
    // is raised to 0. Values over 127 are lowered to 127 and the default plays no part.
    QCOMPARE(KeyboardCommunicatorTed::check7bitValue(-1, 64), 64);
    QCOMPARE(KeyboardCommunicatorTed::check7bitValue(500, 64), 127);
    QCOMPARE(KeyboardCommunicatorTed::check7bitValue(5, 64), 5);
}

void TestCommunicator::blockingReadIsBounded()
{
    // A long job queued before the read holds it back past the caller's
    // limit: the read gives up, and its request never goes out.
    KeyboardCommunicatorTed *c = start(true, 300);
    // The job lasts twice the bound checked below, so a read that waited for it to end would fail
    // the elapsed-time check.
    QVERIFY(c->registerWaitCommand(2 * kEventWaitMs, CommandQueue::Normal));
    QElapsedTimer t;
    t.start();
    bool ok = true;
    QCOMPARE(c->receiveParameter(&ok, PS::Patch, PS::Id::Patch::PATCH_MASTER_VOLUME), 0u);
    QVERIFY(!ok);
    QVERIFY(t.elapsed() < kEventWaitMs);
    // Ends the long job, so that the marker sent next need not wait for it.
    c->cancelAllCommands();
    QVERIFY(c->sendMidiMessage(QByteArray("\xC0\x05", 2)));
    QTRY_COMPARE_WITH_TIMEOUT(toKeyboard().size(), 1, kEventWaitMs);
    QVERIFY(toKeyboard(sx::IPR).isEmpty());
}

void TestCommunicator::requestThatQueuesNothingReturnsAtOnce()
{
    KeyboardCommunicatorTed *c = start(true);
    // 40 values of PATCH_ETC_NAME cannot be asked for in one message.
    QVERIFY(c->receiveParameters(PS::Patch, PS::Id::Patch::PATCH_ETC_NAME, 0, 39, 0, {}, PS::Work).isEmpty());
    // An id that names no parameter cannot be written.
    QVERIFY(!c->sendParameter(PS::Patch, 60000, 1, 0, 0, {}, PS::Work));
    // The queue takes priorities 0 to 4, so 7 is refused and no command is queued.
    QVERIFY(!c->registerWaitCommand(1, CommandQueue::Priority(7)));
    QVERIFY(!c->sendMidiMessage(QByteArray()));
    // A message queued after them is the first to reach the keyboard.
    const QByteArray marker("\xC0\x07", 2);
    QVERIFY(c->sendMidiMessage(marker));
    QTRY_COMPARE_WITH_TIMEOUT(toKeyboard().size(), 1, kEventWaitMs);
    QCOMPARE(toKeyboard().first(), marker);
}

void TestCommunicator::closeAndReopen()
{
    KeyboardCommunicatorTed *c = start();
    bool ok = false;
    c->receiveParameter(&ok, PS::System, PS::Id::System::SYSTEM_MODEL_NAME);
    QVERIFY(ok);
    c->close();
    QVERIFY(!c->isDeviceOpen());
    c->receiveParameter(&ok, PS::System, PS::Id::System::SYSTEM_MODEL_NAME);
    QVERIFY(!ok);
    QVERIFY(c->reopenDevice(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("MORVE USB-MIDI")));
    QVERIFY(c->isDeviceOpen());
    c->receiveParameter(&ok, PS::System, PS::Id::System::SYSTEM_MODEL_NAME);
    QVERIFY(ok);
    // One matching name is not enough. The attempt fails as a whole and leaves the device closed,
    // although it was open before.
    QVERIFY(!c->reopenDevice(QStringLiteral("nothing"), QStringLiteral("MORVE USB-MIDI")));
    QVERIFY(!c->isDeviceOpen());
}

// A connection attempt that fails closes the ports. A read waiting on them
// is canceled first; work that needs no keyboard (a phrase conversion) goes
// on and ends as it would have.
void TestCommunicator::closeCancelsOnlyWhatTalksToTheKeyboard()
{
    KeyboardCommunicatorTed *c = start();
    auto log = std::make_shared<kov::test::RunLog>();
    auto work = QSharedPointer<kov::test::ScriptedCommand>::create(QStringLiteral("convert"), log);
    // This is what makes close() spare the command; the read further down lacks it and is
    // canceled.
    work->workWithoutKeyboard();
    work->holdAtGate();
    QVERIFY(c->registerCommand(work, CommandQueue::Normal));
    QVERIFY(work->waitUntilAtGate(kEventWaitMs));
    // close() has to return while the command is still held at its gate, because this same thread
    // releases it only afterwards.
    c->close();
    QVERIFY(!c->isDeviceOpen());
    QVERIFY(!work->canceled());
    work->release();
    QTRY_VERIFY_WITH_TIMEOUT(work->isFinished(), kEventWaitMs);
    QCOMPARE(work->errorCode(), CommandErrorCode::NoError);

    QVERIFY(c->reopenDevice(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("MORVE USB-MIDI")));
    m_emulator->setAnswers(m_port, false);
    sx::IPREncoder request(PS::System, PS::Work);
    auto waiting = QSharedPointer<IprExecuteCommand>::create(c->deviceHandler(), request);
    // Twice the bound that close() is measured against, so ending within the bound shows that the
    // cancel ended the read and not its time-out.
    waiting->setReplyTimeout(2 * kEventWaitMs);
    QVERIFY(c->registerCommand(waiting, CommandQueue::Normal));
    QTRY_VERIFY_WITH_TIMEOUT(c->communicationThread()->currentCommand() == waiting, kEventWaitMs);
    QElapsedTimer t;
    t.start();
    c->close();
    QVERIFY(t.elapsed() < kEventWaitMs);
    // Checked without waiting: close() may return only once the command has ended, since it was
    // still listening on the ports being closed.
    QVERIFY(waiting->isFinished());
    QCOMPARE(waiting->errorCode(), CommandErrorCode::Canceled);
}

void TestCommunicator::reopenEndsAWaitingCommandFirst()
{
    // The ports a waiting read listens on are replaced only after it ended.
    KeyboardCommunicatorTed *c = start();
    m_emulator->setAnswers(m_port, false);
    sx::IPREncoder request(PS::System, PS::Work);
    auto waiting = QSharedPointer<IprExecuteCommand>::create(c->deviceHandler(), request);
    waiting->setReplyTimeout(2 * kEventWaitMs);
    auto queued = QSharedPointer<IprExecuteCommand>::create(c->deviceHandler(), request);
    // Connected before the command is registered, so that no start could be missed.
    QSignalSpy queuedStarted(queued.data(), &AbstractCommand::started);
    QVERIFY(c->registerCommand(waiting, CommandQueue::Normal));
    QVERIFY(c->registerCommand(queued, CommandQueue::Normal));
    QTRY_VERIFY_WITH_TIMEOUT(c->communicationThread()->currentCommand() == waiting, kEventWaitMs);
    QElapsedTimer t;
    t.start();
    QVERIFY(c->reopenDevice(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("MORVE USB-MIDI")));
    QVERIFY(t.elapsed() < kEventWaitMs);
    QVERIFY(waiting->isFinished());
    QCOMPARE(waiting->errorCode(), CommandErrorCode::Canceled);
    QCOMPARE(queuedStarted.count(), 0); // dropped with the queue
    // The emulator answers again, so the read below proves that the reopened ports really carry a
    // request and its reply.
    m_emulator->setAnswers(m_port, true);
    bool ok = false;
    c->receiveParameter(&ok, PS::System, PS::Id::System::SYSTEM_MODEL_NAME);
    QVERIFY(ok);
}

void TestCommunicator::destructorEndsAWaitingCommand()
{
    KeyboardCommunicatorTed *c = start();
    QVERIFY(c->isDeviceOpen());
    m_emulator->setAnswers(m_port, false);
    sx::IPREncoder request(PS::System, PS::Work);
    auto waiting = QSharedPointer<IprExecuteCommand>::create(c->deviceHandler(), request);
    waiting->setReplyTimeout(2 * kEventWaitMs);
    QVERIFY(c->registerCommand(waiting, CommandQueue::Normal));
    // Both conditions together show that the command is in the middle of its wait: its request has
    // reached the keyboard and it is still the current command.
    QTRY_COMPARE_WITH_TIMEOUT(toKeyboard(sx::IPR).size(), 1, kEventWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(c->communicationThread()->currentCommand() == waiting, kEventWaitMs);

    const quint64 source = m_emulator->sourceOf(m_port).id;
    const quint64 destination = m_emulator->destinationOf(m_port).id;
    // Shows that the port was open beforehand; otherwise the count of 0 after the delete would
    // prove nothing.
    QCOMPARE(m_backend->openInputCount(source), 1);
    QElapsedTimer t;
    t.start();
    delete c;
    QVERIFY(t.elapsed() < kEventWaitMs);
    // The test's own shared pointer keeps the command alive, so its state can still be read after
    // the communicator is gone.
    QVERIFY(waiting->isFinished());
    QCOMPARE(waiting->errorCode(), CommandErrorCode::Canceled);
    QCOMPARE(m_backend->openInputCount(source), 0);
    QCOMPARE(m_backend->openOutputCount(destination), 0);
    QVERIFY(m_communicator.isNull());
}

void TestCommunicator::destructorDoesNotWaitForeverForACommand()
{
    // A command that does not end on cancel holds its thread; the program
    // still shuts down, leaving that command to end on its own.
    CommunicatorEnvironment env;
    env.midiBackend = m_backend;
    env.searchAtStart = false;
    // The destructor waits this long for the running command before it gives up, which keeps the
    // test short.
    env.commandEndWaitMs = 100;
    BaseKeyboardCommunicator::setEnvironment(env);
    // Built directly rather than through start(), so m_communicator stays null and cleanup() has
    // nothing to delete.
    auto *c = new BaseKeyboardCommunicator;
    auto log = std::make_shared<kov::test::RunLog>();
    auto stubborn = QSharedPointer<kov::test::ScriptedCommand>::create(QStringLiteral("stubborn"), log);
    stubborn->holdAtGate();
    kov::ted::comm::FinishWaiter waiter;
    // Watching starts before the command is queued, so its end cannot be missed.
    waiter.watch(stubborn.data());
    QVERIFY(c->registerCommand(stubborn, CommandQueue::Normal));
    QVERIFY(stubborn->waitUntilAtGate(kEventWaitMs));
    delete c;
    // The delete has returned although the command is still at its gate: it was asked to cancel
    // but has not ended.
    QVERIFY(!stubborn->isFinished());
    QVERIFY(stubborn->canceled());
    stubborn->release();
    // The command outlives its communicator, so the test waits for its end before the objects it
    // uses go out of scope.
    QVERIFY(waiter.wait(kEventWaitMs));
}

// Creates a QCoreApplication without a GUI, which is the parent that oneInstance() expects the
// communicator to have.
QTEST_GUILESS_MAIN(TestCommunicator)
#include "tst_communicator.moc"
