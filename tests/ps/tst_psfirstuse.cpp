#include "dm/source/ps/PsUtility.h"
#include "tests/support/Waits.h"

#include <QTest>
#include <QThread>

#include <atomic>

using namespace kov::dman::sysex::PS;

// The dictionary's tables are built on first use; the GUI and communication
// threads may both be first. Nothing else in this process touches the
// dictionary before these functions run.
class TestPsFirstUse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void concurrentFirstUse();
};

void TestPsFirstUse::concurrentFirstUse()
{
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.append(QThread::create([&ready, &failures] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            auto check = [&failures](bool ok) {
                if (!ok)
                    ++failures;
            };
            check(PsUtility::stringToCategory(QStringLiteral("layertone")) == LayerTone);
            check(PsUtility::categoryInfo(Tone).user.count == 350);
            check(PsUtility::categoryList().size() == 28);
            check(PsUtility::stringToId(Patch, QStringLiteral("PATCH_ETC_ADDITIONAL_RESERVED_2")) == 604);
            check(PsUtility::stringToId(Spec, QStringLiteral("SPEC_TOUCH_CURVE")) == 64);
            check(PsUtility::findId(Tone, QStringLiteral("TONE_TONE_NAME")) == std::optional<unsigned int>(0u));
        }));
    }
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        QVERIFY(t->wait(kov::test::kEventWaitMs));
        delete t;
    }
    QCOMPARE(failures.load(), 0);
    // Filled once: the same record object for every caller.
    QVERIFY(&PsUtility::categoryInfo(Tone) == &PsUtility::categoryInfo(Tone));
}

QTEST_APPLESS_MAIN(TestPsFirstUse)
#include "tst_psfirstuse.moc"
