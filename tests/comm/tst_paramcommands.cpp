// The single-parameter commands end to end against the keyboard emulator on
// the loopback MIDI system, with shortened reply time-outs.

#include "dm/source/comm/IndividualParameterCommand.h"
#include "dm/source/comm/TedCommands.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/ps/PsIds.h"
#include "tests/comm/CommFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace kov::dman::comm;
using namespace kov::ted::comm;
using kov::test::CommFixture;
using kov::test::kEventWaitMs;
using kov::test::KeyboardEmulator;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;

namespace {

// Patch PATCH_MASTER_VOLUME and PATCH_MASTER_PAN: one 7-bit value each.

KeyboardEmulator::ParameterKey patchKey(int id)
{
    // Fields not set here keep the defaults of the key type, so a value stored under this key can
    // be found only by category, memory and id.
    KeyboardEmulator::ParameterKey key;
    key.category = PS::Patch;
    key.memType = PS::Work;
    key.id = id;
    return key;
}

// Names the same parameter as patchKey() does for the same id: a value put into the emulator under
// that key is the one this request asks for.
sx::IPREncoder patchRequest(unsigned short id)
{
    sx::IPREncoder e(PS::Patch, PS::Work);
    e.setParameterID(id);
    return e;
}

// The command gets a bare pointer to the handler that the fixture owns, so f has to outlive the
// command's run.
QSharedPointer<IprExecuteCommand> readCommand(CommFixture &f, unsigned short id, int timeoutMs)
{
    auto c = QSharedPointer<IprExecuteCommand>::create(f.handler.get(), patchRequest(id));
    c->setReplyTimeout(timeoutMs);
    return c;
}

// A variant that holds no such result gives a default-constructed, empty one. An empty vector
// alone therefore does not tell why a read failed, which is why the tests check errorCode() as
// well.
QVector<unsigned int> values(const QVariant &v)
{
    return v.value<IprExecuteCommandResult>();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Tests
// that talk to the emulator build their own CommFixture, so stored values and queued faults do not
// carry over from one test or row to the next.
class TestParamCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsFromTheKeyboard();
    void replyAroundTheTimeout_data();
    void replyAroundTheTimeout();
    void foreignRepliesAreSkipped_data();
    void foreignRepliesAreSkipped();
    void staleReplyBeforeTheRequestIsDropped();
    void lateReplyOfAnEarlierRequestIsNotTaken();
    void cancelEndsAWaitingRead();
    void noDevice_data();
    void noDevice();
    void writesReachTheStore();
    void unbuildableWriteIsNotASuccess();
    void midiOutSendsBytesAsTheyAre();
    void waitCommand();
    void vectorToString_data();
    void vectorToString();
};

void TestParamCommands::readsFromTheKeyboard()
{
    CommFixture f;
    // The value has to be in the emulator before the command runs, as the reply is made from what
    // is stored there.
    f.emulator->setValue(patchKey(PS::Id::Patch::PATCH_MASTER_VOLUME), 100);
    auto c = readCommand(f, PS::Id::Patch::PATCH_MASTER_VOLUME, 1000);
    QCOMPARE(values(f.run(c)), (QVector<unsigned int>{100}));
    QCOMPARE(c->errorCode(), CommandErrorCode::NoError);
    // Exactly one request went out: the read neither repeated itself nor asked for anything else.
    QCOMPARE(f.sentToKeyboard(sx::IPR).size(), 1);
}

void TestParamCommands::replyAroundTheTimeout_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("answered");
    // Time-out 500 ms (1500 in the program): a reply at about half of it is
    // taken, one well after it is not.
    QTest::newRow("just inside") << 250 << true;
    // 800 ms is 300 ms past the time-out, far enough that a slow machine does not turn it into the
    // other case.
    QTest::newRow("just outside") << 800 << false;
}

void TestParamCommands::replyAroundTheTimeout()
{
    QFETCH(int, delayMs);
    QFETCH(bool, answered);
    CommFixture f;
    f.emulator->setValue(patchKey(PS::Id::Patch::PATCH_MASTER_VOLUME), 42);
    f.emulator->setReplyDelay(delayMs);
    auto c = readCommand(f, PS::Id::Patch::PATCH_MASTER_VOLUME, 500);
    const QVector<unsigned int> v = values(f.run(c));
    // With a delay of 250 ms the read returns 42. With 800 ms it ends at 500 ms with an empty
    // vector and the communication error, although the value exists in the keyboard.
    QCOMPARE(v, answered ? QVector<unsigned int>{42} : QVector<unsigned int>{});
    QCOMPARE(c->errorCode(), answered ? CommandErrorCode::NoError : CommandErrorCode::Communication);
}

