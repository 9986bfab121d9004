// The main window against the keyboard emulator on the loopback MIDI system:
// the first connection, plug and unplug handling with its retries and the
// keyboard list and parameter editor that follow it, the reload re-check, and
// plugging and unplugging while a transfer runs.

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/KeyboardTreeView.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "tests/comm/TestCommands.h"
#include "tests/gui/MainWindowTestBase.h"
#include "tests/support/MainWindowHost.h"
#include "tests/support/Waits.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using kov::dman::comm::AbstractCommand;
using kov::dman::comm::CommandQueue;
using kov::dman::data::DataCategory;
using kov::dman::data::KeyboardInfo;
using kov::dman::gui::CommandProgressIndicator;
using kov::dman::gui::KeyboardTreeView;
using kov::dman::etc::Settings;
using kov::dman::gui::MainWindow;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::test::KeyboardEmulator;
using kov::test::MainWindowHost;

namespace PS = kov::dman::sysex::PS;
using kov::test::MainWindowTestBase;

namespace {

// A bound that only a fault reaches.
using kov::test::kEventWaitMs;
const QString kTitle = QStringLiteral("MORVE Data Editor for WQ-8D");
const QString kDisconnectedTitle = QStringLiteral("MORVE Data Editor for WQ-8D <Disconnected>");

// The model-name requests the keyboard received: IPR of System parameter 0.
int modelNameRequests(KeyboardEmulator &emulator)
{
    int count = 0;
    for (const KeyboardEmulator::LogEntry &e : emulator.log(KeyboardEmulator::Direction::ToKeyboard)) {
        if (e.message.size() < 24 || quint8(e.message.at(5)) != KeyboardEmulator::kActionIpr)
            continue;
        const KeyboardEmulator::ParameterHead head = KeyboardEmulator::parseParameterHead(e.message);
        if (head.key.id == int(kov::dman::sysex::PS::Id::System::SYSTEM_MODEL_NAME))
            ++count;
    }
    return count;
}

QList<QWidget *> keyboardSideWidgets(MainWindow *w)
{
    Ui_MainWindow &f = w->ui();
    return {f.widgetTransferKeyboard, f.widgetBackupKeyboard, f.widgetBackupSendReceive,
            f.widgetPackageTransferKeyboard, f.widgetPackageTransferSend};
}

void verifyDisconnected(MainWindow *w)
{
    QVERIFY(!w->isDeviceConnected());
    QCOMPARE(w->windowTitle(), kDisconnectedTitle);
    for (QLabel *label : {w->ui().labelKeyboardName, w->ui().labelBackupKeyboardName, w->ui().labelPackageKeyboardName})
        QCOMPARE(label->text(), QStringLiteral("<Disconnected>"));
    for (QWidget *widget : keyboardSideWidgets(w))
        QVERIFY(!widget->isEnabled());
}

// Queues a marker behind the model-name questions and waits until its end
// reaches this thread: by then every question queued before it has been
// answered and its answer handed to this thread's event loop, ahead of the
// marker's.
bool markerReturns(MainWindowHost &host)
{
    auto marker = QSharedPointer<kov::test::ScriptedCommand>::create(QStringLiteral("marker"),
                                                                     std::make_shared<kov::test::RunLog>());
    bool returned = false;
    QObject context;
    QObject::connect(marker.data(), qOverload<QVariant>(&AbstractCommand::finished), &context,
                     [&returned] { returned = true; }, Qt::QueuedConnection);
    if (!host.communicator()->registerCommand(marker, CommandQueue::ModelName))
        return false;
    return QTest::qWaitFor([&returned] { return returned; }, kov::test::kEventWaitMs);
}

} // namespace

