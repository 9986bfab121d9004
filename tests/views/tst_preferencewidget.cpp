// The preference page: port choices stored and searched once after a burst
// of changes, nothing stored on entry, the interval label, and the
// calibration against a keyboard emulator that loses messages sent too fast,
// and the revision the build wrote.

#include "dm/source/gui/PreferenceWidget.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/ps/PsIds.h"
#include "tests/views/ViewFixture.h"
#include "ui_PreferenceWidget.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace kov;
using namespace kov::test;
using namespace kov::dman;
using gui::PreferenceWidget;
namespace PS = kov::dman::sysex::PS;

// Tests the preference page against an emulated keyboard shared through m_fixture. init puts the
// settings and the device handler into the same known state and builds a new page; a test then
// adds ports or settings, calls reload to bring them into the form, and works the form's controls.
// The output interval lives in two places, the stored settings and the device handler, so the
// calibration tests set and check both. The search delay is a timer inside the page, which the
// tests look up by its object name.
class tst_PreferenceWidget : public ViewFixtureTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void quickChangesSearchOnce();
    void sameNameStoresNothingButSearches();
    void enteringStoresNothing();
    void autoSearchDisablesPorts();
    void intervalLabel_data();
    void intervalLabel();
    void calibrationFindsTheLosslessInterval();
    void calibrationOutOfTimeRestoresTheInterval();
    void revisionFromTheBuild();

private:
    // Found by object name, so the page's timer has to keep the name searchTimer; findChild gives
    // null otherwise.
    QTimer *searchTimer() const { return m_page->findChild<QTimer *>(QStringLiteral("searchTimer")); }
    etc::Settings *settings() const { return etc::Settings::get(); }
    // Drops writes to one element of the test buffer while the computer
    // sends faster than every 4 ms.
    void makeLossy();

    std::unique_ptr<PreferenceWidget> m_page;
    // Ports a case added; removed again after it, so that the next case
    // opens the keyboard and nothing else.
    QList<platform::MidiEndpoint> m_decoySources;
    QList<platform::MidiEndpoint> m_decoyDestinations;
};

void tst_PreferenceWidget::init()
{
    m_fixture->renewKeyboard();
    settings()->m_autoSearch = false;
    settings()->m_in = ViewFixture::kMorve;
    settings()->m_out = ViewFixture::kMorve;
    settings()->m_outWaitTime = 0;
    // Written to disk at once, so that a later write to the file can be recognised by its
    // modification time.
    settings()->save();
    // The handler keeps its own copy of the interval, which may still be the one a calibration
    // left behind.
    m_fixture->communicator->deviceHandler()->setOutWaitTime(0);
    m_page = std::make_unique<PreferenceWidget>();
    m_page->setCommunicator(m_fixture->communicator);
}

// The page is destroyed before the added ports are removed, so it cannot react to their
// disappearance. The wait at the end keeps unfinished communication out of the next case.
void tst_PreferenceWidget::cleanup()
{
    m_page.reset();
    for (const platform::MidiEndpoint &source : std::as_const(m_decoySources))
        m_fixture->backend->removeSource(source.id);
    for (const platform::MidiEndpoint &destination : std::as_const(m_decoyDestinations))
        m_fixture->backend->removeDestination(destination.id);
    m_decoySources.clear();
    m_decoyDestinations.clear();
    QVERIFY(m_fixture->waitIdle());
}

void tst_PreferenceWidget::quickChangesSearchOnce()
{
    m_decoySources.append(m_fixture->emulator->addDecoySource(QStringLiteral("Other In")));
    m_decoyDestinations.append(m_fixture->emulator->addDecoyDestination(QStringLiteral("Other Out")));
    // The ports are added first, because this call is what brings them into the two lists.
    m_page->reload();
    QSignalSpy search(m_page.get(), &PreferenceWidget::midiDeviceConnectionRequired);
    Ui::PreferenceWidget *form = m_page->form();
    form->midiInDevice->setCurrentIndex(form->midiInDevice->findText("Other In"));
    form->midiOutDevice->setCurrentIndex(form->midiOutDevice->findText("Other Out"));
    // The third change puts the input back where it started. Each change is stored at once, so the
    // settings hold the last choice of each list, while the search waits for the burst to end.
    form->midiInDevice->setCurrentIndex(form->midiInDevice->findText(ViewFixture::kMorve));
    QCOMPARE(settings()->m_out, QStringLiteral("Other Out"));
    QCOMPARE(settings()->m_in, ViewFixture::kMorve);
    QTRY_COMPARE_WITH_TIMEOUT(search.count(), 1, kEventWaitMs);
    // The wait above ends as soon as one search was counted; the stopped timer shows that no
    // second one is pending.
    QVERIFY(!searchTimer()->isActive());
    QCOMPARE(form->midiDeviceStateLabel->text(), QStringLiteral("Connecting..."));
    QVERIFY(!form->calibrateMidiOutIntervalButton->isEnabled());
}

