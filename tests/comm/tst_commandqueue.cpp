// The prioritised queue, the command life cycle and the communication thread,
// with commands that need no keyboard.

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/BaseKeyboardCommunicator.h"
#include "dm/source/comm/CommunicationThread.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/comm/PrioritizedQueue.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/comm/TestCommands.h"
#include "tests/support/Waits.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using namespace kov::dman::comm;
using kov::test::RunLog;
using kov::test::ScriptedCommand;

namespace {

using kov::test::kEventWaitMs;

QSharedPointer<ScriptedCommand> scripted(const QString &name, const std::shared_ptr<RunLog> &log,
                                         bool textResult = false)
{
    return QSharedPointer<ScriptedCommand>::create(name, log, textResult);
}

// Starts the thread and holds it busy with a command waiting at its gate, so
// that what is queued next waits behind it; null when it never got there.
QSharedPointer<ScriptedCommand> startHeldBusy(CommunicationThread &thread, const std::shared_ptr<RunLog> &log)
{
    thread.start();
    auto blocker = scripted("blocker", log);
    blocker->holdAtGate();
    if (!thread.enqueue(blocker, CommandQueue::Normal) || !blocker->waitUntilAtGate(kEventWaitMs))
        return {};
    return blocker;
}

// Stops the thread; whether it ended within the bound.
bool stopped(CommunicationThread &thread)
{
    thread.stop();
    return thread.wait(kEventWaitMs);
}

// What a command emitted, in order, recorded on the emitting thread.
struct SignalTrace {
    QMutex mutex;
    QStringList events;
    void add(const QString &e)
    {
        QMutexLocker locker(&mutex);
        events.append(e);
    }
    QStringList all()
    {
        QMutexLocker locker(&mutex);
        return events;
    }
};

void trace(AbstractCommand *c, const std::shared_ptr<SignalTrace> &t)
{
    QObject::connect(c, &AbstractCommand::started, c, [t](const QVariant &) { t->add("started"); },
                     Qt::DirectConnection);
    QObject::connect(c, qOverload<QString>(&AbstractCommand::finished), c,
                     [t](const QString &s) { t->add("finished(QString):" + s); }, Qt::DirectConnection);
    QObject::connect(c, qOverload<QVariant>(&AbstractCommand::finished), c,
                     [t](const QVariant &v) { t->add("finished(QVariant):" + v.toString()); },
                     Qt::DirectConnection);
}

// Whether and on which thread an object was deleted; atomics, since a
// faulty hand-back deletes it on the communication thread.
struct DeletionWatch {
    std::atomic<bool> deleted{false};
    std::atomic<QThread *> deletedOn{nullptr};
    void watch(QObject *object)
    {
        QObject::connect(object, &QObject::destroyed, object, [this] {
            deletedOn = QThread::currentThread();
            deleted = true;
        }, Qt::DirectConnection);
    }
};

} // namespace

// Stands in for the progress window's Cancel button.
class CancelButton : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void clicked();
};

class TestCommandQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void queueOrder_data();
    void queueOrder();
    void queueOutOfRangeAndClear();

    void threadRunsMostUrgentNext_data();
    void threadRunsMostUrgentNext();
    void canceledWhileQueued();
    void cancelWhileRunningEndsAWait();
    void finishedTextBeforeVariant();
    void internalCancelCascadeKeepsFirstError();
    void clearedCommandsNeverRun();
    void idleThreadSleeps();
    void commandDeletedOnItsOwnThread();
    void cancelClicksRacingTheEndOfCommands();
    void stopWakesAnIdleThread();
    void messageKinds_data();
    void messageKinds();
    void resultTypesAreRegistered_data();
    void resultTypesAreRegistered();
};

void TestCommandQueue::queueOrder_data()
{
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<QList<int>>("expected"); // the indexes of the items, in dequeue order

    QTest::newRow("lowest number first") << QList<int>{4, 3, 0} << QList<int>{2, 1, 0};
    QTest::newRow("fifo within a priority") << QList<int>{3, 3, 3} << QList<int>{0, 1, 2};
    QTest::newRow("mixed") << QList<int>{4, 3, 4, 1, 3, 0} << QList<int>{5, 3, 1, 4, 0, 2};
    QTest::newRow("unused priority 2 still served") << QList<int>{3, 2} << QList<int>{1, 0};
}

void TestCommandQueue::queueOrder()
{
    QFETCH(QList<int>, priorities);
    QFETCH(QList<int>, expected);
    PrioritizedQueue<int> q(CommandQueue::HighestPriority);
    for (int i = 0; i < priorities.size(); ++i)
        QVERIFY(q.enqueue(i + 1, priorities.at(i)));
    QList<int> order;
    while (int v = q.dequeue())
        order.append(v - 1);
    QCOMPARE(order, expected);
    QCOMPARE(q.findUnemptyQueueIndex(), -1);
}