class TestMainWindow : public MainWindowTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareProcess(); }
    void init()
    {
        // One host at a time: a case with a window of its own starts
        // without the shared one.
        if (!sharesConnectedWindow(QTest::currentTestFunction()))
            m_connected.reset();
        resetCase();
    }
    void cleanupTestCase() { m_connected.reset(); }

    // Each with a window of its own: what a window finds when it starts, and
    // windows that start without a keyboard or with other time-outs.
    void startWithoutKeyboard();
    void startWithKeyboard_data();
    void startWithKeyboard();
    void plugInWithoutKeyboardRetriesBounded();
    void plugInFindsTheKeyboard();
    void reloadButtonWhileDisconnectedConnects();
    void plugInDuringTransferIsDeferred();

    // One window that started with the keyboard, connected again before each.
    void pluggingInWhileConnectedOnlyResetsRetries();
    void unplugRechecks_data();
    void unplugRechecks();
    void reloadButtonRechecksWithoutReopening_data();
    void reloadButtonRechecksWithoutReopening();
    void unplugDuringTransferIsDeferred();

private:
    static bool sharesConnectedWindow(const char *function)
    {
        for (const char *name : {"pluggingInWhileConnectedOnlyResetsRetries", "unplugRechecks",
                                 "reloadButtonRechecksWithoutReopening", "unplugDuringTransferIsDeferred"}) {
            if (qstrcmp(function, name) == 0)
                return true;
        }
        return false;
    }
    // The window that started with the keyboard: built by the first case
    // that needs it (a window with the editor's pages is the slow part of a
    // case), and for the next ones brought back to how it started: the
    // keyboard plugged in and answering as itself, the window connected,
    // hidden and at rest, nothing left in the keyboard's log. Null when it
    // could not be brought back.
    MainWindowHost *connectedHost()
    {
        if (!m_connected) {
            m_connected = std::make_unique<MainWindowHost>();
            m_connected->window();
            return m_connected.get();
        }
        MainWindowHost &host = *m_connected;
        MainWindow *w = host.window();
        w->hide();
        CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
        indicator->hide();
        indicator->resetCommandCount();
        host.emulator().setModelName(QStringLiteral("WQ-8D"));
        host.emulator().setFirmwareRevision(35520);
        if (!w->isDeviceConnected()) {
            // A keyboard plugged in again: the window's own attempt finds it.
            host.emulator().unplug(host.port());
            host.emulator().plugIn(host.port());
            if (!QTest::qWaitFor([w] { return w->isDeviceConnected(); }, kEventWaitMs))
                return nullptr;
        }
        if (!QTest::qWaitFor([w] { return !w->reconnectTimerForTest().isActive(); }, kEventWaitMs)
            || !markerReturns(host))
            return nullptr;
        host.emulator().clearLog();
        m_messages.clear();
        return &host;
    }

    std::unique_ptr<MainWindowHost> m_connected;
};

void TestMainWindow::startWithoutKeyboard()
{
    MainWindowHost::Options options;
    options.keyboard = false;
    MainWindowHost host(options);
    MainWindow *w = host.window();
    verifyDisconnected(w);
    QVERIFY(!host.communicator()->isDeviceOpen());
    // Nothing stored: the current model is the first known one.
    QCOMPARE(KeyboardInfo::sm_nowKeyboard, KeyboardInfo::keyboardInfoList().constFirst());
    QVERIFY(Settings::get()->m_lastConnectedModel.isEmpty());
    QVERIFY(m_messages.isEmpty());
    // The editors' settings run without files.
    QCOMPARE(w->ui().stackedWidget->currentWidget(), w->ui().pageParameterEditor);
}

void TestMainWindow::startWithKeyboard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("revision");
    QTest::addColumn<QString>("expected"); // the model entry, empty: refused
    QTest::newRow("first revision range") << "WQ-8D" << 100u << "586";
    QTest::newRow("middle range") << "WQ-8D" << 35518u << "586v0100";
    QTest::newRow("newest range") << "WQ-8D" << 35520u << "586v0110";
    QTest::newRow("blanks around the name") << "  WQ-8D " << 35520u << "586v0110";
    QTest::newRow("unknown model") << "WQ-9X" << 35520u << "";
    QTest::newRow("revision in no range") << "WQ-8D" << 0u << "";
}