void tst_PreferenceWidget::sameNameStoresNothingButSearches()
{
    // A second port of the keyboard's name.
    m_decoySources.append(m_fixture->emulator->addDecoySource(ViewFixture::kMorve));
    m_page->reload();
    Ui::PreferenceWidget *form = m_page->form();
    // Equal names are not merged: both ports stay in the list and can be told apart by index only.
    QCOMPARE(form->midiInDevice->count(), 2);
    QVERIFY(!searchTimer()->isActive());
    const QString file = settings()->fileName();
    const QDateTime written = QFileInfo(file).lastModified();
    // 1 minus the index switches between the two entries, 0 to 1 or 1 to 0, whichever the reload
    // had selected.
    form->midiInDevice->setCurrentIndex(1 - form->midiInDevice->currentIndex());
    // The name is the same but the port is another one, so a new search is needed although there
    // is nothing to store.
    QVERIFY(searchTimer()->isActive());
    QCOMPARE(settings()->m_in, ViewFixture::kMorve);
    QCOMPARE(QFileInfo(file).lastModified(), written);
    // An empty selection stores nothing either.
    form->midiInDevice->setCurrentIndex(-1);
    QCOMPARE(settings()->m_in, ViewFixture::kMorve);
}

void tst_PreferenceWidget::enteringStoresNothing()
{
    // No port has this name, so the list cannot select it. The danger is that the missing
    // selection gets written back over the stored name.
    settings()->m_in = QStringLiteral("Unplugged In");
    QSignalSpy search(m_page.get(), &PreferenceWidget::midiDeviceConnectionRequired);
    m_page->reload();
    // The second reload starts from lists that are already filled, and refilling them must not
    // count as a choice of the user either.
    m_page->reload();
    QVERIFY(!searchTimer()->isActive());
    QCOMPARE(settings()->m_in, QStringLiteral("Unplugged In"));
    QCOMPARE(m_page->form()->midiInDevice->currentIndex(), -1);
    QCOMPARE(search.count(), 0);
}

void tst_PreferenceWidget::autoSearchDisablesPorts()
{
    m_page->reload();
    Ui::PreferenceWidget *form = m_page->form();
    QVERIFY(form->midiInDevice->isEnabled());
    form->midiDeviceAutoSearch->setChecked(true);
    QVERIFY(settings()->m_autoSearch);
    // With automatic search on, the ports are no longer chosen by hand, so both lists are locked
    // and a search is started.
    QVERIFY(!form->midiInDevice->isEnabled());
    QVERIFY(!form->midiOutDevice->isEnabled());
    QVERIFY(searchTimer()->isActive());
}

void tst_PreferenceWidget::intervalLabel_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // Zero is shown in words and not as 0 msec.
    QTest::newRow("no wait") << 0 << "Interval : No Wait";
    QTest::newRow("4 ms") << 4 << "Interval : 4 msec";
}

void tst_PreferenceWidget::intervalLabel()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    settings()->m_outWaitTime = quint32(stored);
    m_page->reload();
    QCOMPARE(m_page->form()->midiOutInterval->text(), shown);
}

// Replaces the emulator's handling of parameter writes. A write to element 5 of the test buffer is
// swallowed, neither stored nor answered, while the interval is below 4; other writes are stored
// as usual. The interval is read anew for each message, so the losses stop as soon as the
// calibration reaches 4: at 3 the write is lost, at 4 it arrives.
void tst_PreferenceWidget::makeLossy()
{
    KeyboardEmulator *emulator = m_fixture->emulator.get();
    midi::DeviceHandler *handler = m_fixture->communicator->deviceHandler();
    emulator->setActionHandler(KeyboardEmulator::kActionIps, [emulator, handler](int, const QByteArray &message) {
        const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(message);
        if (head.key.category == PS::System && head.key.id == int(PS::Id::System::SYSTEM_IPS_TEST_BUFFER) && head.key.element == 5
            && handler->outWaitTime() < 4)
            return QList<QByteArray>();
        return applyIpsToStore(*emulator, message);
    });
}