void TestCommandQueue::queueOutOfRangeAndClear()
{
    PrioritizedQueue<int> q(CommandQueue::HighestPriority);
    QVERIFY(!q.enqueue(7, 5));
    QVERIFY(!q.enqueue(7, -1));
    QCOMPARE(q.findUnemptyQueueIndex(), -1);
    QVERIFY(q.enqueue(1, 3));
    QVERIFY(q.enqueue(2, 4));
    QVERIFY(q.enqueue(3, 0));
    q.clear(3);
    q.clear(9); // ignored
    QCOMPARE(q.findUnemptyQueueIndex(), 0);
    QCOMPARE(q.dequeue(), 3);
    QCOMPARE(q.dequeue(), 2);
    QCOMPARE(q.dequeue(), 0);
    QVERIFY(q.enqueue(4, 1));
    q.clear();
    QCOMPARE(q.dequeue(), 0);
}

void TestCommandQueue::threadRunsMostUrgentNext_data()
{
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<QStringList>("expected");
    // Names are "index@priority".
    QTest::newRow("4 3 0 queued while one runs") << QList<int>{4, 3, 0} << QStringList{"2@0", "1@3", "0@4"};
    QTest::newRow("two at 3 keep their order") << QList<int>{3, 3} << QStringList{"0@3", "1@3"};
    QTest::newRow("priority 5 is ignored") << QList<int>{5, 3} << QStringList{"1@3"};
}

void TestCommandQueue::threadRunsMostUrgentNext()
{
    QFETCH(QList<int>, priorities);
    QFETCH(QStringList, expected);
    auto log = std::make_shared<RunLog>();
    CommunicationThread thread;
    auto blocker = startHeldBusy(thread, log);
    QVERIFY(blocker);


    QList<QSharedPointer<ScriptedCommand>> commands;
    for (int i = 0; i < priorities.size(); ++i) {
        auto c = scripted(QString("%1@%2").arg(i).arg(priorities.at(i)), log);
        const bool queued = thread.enqueue(c, priorities.at(i));
        QCOMPARE(queued, priorities.at(i) <= CommandQueue::HighestPriority);
        commands.append(c);
    }
    blocker->release();
    QTRY_COMPARE_WITH_TIMEOUT(log->entries().size(), expected.size() + 1, kEventWaitMs);
    QCOMPARE(log->entries().mid(1), expected);
    QVERIFY(stopped(thread));
}

void TestCommandQueue::canceledWhileQueued()
{
    auto log = std::make_shared<RunLog>();
    CommunicationThread thread;
    auto blocker = startHeldBusy(thread, log);
    QVERIFY(blocker);

    auto victim = scripted("victim", log);
    auto t = std::make_shared<SignalTrace>();
    trace(victim.data(), t);
    QSignalSpy cancelSpy(victim.data(), &AbstractCommand::cancelRequested);
    QVERIFY(thread.enqueue(victim, CommandQueue::Normal));
    victim->cancel();
    blocker->release();
    QTRY_COMPARE_WITH_TIMEOUT(t->all().size(), 2, kEventWaitMs);

    QCOMPARE(t->all(), (QStringList{"started", "finished(QVariant):5"}));
    QVERIFY(!victim->ranWork());
    QCOMPARE(victim->errorCode(), CommandErrorCode::Canceled);
    QCOMPARE(cancelSpy.count(), 1);
    QVERIFY(stopped(thread));
}

void TestCommandQueue::cancelWhileRunningEndsAWait()
{
    // A command held in the middle of its work sees the cancel at its next
    // look and keeps error 5.
    auto log = std::make_shared<RunLog>();
    CommunicationThread thread;
    thread.start();
    auto c = scripted("running", log);
    c->holdAtGate();
    auto t = std::make_shared<SignalTrace>();
    trace(c.data(), t);
    QVERIFY(thread.enqueue(c, CommandQueue::Heavy));
    QVERIFY(c->waitUntilAtGate(kEventWaitMs));
    QCOMPARE(thread.currentCommand(), c.staticCast<AbstractCommand>());
    thread.cancelAll();
    c->release();
    QTRY_COMPARE_WITH_TIMEOUT(t->all().size(), 2, kEventWaitMs);
    QCOMPARE(c->errorCode(), CommandErrorCode::Canceled);
    QCOMPARE(t->all().last(), QString("finished(QVariant):5"));
    QVERIFY(stopped(thread));
}

