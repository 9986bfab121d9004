/*
 * Starts a timer thread with an interval of 5, waits for two ticks, quits it and checks which
 * thread ran the handler.
 */
#include "dm/source/util/TimerThread.h"
#include "tests/support/Waits.h"

#include <QTest>

#include <atomic>

using kov::dman::etc::TimerThread;

class TestTimerThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ticksFromItsOwnThreadUntilQuit()
    {
        TimerThread timer(5);
        std::atomic<QThread *> tickThread{nullptr};
        std::atomic<int> ticks{0};
        // The timer object lives in the test's thread, so only a direct connection runs the
        // handler on the emitting one.
        connect(&timer, &TimerThread::timeout, &timer, [&] {
            tickThread = QThread::currentThread();
            ++ticks;
        }, Qt::DirectConnection);
        timer.start();
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, kov::test::kEventWaitMs);
        timer.quit();
        QVERIFY(timer.wait(kov::test::kEventWaitMs));
        QCOMPARE(tickThread.load(), static_cast<QThread *>(&timer));
    }
};

QTEST_MAIN(TestTimerThread)
#include "tst_timerthread.moc"