void tst_PreferenceWidget::calibrationFindsTheLosslessInterval()
{
    makeLossy();
    // Reports a connection as established; the calibration button needs that before it can be
    // clicked.
    m_page->onSuccessMidiDeviceConnection();
    QVERIFY(m_page->form()->calibrateMidiOutIntervalButton->isEnabled());
    QList<int> waits;
    // Records the requested delay and continues from the event loop at once, so the test does not
    // spend the real seconds. The continuation is not called directly, which would run it inside
    // the caller.
    m_page->setCalibrationDelay([&waits](int ms, std::function<void()> then) {
        waits.append(ms);
        QTimer::singleShot(0, then);
    });
    // The clock stands still, so the time limit cannot end this calibration.
    qint64 now = 0;
    m_page->setCalibrationClock([&now] { return now; });
    m_fixture->questionAnswer = [](const QMessageBox &) { return int(QMessageBox::Yes); };

    QTest::mouseClick(m_page->form()->calibrateMidiOutIntervalButton, Qt::LeftButton);
    QCOMPARE(m_fixture->questions(), QStringList{"Calibrate MIDI OUT Interval,\nSure?"});
    // The question was answered during the click, and the calibration goes on in the event loop
    // afterwards.
    QVERIFY(m_page->isCalibrating());
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isCalibrating(), kEventWaitMs);
    QCOMPARE(settings()->m_outWaitTime, quint32(4));
    QCOMPARE(m_page->form()->midiOutInterval->text(), QStringLiteral("Interval : 4 msec"));
    // The requested delays in order; together they would be 10.5 seconds of real waiting.
    QCOMPARE(waits, (QList<int>{5000, 5500}));
    QCOMPARE(m_fixture->communicator->deviceHandler()->outWaitTime(), 4);
}

void tst_PreferenceWidget::calibrationOutOfTimeRestoresTheInterval()
{
    // 8 is neither the starting 0 nor the 4 that a completed calibration finds, so the checks
    // below can only pass if the old value came back.
    settings()->m_outWaitTime = 8;
    m_fixture->communicator->deviceHandler()->setOutWaitTime(8);
    makeLossy();
    m_page->onSuccessMidiDeviceConnection();
    // The clock passes the limit during the first candidate's reads.
    int reads = 0;
    // The first three reads return 0 and the fourth is one millisecond past the limit, which lets
    // the calibration begin and then run out of time.
    m_page->setCalibrationClock([&reads] { return ++reads > 3 ? PreferenceWidget::CALIBRATION_TIME_LIMIT_MS + 1 : 0; });
    m_page->setCalibrationDelay([](int, std::function<void()> then) { QTimer::singleShot(0, then); });
    m_fixture->questionAnswer = [](const QMessageBox &) { return int(QMessageBox::Yes); };
    QTest::mouseClick(m_page->form()->calibrateMidiOutIntervalButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isCalibrating(), kEventWaitMs);
    QVERIFY(m_page->form()->midiOutInterval->text().contains("Calibration Failed"));
    QCOMPARE(settings()->m_outWaitTime, quint32(8));
    // The handler was changed while candidates were tried, so restoring the settings alone would
    // leave the keyboard at the wrong interval.
    QCOMPARE(m_fixture->communicator->deviceHandler()->outWaitTime(), 8);
}

void tst_PreferenceWidget::revisionFromTheBuild()
{
    QFile resource(QStringLiteral(":/revision.txt"));
    QVERIFY(resource.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString revision = QString::fromUtf8(resource.readAll()).trimmed();
    // Accepts a short hash of at least four lower-case hex digits or the word unknown; the text is
    // added to the message when neither fits.
    QVERIFY2(QRegularExpression(QStringLiteral("^([0-9a-f]{4,}|unknown)$")).match(revision).hasMatch(),
             qPrintable(revision));
    QCOMPARE(m_page->form()->revisionLabel->text(), QStringLiteral("Revision : ") + revision);

    // The commit the sources were built from, as git tells it now.
    QProcess git;
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), QStringLiteral(KOV_SOURCE_DIR), QStringLiteral("rev-parse"),
                                      QStringLiteral("--short"), QStringLiteral("HEAD")});
    // If git cannot be started or does not finish in time, the first condition is false and the
    // others are not evaluated. Any failure counts as no answer, for which the build must have
    // written unknown.
    const bool answered =
        git.waitForFinished(kEventWaitMs) && git.exitStatus() == QProcess::NormalExit && git.exitCode() == 0;
    // HEAD is asked for now, while the resource dates from the build, so the two agree only when
    // the build is up to date with the current commit.
    QCOMPARE(revision, answered ? QString::fromUtf8(git.readAllStandardOutput()).trimmed() : QStringLiteral("unknown"));
}

QTEST_MAIN(tst_PreferenceWidget)
#include "tst_preferencewidget.moc"