void TestMainWindow::startWithKeyboard()
{
    QFETCH(QString, name);
    QFETCH(uint, revision);
    QFETCH(QString, expected);
    MainWindowHost host;
    host.emulator().setModelName(name);
    host.emulator().setFirmwareRevision(revision);
    MainWindow *w = host.window();
    if (expected.isEmpty()) {
        verifyDisconnected(w);
        QVERIFY(Settings::get()->m_lastConnectedModel.isEmpty());
        return;
    }
    QVERIFY(w->isDeviceConnected());
    QCOMPARE(w->windowTitle(), kTitle);
    const QHash<QString, KeyboardInfo *> models{{"586", kov::dman::data::rk586Info()},
                                                {"586v0100", kov::dman::data::rk586v0100Info()},
                                                {"586v0110", kov::dman::data::rk586v0110Info()}};
    QCOMPARE(KeyboardInfo::sm_nowKeyboard, models.value(expected));
    for (QLabel *label : {w->ui().labelKeyboardName, w->ui().labelBackupKeyboardName, w->ui().labelPackageKeyboardName})
        QCOMPARE(label->text(), name.trimmed());
    for (QWidget *widget : keyboardSideWidgets(w))
        QVERIFY(widget->isEnabled());

    // Stored, and what a new run reads from the file.
    Settings *settings = Settings::get();
    QCOMPARE(settings->m_lastConnectedModel, name.trimmed());
    QCOMPARE(settings->m_lastConnectedRevision, revision);
    QCOMPARE(settings->m_in, QStringLiteral("MORVE USB-MIDI"));
    QCOMPARE(settings->m_out, QStringLiteral("MORVE USB-MIDI"));
    Settings reread;
    QCOMPARE(reread.m_lastConnectedModel, name.trimmed());
    QCOMPARE(reread.m_lastConnectedRevision, revision);
}

void TestMainWindow::pluggingInWhileConnectedOnlyResetsRetries()
{
    MainWindowHost *shared = connectedHost();
    QVERIFY(shared);
    MainWindowHost &host = *shared;
    MainWindow *w = host.window();
    QVERIFY(w->isDeviceConnected());
    host.emulator().addDecoyDestination(QStringLiteral("Other Synth"));
    QCOMPARE(w->reconnectRetries(), 0);
    QVERIFY(!w->reconnectTimerForTest().isActive());
    QVERIFY(w->isDeviceConnected());
}

void TestMainWindow::plugInWithoutKeyboardRetriesBounded()
{
    // A "MORVE USB-MIDI" pair that never answers: every search probes it
    // once, so the probes count the attempts.
    MainWindowHost::Options options;
    options.keyboard = false;
    options.probeTimeoutMs = 100;
    MainWindowHost host(options);
    MainWindow *w = host.window();
    verifyDisconnected(w);
    QSignalSpy failed(w, &MainWindow::midiDeviceConnectionFailed);
    host.emulator().clearLog();

    host.emulator().addPort(QStringLiteral("MORVE USB-MIDI"), QStringLiteral("MORVE USB-MIDI"), false);
    QVERIFY(w->reconnectTimerForTest().isActive());
    QCOMPARE(w->reconnectTimerForTest().interval(), 20);

    // One attempt after the plug-in, then four retries; then the timer rests.
    QTRY_COMPARE_WITH_TIMEOUT(w->reconnectRetries(), 4, kov::test::kEventWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w->reconnectTimerForTest().isActive() && modelNameRequests(host.emulator()) == 5, kov::test::kEventWaitMs);
    // The fifth failure is reported at once and again by its query.
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 6, kov::test::kEventWaitMs);
    // No sixth attempt: with the timer at rest, only a question still queued
    // or an answer still on its way could start one, and both come before a
    // marker queued now.
    QVERIFY(markerReturns(host));
    QVERIFY(!w->reconnectTimerForTest().isActive());
    QCOMPARE(modelNameRequests(host.emulator()), 5);
    QCOMPARE(failed.count(), 6);
    verifyDisconnected(w);

    // The next plug-in starts afresh.
    host.emulator().addDecoyDestination(QStringLiteral("Other Synth"));
    QCOMPARE(w->reconnectRetries(), 0);
    QVERIFY(w->reconnectTimerForTest().isActive());
}