void TestCommandQueue::finishedTextBeforeVariant()
{
    auto log = std::make_shared<RunLog>();
    CommunicationThread thread;
    thread.start();
    auto text = scripted("WQ-8D", log, true);
    auto plain = scripted("plain", log, false);
    auto tText = std::make_shared<SignalTrace>();
    auto tPlain = std::make_shared<SignalTrace>();
    trace(text.data(), tText);
    trace(plain.data(), tPlain);
    QVERIFY(thread.enqueue(text, CommandQueue::Normal));
    QVERIFY(thread.enqueue(plain, CommandQueue::Normal));
    QTRY_COMPARE_WITH_TIMEOUT(tPlain->all().size(), 2, kEventWaitMs);
    QCOMPARE(tText->all(), (QStringList{"started", "finished(QString):WQ-8D", "finished(QVariant):WQ-8D"}));
    QCOMPARE(tPlain->all(), (QStringList{"started", "finished(QVariant):0"}));
    QVERIFY(stopped(thread));
}

void TestCommandQueue::internalCancelCascadeKeepsFirstError()
{
    // Without any MIDI endpoint the communicator opens nothing; these
    // commands need no keyboard.
    CommunicatorEnvironment env;
    env.midiBackend = std::make_shared<kov::platform::LoopbackMidiBackend>();
    env.searchAtStart = false;
    BaseKeyboardCommunicator::setEnvironment(env);
    BaseKeyboardCommunicator communicator;
    auto log = std::make_shared<RunLog>();

    auto blocker = scripted("blocker", log);
    blocker->holdAtGate();
    auto failing = scripted("failing", log);
    failing->failWith(CommandErrorCode::MemoryFull);
    auto joined1 = scripted("joined1", log);
    auto joined2 = scripted("joined2", log);
    auto loner = scripted("loner", log);
    for (const CommandPointer &c : {CommandPointer(failing), CommandPointer(joined1), CommandPointer(joined2)})
        communicator.connectInternalCancelSystem(c);

    QVERIFY(communicator.registerCommand(blocker, CommandQueue::Heavy));
    QVERIFY(blocker->waitUntilAtGate(kEventWaitMs));
    QVERIFY(communicator.registerCommand(failing, CommandQueue::Heavy));
    QVERIFY(communicator.registerCommand(joined1, CommandQueue::Heavy));
    QVERIFY(communicator.registerCommand(loner, CommandQueue::Heavy));
    QVERIFY(communicator.registerCommand(joined2, CommandQueue::Heavy));
    QSignalSpy lastDone(joined2.data(), qOverload<QVariant>(&AbstractCommand::finished));
    blocker->release();
    QTRY_COMPARE_WITH_TIMEOUT(lastDone.count(), 1, kEventWaitMs);

    QCOMPARE(failing->errorCode(), CommandErrorCode::MemoryFull);
    QVERIFY(!failing->canceled());
    QCOMPARE(joined1->errorCode(), CommandErrorCode::Canceled);
    QCOMPARE(joined2->errorCode(), CommandErrorCode::Canceled);
    QVERIFY(!joined1->ranWork());
    QVERIFY(!joined2->ranWork());
    QCOMPARE(loner->errorCode(), CommandErrorCode::NoError);
    QCOMPARE(log->entries(), (QStringList{"blocker", "failing", "loner"}));
}

void TestCommandQueue::clearedCommandsNeverRun()
{
    auto log = std::make_shared<RunLog>();
    CommunicationThread thread;
    auto blocker = startHeldBusy(thread, log);
    QVERIFY(blocker);
    auto dropped = scripted("dropped", log);
    auto kept = scripted("kept", log);
    QSignalSpy droppedStarted(dropped.data(), &AbstractCommand::started);
    QVERIFY(thread.enqueue(dropped, CommandQueue::Normal));
    QVERIFY(thread.enqueue(kept, CommandQueue::Heavy));
    thread.clear(CommandQueue::Normal);
    QSignalSpy keptDone(kept.data(), qOverload<QVariant>(&AbstractCommand::finished));
    blocker->release();
    QTRY_COMPARE_WITH_TIMEOUT(keptDone.count(), 1, kEventWaitMs);
    QCOMPARE(droppedStarted.count(), 0);
    QCOMPARE(log->entries(), (QStringList{"blocker", "kept"}));
    QVERIFY(stopped(thread));
}

void TestCommandQueue::idleThreadSleeps()
{
    // An idle thread sleeps until a command comes instead of looking every
    // few milliseconds; a command queued then runs, and the thread sleeps
    // again after it.
    CommunicationThread thread;
    thread.start();
    // Idle means no turn is due: the thread waits in its event loop for an
    // enqueue, after only its first look.
    QTRY_VERIFY_WITH_TIMEOUT(thread.isIdle(), kEventWaitMs);
    const quint64 turns = thread.turnCount();
    QCOMPARE(turns, quint64(1));

    auto log = std::make_shared<RunLog>();
    auto c = scripted("late", log);
    QSignalSpy done(c.data(), qOverload<QVariant>(&AbstractCommand::finished));
    QVERIFY(thread.enqueue(c, CommandQueue::Normal));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kEventWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(thread.isIdle(), kEventWaitMs);
    // One turn for the command, one to find the queue empty again.
    QCOMPARE(thread.turnCount(), turns + 2);
    QVERIFY(stopped(thread));
}