void TestParamCommands::foreignRepliesAreSkipped_data()
{
    QTest::addColumn<KeyboardEmulator::Fault>("fault");
    QTest::addColumn<bool>("answered");
    QTest::newRow("another element's reply first") << KeyboardEmulator::Fault::TwoMessagesInOnePacket << true;
    QTest::newRow("junk before the reply") << KeyboardEmulator::Fault::JunkBeforeF0 << true;
    // Here nothing that matches the request follows, so skipping the foreign message leaves the
    // read waiting until it times out.
    QTest::newRow("only another element's reply") << KeyboardEmulator::Fault::WrongEcho << false;
}

void TestParamCommands::foreignRepliesAreSkipped()
{
    QFETCH(KeyboardEmulator::Fault, fault);
    QFETCH(bool, answered);
    CommFixture f;
    f.emulator->setValue(patchKey(PS::Id::Patch::PATCH_MASTER_PAN), 70);
    // The fault is queued before the read, so that it applies to the reply to this request.
    f.emulator->queueFault(fault);
    // The row without a matching reply waits the full 300 ms, so this time-out also sets how long
    // that row takes.
    auto c = readCommand(f, PS::Id::Patch::PATCH_MASTER_PAN, 300);
    QCOMPARE(values(f.run(c)), answered ? QVector<unsigned int>{70} : QVector<unsigned int>{});
    QCOMPARE(c->errorCode(), answered ? CommandErrorCode::NoError : CommandErrorCode::Communication);
}

void TestParamCommands::staleReplyBeforeTheRequestIsDropped()
{
    // A reply that is already waiting when the request goes out is the
    // answer to something earlier; with the keyboard silent now, the read
    // must fail rather than take it.
    CommFixture f;
    // The stale reply is made from the very request the read will send. It matches in category,
    // memory and id, so only the time of its arrival can give it away.
    sx::IPREncoder request = patchRequest(PS::Id::Patch::PATCH_MASTER_VOLUME);
    QByteArray stale;
    QVERIFY(request.encode(stale));
    // The end byte is taken off to make room for the value, the action byte is changed from
    // request to parameter change, then the value 99 and a new end byte follow. Taking this
    // message would make the read return 99.
    stale.chop(1);
    stale[sx::ACTION_OFFSET] = char(sx::IPS);
    stale.append(char(99));
    stale.append(char(sx::SYSEX_END));
    f.backend->deliver(f.emulator->sourceOf(f.port).id, {stale});
    // The message must have arrived before the read is queued. If it came after the request had
    // gone out, it would look like a proper answer and the test would prove nothing.
    QVERIFY(f.backend->waitUntilDelivered(kEventWaitMs));
    f.emulator->queueFault(KeyboardEmulator::Fault::Silence);

    auto c = readCommand(f, PS::Id::Patch::PATCH_MASTER_VOLUME, 200);
    QCOMPARE(values(f.run(c)), QVector<unsigned int>{});
    QCOMPARE(c->errorCode(), CommandErrorCode::Communication);
}

void TestParamCommands::lateReplyOfAnEarlierRequestIsNotTaken()
{
    // The first read gives up; its reply arrives while the second read
    // waits, and must not be taken for the second one's answer.
    CommFixture f;
    f.emulator->setValue(patchKey(PS::Id::Patch::PATCH_MASTER_VOLUME), 11);
    f.emulator->setValue(patchKey(PS::Id::Patch::PATCH_MASTER_PAN), 22);
    // The faults are used up in the order of the requests: 400 ms belongs to the first read, 700
    // ms to the second. The first gives up at about 150 ms and the second request goes out then.
    // The volume reply comes at about 400 ms, in the middle of the second wait, and the pan reply
    // at about 850 ms, well within its 3000 ms.
    f.emulator->queueFault(KeyboardEmulator::Fault::LateReply, 400);
    f.emulator->queueFault(KeyboardEmulator::Fault::LateReply, 700);

    auto first = readCommand(f, PS::Id::Patch::PATCH_MASTER_VOLUME, 150);
    auto second = readCommand(f, PS::Id::Patch::PATCH_MASTER_PAN, 3000);
    // The first read is only queued, not waited for, so that the second follows it directly.
    // Waiting here for the late reply would remove the overlap the test needs.
    QVERIFY(f.thread.enqueue(first, CommandQueue::Normal));
    // The two values differ, so 11 here would show that the volume reply was taken for pan.
    QCOMPARE(values(f.run(second)), QVector<unsigned int>{22});
    QCOMPARE(first->errorCode(), CommandErrorCode::Communication);
    QCOMPARE(second->errorCode(), CommandErrorCode::NoError);
    // Both replies did come, the earlier one first.
    QVERIFY(f.emulator->waitUntilDelivered());
    QCOMPARE(f.emulator->log(KeyboardEmulator::Direction::FromKeyboard).size(), 2);
}