// A keyboard that comes after the start: the transfer page's keyboard list
// reads its areas without a press on Reload, and the parameter editor hears
// of the connection.
void TestMainWindow::plugInFindsTheKeyboard()
{
    MainWindowHost::Options options;
    options.keyboard = false;
    MainWindowHost host(options);
    host.bulk().setStoredSet(PS::PhraseDir, PS::User, 0, QByteArray(64, '\x01'), QStringLiteral("Intro"));
    host.channel().setAreaSize(PS::PhraseDir, 44u * 1000u + 100000u, 90000u);
    MainWindow *w = host.window();
    verifyDisconnected(w);
    Ui_MainWindow &f = w->ui();
    f.toolButtonTransfer->click();
    const DataCategory *phrase = kov::dman::data::phraseDataCategory();
    const int index = f.comboBoxNormal->findText(phrase->name());
    QVERIFY(index >= 0);
    f.comboBoxNormal->setCurrentIndex(index);
    w->show();
    // Without a keyboard the list holds one blank row.
    QCOMPARE(f.keyboardTreeView->model()->rowCount(), 1);

    QSignalSpy succeeded(w, &MainWindow::midiDeviceConnectionSucceeded);
    QSignalSpy editorHeard(f.pageParameterEditor, &ParameterEditorRootWidget::midiDeviceConnectionSucceeded);
    host.emulator().addPort();
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kov::test::kEventWaitMs);
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(editorHeard.count(), 1);
    QCOMPARE(w->windowTitle(), kTitle);
    QCOMPARE(Settings::get()->m_lastConnectedModel, QStringLiteral("WQ-8D"));

    QCOMPARE(f.keyboardTreeView->model()->rowCount(), KeyboardInfo::sm_nowKeyboard.load()->getAreaCount(phrase));
    QTRY_COMPARE_WITH_TIMEOUT(f.keyboardTreeView->rowName(0).trimmed(), QStringLiteral("Intro"), kEventWaitMs);
}

void TestMainWindow::unplugRechecks_data()
{
    QTest::addColumn<bool>("keyboardStays");
    QTest::newRow("another source vanished") << true;
    QTest::newRow("the keyboard vanished") << false;
}

void TestMainWindow::unplugRechecks()
{
    QFETCH(bool, keyboardStays);
    MainWindowHost *shared = connectedHost();
    QVERIFY(shared);
    MainWindowHost &host = *shared;
    MainWindow *w = host.window();
    QVERIFY(w->isDeviceConnected());
    // The keyboard list shows a row per area of the connected keyboard.
    const int areaRows = w->ui().keyboardTreeView->model()->rowCount();
    QVERIFY(areaRows > 1);
    const kov::platform::MidiEndpoint decoy = host.emulator().addDecoySource(QStringLiteral("Other Synth"));
    if (keyboardStays)
        host.backend().removeSource(decoy.id);
    else
        host.emulator().unplug(host.port());
    KeyboardTreeView *list = w->ui().keyboardTreeView;
    if (keyboardStays) {
        QVERIFY(w->isDeviceConnected());
        QCOMPARE(w->windowTitle(), kTitle);
        QCOMPARE(list->model()->rowCount(), areaRows);
    } else {
        verifyDisconnected(w);
        // The gone keyboard's rows go with it: one blank row is left.
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->rowName(0), QString());
    }
}

void TestMainWindow::reloadButtonRechecksWithoutReopening_data()
{
    QTest::addColumn<QString>("nameAfterStart");
    QTest::addColumn<bool>("staysConnected");
    QTest::newRow("same keyboard") << "WQ-8D" << true;
    QTest::newRow("another model answers") << "WQ-9X" << false;
}

