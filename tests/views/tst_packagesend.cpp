// The package send button against the keyboard emulator: selection, the
// bulk-session check, and what follows a failing send among several.

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/gui/PackageDataSendButton.h"
#include "tests/support/Waits.h"
#include "tests/views/ViewFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kov;
using namespace kov::test;
using namespace kov::dman;
using gui::PackageDataSendButton;
namespace PS = kov::dman::sysex::PS;

// Runs the send button against an emulated keyboard that is renewed before every test, since the
// tests change it by disabling the bulk session, queueing a fault or silencing an area. Results
// are judged by the button's signals, the fixture's recorded questions and errors, and the
// messages the emulator logged.
class tst_PackageSend : public ViewFixtureTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void deletedBeforeClick();
    void bulkDisabledAsksNothing();
    void secondOfFiveFails();
    void failedCheckOrQueueIsTold_data();
    void failedCheckOrQueueIsTold();

private:
    // A package of songs in the given areas; its path.
    QString songPackage(const QList<int> &areas);
    int sentToKeyboard(quint8 action) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PackageDataSendButton> m_button;
};

void tst_PackageSend::init()
{
    m_fixture->renewKeyboard();
    m_dir = std::make_unique<QTemporaryDir>();
    m_button = std::make_unique<PackageDataSendButton>();
    m_button->setCommunicator(m_fixture->communicator);
}

void tst_PackageSend::cleanup()
{
    // The button goes before the wait, so no further send can start from it while the fixture
    // settles.
    m_button.reset();
    QVERIFY(m_fixture->waitIdle());
}

// Saves one song file per area and packs them under "SONG"; the areas {1, 2} give song1.ZSQ and
// song2.ZSQ inside songs.ZPK. An empty string means that a song or the package could not be saved.
QString tst_PackageSend::songPackage(const QList<int> &areas)
{
    file::PackageFile package = file::PackageFile::createInitialData(
        data::KeyboardInfo::sm_nowKeyboard.load()->getCategoryNameAndAreaNumList(), "WQ-8D");
    for (int area : areas) {
        file::JdSongDataFile song;
        // The pattern depends on the area, so each song has its own 120-byte body.
        song.setBody(ViewFixture::pattern(120, area));
        song.setFileVersion(file::JdFile::currentDataVersion(song.mainCategory()));
        const QString path = m_dir->filePath(QStringLiteral("song%1.ZSQ").arg(area));
        if (song.saveToFile(path) != file::AbstractFile::Error::None)
            return QString();
        package.setLocalFileData("SONG", area, path);
    }
    const QString path = m_dir->filePath("songs.ZPK");
    return package.save(path) ? path : QString();
}

// Counts only what has been logged since the log was last cleared, so a test clears it before the
// action it wants to measure.
int tst_PackageSend::sentToKeyboard(quint8 action) const
{
    int count = 0;
    for (const auto &entry : m_fixture->emulator->log(KeyboardEmulator::Direction::ToKeyboard)) {
        if (entry.message.size() > sysex::ACTION_OFFSET && quint8(entry.message.at(sysex::ACTION_OFFSET)) == action)
            ++count;
    }
    return count;
}

void tst_PackageSend::selection_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << QStringList() << false;
    // The path need not exist: enabling depends on the number of selected files, and the file
    // itself is read later.
    QTest::newRow("one") << QStringList{"/tmp/a.ZPK"} << true;
    QTest::newRow("two") << QStringList{"/tmp/a.ZPK", "/tmp/b.ZPK"} << false;
}

void tst_PackageSend::selection()
{
    QFETCH(QStringList, selected);
    QFETCH(bool, enabled);
    m_button->fileSelected(selected);
    QCOMPARE(m_button->isEnabled(), enabled);
    QCOMPARE(m_button->selectedPackagePath(), enabled ? selected.first() : QString());
}

void tst_PackageSend::deletedBeforeClick()
{
    const QString path = songPackage({1});
    m_button->fileSelected({path});
    // Removed after the selection, so the button is still enabled and the click goes through;
    // click() does nothing on a disabled button.
    QVERIFY(QFile::remove(path));
    m_button->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->errors(), QStringList{"File Read Error"}, kov::test::kEventWaitMs);
    // The read error comes before the confirmation, so the user is not asked about a package that
    // cannot be opened.
    QVERIFY(m_fixture->questions().isEmpty());
}