void TestParamCommands::cancelEndsAWaitingRead()
{
    // The read would wait four times as long as the test waits for the
    // cancel to end it: only the cancel's wake-up ends it in time, never
    // the read's own time-out.
    constexpr int readTimeoutMs = 4 * kEventWaitMs;
    CommFixture f;
    f.emulator->setAnswers(f.port, false);
    auto c = readCommand(f, PS::Id::Patch::PATCH_MASTER_VOLUME, readTimeoutMs);
    FinishWaiter waiter;
    // The waiter is attached before the command is queued, so its end cannot be missed.
    waiter.watch(c.data());
    QVERIFY(f.thread.enqueue(c, CommandQueue::Normal));
    // The cancel may come only once the request has reached the keyboard. Earlier it could hit a
    // command that is still queued, which is a different case, covered by noDevice().
    QTRY_COMPARE_WITH_TIMEOUT(f.sentToKeyboard(sx::IPR).size(), 1, kEventWaitMs);
    QElapsedTimer t;
    t.start();
    c->cancel();
    QVERIFY(waiter.wait(kEventWaitMs));
    QVERIFY(t.elapsed() < kEventWaitMs);
    // Canceled rather than Communication tells this end from a time-out.
    QCOMPARE(c->errorCode(), CommandErrorCode::Canceled);
    QCOMPARE(values(waiter.result()), QVector<unsigned int>{});
}

void TestParamCommands::noDevice_data()
{
    QTest::addColumn<bool>("canceledFirst");
    QTest::newRow("closed") << false;
    QTest::newRow("closed and canceled while queued") << true;
}

void TestParamCommands::noDevice()
{
    QFETCH(bool, canceledFirst);
    // The argument false gives a fixture whose device is not open.
    CommFixture f(false);
    auto c = readCommand(f, PS::Id::Patch::PATCH_MASTER_VOLUME, 200);
    QSignalSpy started(c.data(), &AbstractCommand::started);
    if (canceledFirst)
        c->cancel();
    // A cancel made before the command runs does not decide the outcome: in both rows the command
    // still starts once and reports the missing device, not Canceled.
    QCOMPARE(values(f.run(c)), QVector<unsigned int>{});
    QCOMPARE(started.count(), 1);
    QCOMPARE(c->errorCode(), CommandErrorCode::Communication);
    QVERIFY(f.emulator->log().isEmpty());
}

void TestParamCommands::writesReachTheStore()
{
    CommFixture f;
    sx::IPSEncoder e(PS::Patch, PS::Work);
    e.setParameterID(PS::Id::Patch::PATCH_MASTER_VOLUME);
    e.setData(77u);
    auto c = QSharedPointer<IpsExecuteCommand>::create(f.handler.get(), e);
    f.run(c);
    QCOMPARE(c->errorCode(), CommandErrorCode::NoError);
    // The command is done once the message is sent, which may be before the emulator has stored
    // it, so the value is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(f.emulator->value(patchKey(PS::Id::Patch::PATCH_MASTER_VOLUME)), 77u, kEventWaitMs);
    // A write gets no reply. NoError therefore says that the message went out, not that the
    // keyboard confirmed it.
    QVERIFY(f.emulator->log(KeyboardEmulator::Direction::FromKeyboard).isEmpty());

    // The same write with the keyboard gone is not reported as done.
    f.emulator->unplug(f.port);
    auto lost = QSharedPointer<IpsExecuteCommand>::create(f.handler.get(), e);
    f.run(lost);
    QCOMPARE(lost->errorCode(), CommandErrorCode::Communication);

    // Unlike the unplugged case above, the device was never open here; both have to end with the
    // same error.
    CommFixture closed(false);
    auto unsent = QSharedPointer<IpsExecuteCommand>::create(closed.handler.get(), e);
    closed.run(unsent);
    QCOMPARE(unsent->errorCode(), CommandErrorCode::Communication);
}

