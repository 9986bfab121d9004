// The internal cancel system under load: real bulk sends queued with no
// device open, so that every one of them fails at once and cancels all the
// others from the communication thread, while the GUI thread takes back and
// destroys the ones that have already finished, or empties the queue.

#include "dm/source/comm/BulkChecker.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/KeyboardInfo.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/support/Waits.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace kov;
using namespace kov::dman::comm;
namespace PS = kov::dman::sysex::PS;

namespace {

using kov::test::kEventWaitMs;

// Runs this thread's events without pause, so that the commands handed back
// are destroyed here while the communication thread still cancels, until
// the condition holds or the bound passes.
template <typename Condition>
bool takeBackUntil(Condition condition)
{
    QElapsedTimer bound;
    bound.start();
    while (!condition()) {
        if (bound.elapsed() > kEventWaitMs)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Counts what the sends report, on the GUI thread.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int started = 0;
    int finished = 0;
    int failedWithoutDevice = 0;

public Q_SLOTS:
    void onStarted(QVariant) { ++started; }
    void onFinished(QVariant result)
    {
        ++finished;
        if (result.value<BulkSendCommandResult>().errorCode == CommandErrorCode::Communication)
            ++failedWithoutDevice;
    }

Q_SIGNALS:
    void cancelRequested();
};

} // namespace

class tst_CancelGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void failuresWhileFinishedSendsAreDestroyed_data();
    void failuresWhileFinishedSendsAreDestroyed();

private:
    bool queueSends(Receiver &receiver, int count);

    KeyboardCommunicator *m_communicator = nullptr;
    dman::etc::AlwaysYesChecker m_checker;
};

void tst_CancelGroup::initTestCase()
{
    dman::data::KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0110Info();
    CommunicatorEnvironment environment;
    environment.midiBackend = std::make_shared<platform::LoopbackMidiBackend>();
    environment.searchAtStart = false;
    BaseKeyboardCommunicator::setEnvironment(environment);
    m_communicator = KeyboardCommunicator::instance();
    QVERIFY(m_communicator);
    QVERIFY(!m_communicator->isDeviceOpen());
}

void tst_CancelGroup::cleanupTestCase()
{
    delete m_communicator;
    m_communicator = nullptr;
}

bool tst_CancelGroup::queueSends(Receiver &receiver, int count)
{
    KeyboardCommunicator::ConnectInfo info;
    info.receiver = &receiver;
    info.startedSlot = SLOT(onStarted(QVariant));
    info.finishedSlot = SLOT(onFinished(QVariant));
    info.cancelSender = &receiver;
    info.cancelSignal = SIGNAL(cancelRequested());
    for (int i = 0; i < count; ++i) {
        const BulkDumpData data(PS::Patch, PS::User, 1 + i % 10, QByteArray(64, char(i)));
        if (!m_communicator->beginBulkSend(data, QStringLiteral("send %1").arg(i), &m_checker, UserDataCompareInfo(),
                                           QString(), info))
            return false;
    }
    return true;
}

void tst_CancelGroup::failuresWhileFinishedSendsAreDestroyed_data()
{
    QTest::addColumn<bool>("emptyQueue");
    QTest::newRow("finished sends taken back") << false;
    QTest::newRow("queue emptied meanwhile") << true;
}

void tst_CancelGroup::failuresWhileFinishedSendsAreDestroyed()
{
    QFETCH(bool, emptyQueue);
    // Each send fails without a device and cancels every send still joined,
    // the finished ones included, whose hand-back to this thread is
    // destroying them at the same moment. Rounds repeat the race; a fault
    // shows as a sanitizer report or a crash.
    constexpr int kRounds = 30;
    constexpr int kSends = 40;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kRounds; ++round) {
        Receiver receiver;
        QVERIFY(queueSends(receiver, kSends));
        if (emptyQueue) {
            // Some have run; the rest are dropped here while the running one
            // cancels them over there.
            QVERIFY(takeBackUntil([&] { return receiver.finished >= kSends / 4; }));
            m_communicator->clearQueue();
            CommunicationThread *thread = m_communicator->communicationThread();
            QVERIFY(takeBackUntil([&] { return thread->queue().isEmpty() && !thread->currentCommand(); }));
            QCoreApplication::processEvents();
        } else {
            QVERIFY(takeBackUntil([&] { return receiver.finished == kSends; }));
        }
        QCOMPARE(receiver.started, receiver.finished);
        // The first fails for want of a device; the others ran canceled, and
        // without a device their error became 1 too.
        QCOMPARE(receiver.failedWithoutDevice, receiver.finished);
    }
    qInfo("%d rounds in %lld ms", kRounds, qint64(clock.elapsed()));
}

QTEST_MAIN(tst_CancelGroup)
#include "tst_cancelgroup.moc"