void tst_PackageSend::bulkDisabledAsksNothing()
{
    m_fixture->channel->setBulkSessionEnable(0);
    QSignalSpy registered(m_button.get(), &PackageDataSendButton::newCommandRegistered);
    // Calls beginSend() directly, so no selection is needed to reach the bulk-session check.
    m_button->beginSend(songPackage({1, 2}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->errors(), QStringList{"Bulk Dump is Disabled"}, kov::test::kEventWaitMs);
    QVERIFY(m_fixture->questions().isEmpty());
    QCOMPARE(registered.count(), 0);
}

void tst_PackageSend::secondOfFiveFails()
{
    const QString path = songPackage({0, 2, 4, 6, 8});
    m_fixture->emulator->clearLog();
    // The keyboard refuses the second session.
    m_fixture->bulk->queueFault(sysex::SBS, 2, EmulatorBulk::Fault::Rjc);
    QSignalSpy registered(m_button.get(), &PackageDataSendButton::newCommandRegistered);
    QSignalSpy finished(m_button.get(), &PackageDataSendButton::commandFinished);
    QSignalSpy canceled(m_button.get(), &PackageDataSendButton::cancelRequested);
    m_button->beginSend(path);
    QCOMPARE(m_fixture->questions(), QStringList{"Send Package \"songs.ZPK\",\nSure?"});
    // The question has been answered and all five sends are registered by the time beginSend()
    // returns; only their completion is awaited.
    QCOMPARE(registered.count(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 5, kEventWaitMs);
    QVERIFY(m_fixture->waitIdle());

    // However many of the five sends fail, the user gets one message and one cancel request is
    // made.
    QCOMPARE(m_fixture->errors().size(), 1);
    QCOMPARE(canceled.count(), 1);
    int failed = 0;
    // The first signal argument carries the result; each comparison adds 0 or 1 to the count.
    for (const QList<QVariant> &result : finished)
        failed += result.first().value<comm::BulkSendCommandResult>().errorCode != comm::CommandErrorCode::NoError;
    // At least one rather than exactly one, because the sends queued behind the refused one may
    // end with an error as well.
    QVERIFY(failed >= 1);
    // After the failure nothing ends the keyboard's session any more.
    QCOMPARE(sentToKeyboard(sysex::EBS), 0);
}

void tst_PackageSend::failedCheckOrQueueIsTold_data()
{
    QTest::addColumn<bool>("sizeAnswered");
    QTest::addColumn<bool>("queueable");
    // The keyboard answers the bulk-session check, the user confirms, then
    // the keyboard does not answer the size check.
    QTest::newRow("size check unanswered") << false << true;
    // The check passes, the first send cannot be queued (here: its cancel
    // connection cannot be made).
    QTest::newRow("send not queued") << true << false;
}

void tst_PackageSend::failedCheckOrQueueIsTold()
{
    QFETCH(bool, sizeAnswered);
    QFETCH(bool, queueable);
    const QString path = songPackage({1, 2});
    if (!sizeAnswered) {
        EmulatorSystemChannel::SetInfo silent;
        silent.sizeAnswers = false;
        // Silences only area 0 of this set; the bulk-session check is still answered, so the
        // question appears first.
        m_fixture->channel->setSet(PS::PhraseDir, PS::User, 0, silent);
    }
    // A leading 2 is what Qt's SIGNAL() macro puts before a signature. The string is therefore
    // well formed, but the button has no such signal and the connection fails.
    if (!queueable)
        m_button->setCanceler(m_button.get(), "2noSuchSignal()");
    QSignalSpy registered(m_button.get(), &PackageDataSendButton::newCommandRegistered);
    m_button->beginSend(path);
    QCOMPARE(m_fixture->questions(), QStringList{"Send Package \"songs.ZPK\",\nSure?"});
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->errors(), QStringList{"Communication Error"}, kov::test::kEventWaitMs);
    // Both cases stop before a command is registered, so the error message is the only sign that
    // the send ended.
    QCOMPARE(registered.count(), 0);
}

QTEST_MAIN(tst_PackageSend)
#include "tst_packagesend.moc"