void TestCommandQueue::commandDeletedOnItsOwnThread()
{
    // Buttons on this thread are connected to a command's cancel slot: the
    // command must not be deleted on the communication thread while a click
    // may be delivered to it. The thread gives its last reference back.
    CommunicationThread thread;
    thread.start();
    auto log = std::make_shared<RunLog>();
    auto c = scripted("held", log);
    c->holdAtGate();
    DeletionWatch watch;
    watch.watch(c.data());
    QVERIFY(thread.enqueue(c, CommandQueue::Normal));
    QVERIFY(c->waitUntilAtGate(kEventWaitMs));
    ScriptedCommand *raw = c.data();
    c.reset(); // the thread holds the only reference now
    raw->release();
    QTRY_VERIFY_WITH_TIMEOUT(watch.deleted, kEventWaitMs);
    QCOMPARE(watch.deletedOn.load(), QThread::currentThread());
    QVERIFY(stopped(thread));
}

void TestCommandQueue::cancelClicksRacingTheEndOfCommands()
{
    // Cancel keeps being clicked on this thread while each command ends on
    // the communication thread, which holds its last reference: a command
    // deleted there in the middle of a click would be used after it was
    // freed (the sanitizer build reports it). Each ends here, between clicks.
    CommunicationThread thread;
    thread.start();
    CancelButton button;
    auto log = std::make_shared<RunLog>();
    for (int i = 0; i < 200; ++i) {
        auto c = scripted(QString::number(i), log);
        DeletionWatch watch;
        watch.watch(c.data());
        // Connected by name, as the communicator connects a caller's button.
        QVERIFY(QObject::connect(&button, SIGNAL(clicked()), c.data(), SLOT(cancel())));
        QVERIFY(thread.enqueue(c, CommandQueue::Normal));
        c.reset();
        QElapsedTimer bound;
        bound.start();
        while (!watch.deleted && bound.elapsed() < kEventWaitMs) {
            Q_EMIT button.clicked();
            QCoreApplication::processEvents();
        }
        QVERIFY2(watch.deleted, qPrintable(QString::number(i)));
        QCOMPARE(watch.deletedOn.load(), QThread::currentThread());
    }
    QVERIFY(stopped(thread));
}

void TestCommandQueue::stopWakesAnIdleThread()
{
    CommunicationThread thread;
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(thread.turnCount() > 0, kEventWaitMs);
    QVERIFY(stopped(thread));
    // A bare quit() of the event loop also ends an idle thread.
    CommunicationThread other;
    other.start();
    QTRY_VERIFY_WITH_TIMEOUT(other.turnCount() > 0, kEventWaitMs);
    other.quit();
    QVERIFY(other.wait(kEventWaitMs));
}

void TestCommandQueue::messageKinds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    const int expected[14] = {0, 1, 6, 4, 1, 0, 2, 3, 9, 10, 8, 0, 11, 0};
    for (int code = 0; code < 14; ++code)
        QTest::addRow("code %d", code) << code << expected[code];
    QTest::newRow("unknown") << 99 << 0;
}

void TestCommandQueue::messageKinds()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QCOMPARE(int(messageKindFor(CommandErrorCode::T(code))), kind);
    QList<int> shown;
    setMessageHandler([&shown](MessageKind::E k, const QVariant &) { shown.append(int(k)); });
    requestMessage(CommandErrorCode::T(code), QString("detail"));
    setMessageHandler({});
    QCOMPARE(shown, kind ? QList<int>{kind} : QList<int>{});
}

void TestCommandQueue::resultTypesAreRegistered_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const char *name : {"QVariant", "kov::dman::comm::AreaData", "kov::dman::comm::CategoryMemoryCommandResult",
                             "kov::dman::comm::CategoryMemoryCommandInfo", "kov::ted::comm::IprExecuteCommandResult",
                             "kov::dman::comm::CommandErrorCode::T"})
        QTest::newRow(name) << QByteArray(name);
}

void TestCommandQueue::resultTypesAreRegistered()
{
    // Listeners connected by name, across threads, find the types by these
    // names once a command exists.
    QFETCH(QByteArray, name);
    ScriptedCommand c("any", std::make_shared<RunLog>());
    QVERIFY(QMetaType::fromName(name).isValid());
}

QTEST_GUILESS_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
