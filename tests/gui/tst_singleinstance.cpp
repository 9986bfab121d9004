// Two copies of the program for one user: the second shows "Already Running"
// and ends with -1 while the first runs on; a copy that was killed does not
// keep the next one from starting.

#include "dm/source/util/MultipleRunDetector.h"
#include "tests/support/Waits.h"

#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using kov::dman::etc::MultipleRunDetector;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondCopyIsRefused();

private:
    QProcessEnvironment environment() const;
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
};

QProcessEnvironment TestSingleInstance::environment() const
{
    // Both copies share one user's runtime folder, and neither touches the
    // real user's settings or data.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", m_runtime.path());
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

void TestSingleInstance::secondCopyIsRefused()
{
    QVERIFY(m_runtime.isValid() && m_home.isValid());
    QProcess first;
    first.setProcessEnvironment(environment());
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(KOV_INSTANCE_HELPER), {});
    QVERIFY(first.waitForStarted());

    // The first copy holds the lock once it has passed the check.
    const QString lockPath = m_runtime.filePath("DataEditorWQ8D.lock");
    const auto heldByFirst = [&] {
        QLockFile probe(lockPath);
        qint64 pid = 0;
        QString host, application;
        return probe.getLockInfo(&pid, &host, &application) && pid == first.processId();
    };
    QTRY_VERIFY_WITH_TIMEOUT(heldByFirst(), kov::test::kEventWaitMs);

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(QStringLiteral(KOV_INSTANCE_HELPER), {});
    QVERIFY(second.waitForFinished(kov::test::kEventWaitMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 255); // -1 as the process's exit status
    QVERIFY2(second.readAllStandardOutput().contains("Already Running"), "no \"Already Running\" box");

    // The first copy runs on, untouched.
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(heldByFirst());

    // Killed, it leaves its lock file behind; the next copy takes it over.
    first.kill();
    QVERIFY(first.waitForFinished(kov::test::kEventWaitMs));
    QVERIFY(QFile::exists(lockPath));
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    QCOMPARE(MultipleRunDetector::lockFilePath(), lockPath);
    QVERIFY(!MultipleRunDetector::multipleRun());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