void TestParamCommands::unbuildableWriteIsNotASuccess()
{
    // An id without a parameter cannot be written; nothing goes out.
    CommFixture f;
    sx::IPSEncoder e(PS::Patch, PS::Work);
    e.setParameterID(60000);
    e.setData(1u);
    auto c = QSharedPointer<IpsExecuteCommand>::create(f.handler.get(), e);
    f.run(c);
    // The device is open, so the error comes from the message that could not be built. It is
    // reported when the command runs, with the same code as a failed send.
    QCOMPARE(c->errorCode(), CommandErrorCode::Communication);
    QVERIFY(f.emulator->log().isEmpty());
}

void TestParamCommands::midiOutSendsBytesAsTheyAre()
{
    CommFixture f;
    // The length is given, so the array holds exactly these three bytes. It is a channel message
    // without SysEx framing, which shows that the command adds none.
    const QByteArray cc("\xB3\x0B\x7F", 3);
    auto c = QSharedPointer<MidiOutCommand>::create(f.handler.get(), cc);
    f.run(c);
    QCOMPARE(c->errorCode(), CommandErrorCode::NoError);
    QTRY_COMPARE_WITH_TIMEOUT(f.emulator->log().size(), 1, kEventWaitMs);
    QCOMPARE(f.emulator->log().first().message, cc);

    CommFixture closed(false);
    auto lost = QSharedPointer<MidiOutCommand>::create(closed.handler.get(), cc);
    closed.run(lost);
    QCOMPARE(lost->errorCode(), CommandErrorCode::Communication);
}

void TestParamCommands::waitCommand()
{
    // No keyboard needed; it holds the next command back for its time.
    CommFixture f(false);
    auto wait = QSharedPointer<WaitCommand>::create(100u);
    auto log = std::make_shared<QElapsedTimer>();
    auto next = QSharedPointer<WaitCommand>::create(0u);
    QElapsedTimer t;
    t.start();
    QVERIFY(f.thread.enqueue(wait, CommandQueue::Normal));
    f.run(next);
    // The clock starts before the first command is queued, and the second one waits for 0 ms
    // itself. At least 100 ms can thus only come from the first command holding the queue.
    QVERIFY2(t.elapsed() >= 100, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(wait->errorCode(), CommandErrorCode::NoError);

    // A cancel ends a long wait at once.
    auto longWait = QSharedPointer<WaitCommand>::create(60000u);
    QSignalSpy started(longWait.data(), &AbstractCommand::started);
    FinishWaiter waiter;
    waiter.watch(longWait.data());
    QVERIFY(f.thread.enqueue(longWait, CommandQueue::Normal));
    // The cancel has to meet a wait that is already running, so the test first sees it start.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kEventWaitMs);
    longWait->cancel();
    QVERIFY(waiter.wait(kEventWaitMs));
    QCOMPARE(longWait->errorCode(), CommandErrorCode::Canceled);
}

void TestParamCommands::vectorToString_data()
{
    QTest::addColumn<QVector<unsigned int>>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("ends at the first 0") << QVector<unsigned int>{'A', 'B', 0, 'C'} << "AB";
    QTest::newRow("empty") << QVector<unsigned int>{} << "";
    QTest::newRow("starts with 0") << QVector<unsigned int>{0, 'A'} << "";
    // 0x10041 cut to its low 16 bits is 0x41, the letter A.
    QTest::newRow("low 16 bits") << QVector<unsigned int>{0x10041} << "A";
    // The round brackets make sixteen spaces, not a list of two values. The spaces must come back
    // untrimmed.
    QTest::newRow("16 characters with padding") << QVector<unsigned int>(16, ' ') << QString(16, ' ');
}

void TestParamCommands::vectorToString()
{
    QFETCH(QVector<unsigned int>, input);
    QFETCH(QString, text);
    // The conversion is static and needs neither a command nor a fixture.
    QCOMPARE(IndividualParameterCommand::vectorToString(input), text);
}

// No window is needed, only an application object and its event loop for signals and timed waits.
QTEST_GUILESS_MAIN(TestParamCommands)
#include "tst_paramcommands.moc"