void TestMainWindow::reloadButtonRechecksWithoutReopening()
{
    QFETCH(QString, nameAfterStart);
    QFETCH(bool, staysConnected);
    MainWindowHost *shared = connectedHost();
    QVERIFY(shared);
    MainWindowHost &host = *shared;
    MainWindow *w = host.window();
    QVERIFY(w->isDeviceConnected());
    const kov::dman::midi::InDevice *input = host.communicator()->deviceHandler()->inDevice();
    host.emulator().setModelName(nameAfterStart);
    host.emulator().clearLog();

    w->ui().transferReloadButton->click();
    // One model-name question on the open ports, no search.
    QCOMPARE(modelNameRequests(host.emulator()), 1);
    if (staysConnected) {
        QVERIFY(w->isDeviceConnected());
        QCOMPARE(host.communicator()->deviceHandler()->inDevice(), input);
    } else {
        verifyDisconnected(w);
    }
}

void TestMainWindow::reloadButtonWhileDisconnectedConnects()
{
    MainWindowHost::Options options;
    options.keyboard = false;
    MainWindowHost host(options);
    MainWindow *w = host.window();
    verifyDisconnected(w);
    // A keyboard whose plug notice was missed: the reload button finds it.
    // The start-up's model-name question, canceled by this attempt's reopen,
    // still answers (empty) after the ports are open again: that late answer
    // must not close them.
    QSignalSpy succeeded(w, &MainWindow::midiDeviceConnectionSucceeded);
    w->reconnectTimerForTest().stop();
    {
        const QSignalBlocker blocker(kov::dman::midi::MidiClient::client());
        host.emulator().addPort();
    }
    w->ui().packageTransferReloadButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kov::test::kEventWaitMs);
    QCOMPARE(succeeded.count(), 1);
}

void TestMainWindow::unplugDuringTransferIsDeferred()
{
    MainWindowHost *shared = connectedHost();
    QVERIFY(shared);
    MainWindowHost &host = *shared;
    MainWindow *w = host.window();
    w->show();
    QVERIFY(w->isDeviceConnected());
    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
    startCommand(indicator);
    host.emulator().clearLog();

    // Nothing happens while the commands run: no question to the keyboard.
    host.emulator().unplug(host.port());
    QCOMPARE(modelNameRequests(host.emulator()), 0);
    QVERIFY(w->isDeviceConnected());
    // A second notice adds no second attempt.
    host.emulator().plugIn(host.port());
    host.emulator().unplug(host.port());
    QVERIFY(w->isDeviceConnected());

    // The strip hides after the last command: one full attempt finds no
    // keyboard.
    QSignalSpy failed(w, &MainWindow::midiDeviceConnectionFailed);
    indicator->incrementCommandCountCurrent();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kov::test::kEventWaitMs);
    verifyDisconnected(w);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, kov::test::kEventWaitMs); // the search's failure and its query's
    // A second attempt's question would be answered before a marker queued
    // now.
    QVERIFY(markerReturns(host));
    QCOMPARE(failed.count(), 2);
    QVERIFY(!w->reconnectTimerForTest().isActive());
}

void TestMainWindow::plugInDuringTransferIsDeferred()
{
    MainWindowHost::Options options;
    options.keyboard = false;
    MainWindowHost host(options);
    MainWindow *w = host.window();
    w->show();
    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
    startCommand(indicator);
    host.emulator().addPort();
    // The timer's attempt waits for the strip.
    QTRY_VERIFY_WITH_TIMEOUT(!w->reconnectTimerForTest().isActive(), kov::test::kEventWaitMs);
    QVERIFY(!w->isDeviceConnected());
    QCOMPARE(modelNameRequests(host.emulator()), 0);
    indicator->incrementCommandCountCurrent();
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kov::test::kEventWaitMs);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
