// The main window against the keyboard emulator on the loopback MIDI system:
// the first connection, plug and unplug handling with its retries and the
// keyboard list and parameter editor that follow it, the reload re-check,
// the modes, the heavy-command lock, geometry and closing.

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/AbstractWaveFileTreeView.h"
#include "dm/source/gui/CardAudioTreeView.h"
#include "dm/source/gui/CardAudioWidget.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/DetachableTabWidget.h"
#include "dm/source/gui/KeyboardTreeView.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/PhraseConverterWidget.h"
#include "dm/source/gui/PhraseFileTreeView.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/MidiClient.h"
#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/comm/TestCommands.h"
#include "tests/support/MainWindowHost.h"
#include "ui_CardAudioWidget.h"
#include "ui_PhraseConverterWidget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

using kov::dman::comm::AbstractCommand;
using kov::dman::comm::CommandQueue;
using kov::dman::data::DataCategory;
using kov::dman::data::KeyboardInfo;
using kov::dman::gui::CommandProgressIndicator;
using kov::dman::gui::DetachableTabWidget;
using kov::dman::gui::KeyboardTreeView;
using kov::dman::gui::WaitingNotifierWindow;
using kov::dman::etc::Settings;
using kov::dman::gui::MainWindow;
using kov::dman::gui::MessageDialog;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::test::KeyboardEmulator;
using kov::test::MainWindowHost;

namespace PS = kov::dman::sysex::PS;

namespace {

// A bound that only a fault reaches.
constexpr int kWaitMs = 20000;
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

// A heavy job that stays suspended, as a bulk send waiting for the user's
// answer does, until it is canceled; bounded so that a failing test ends.
class SuspendedJob : public AbstractCommand
{
    Q_OBJECT
public:
    SuspendedJob()
        : AbstractCommand(nullptr)
    {
        setSuspended(true);
    }
    QVariant result() const override { return QVariant(int(errorCode())); }
    bool isRequiredClearMidiIn() const override { return false; }
    QSemaphore started;
    std::atomic<bool> ended{false};

protected:
    void mainProcess() override
    {
        started.release();
        QElapsedTimer bound;
        bound.start();
        QSemaphore tick;
        while (isSuspended() && !canceled() && bound.elapsed() < 60000)
            tick.tryAcquire(1, 10);
        ended = true;
        finish();
    }
};

// A command source as the window's lists and buttons are, and four with one
// of its signal names misspelt.
class CommandSource : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgress(int done, int total);
    void commandFinished(QVariant result);
    void newCommandRegistered();
};

class MisspeltStarted : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void commandStart(QVariant info);
    void commandProgress(int done, int total);
    void commandFinished(QVariant result);
    void newCommandRegistered();
};

class MisspeltProgress : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgres(int done, int total);
    void commandFinished(QVariant result);
    void newCommandRegistered();
};

class MisspeltFinished : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgress(int done, int total);
    void commandFinish(QVariant result);
    void newCommandRegistered();
};

class MisspeltRegistered : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void commandStarted(QVariant info);
    void commandProgress(int done, int total);
    void commandFinished(QVariant result);
    void newCommandRegisterd();
};

std::unique_ptr<QObject> makeSource(const QString &kind)
{
    if (kind == QLatin1String("started"))
        return std::make_unique<MisspeltStarted>();
    if (kind == QLatin1String("progress"))
        return std::make_unique<MisspeltProgress>();
    if (kind == QLatin1String("finished"))
        return std::make_unique<MisspeltFinished>();
    if (kind == QLatin1String("registered"))
        return std::make_unique<MisspeltRegistered>();
    return std::make_unique<CommandSource>();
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
    return QTest::qWaitFor([&returned] { return returned; }, 10000);
}

// Shows the strip as a list does when its command starts.
void startCommand(CommandProgressIndicator *indicator)
{
    indicator->incrementCommandCountMax();
    indicator->start(QVariant(QStringLiteral("Sending")));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void startWithoutKeyboard();
    void startWithKeyboard_data();
    void startWithKeyboard();
    void pluggingInWhileConnectedOnlyResetsRetries();
    void plugInWithoutKeyboardRetriesBounded();
    void plugInFindsTheKeyboard();
    void unplugRechecks_data();
    void unplugRechecks();
    void reloadButtonRechecksWithoutReopening_data();
    void reloadButtonRechecksWithoutReopening();
    void reloadButtonWhileDisconnectedConnects();
    void modeButtonsShowTheirPage_data();
    void modeButtonsShowTheirPage();
    void clickOnCurrentModeDoesNothing();
    void hiddenButtons();
    void heavyCommandLocksModeChanges();
    void unplugDuringTransferIsDeferred();
    void plugInDuringTransferIsDeferred();
    void closeWithCommandsRunning_data();
    void closeWithCommandsRunning();
    void moveToInsideOfScreen_data();
    void moveToInsideOfScreen();
    void restoredGeometryIsClampedToTheScreen_data();
    void restoredGeometryIsClampedToTheScreen();
    void closeStoresGeometry();
    void closeWhileLockedIsIgnored();
    void closeWhileWaitingWindowIsShownIsIgnored();
    void detachedTabsAreRestoredAndSaved();
    void conversionPagesAreWired();
    void progressIndicatorWiringIsChecked_data();
    void progressIndicatorWiringIsChecked();
    void parameterEditTabsSurviveRestart();
    void heavyCommandLocksThePhraseSettings();

private:
    QStringList m_messages;
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
};

void TestMainWindow::initTestCase()
{
    MainWindowHost::prepareProcess();
    MessageDialog::initialize();
    // Every box is answered at once and recorded.
    MessageDialog::setAnswerer([this](QMessageBox &box) {
        m_messages.append(box.text());
        return int(m_answer);
    });
    // Attempts after a plug-in come quickly in tests.
    MainWindow::setReconnectDelays(20, 60);
}

void TestMainWindow::init()
{
    m_messages.clear();
    m_answer = QMessageBox::Ok;
    Settings *settings = Settings::get();
    settings->m_autoSearch = true;
    settings->m_lastConnectedModel.clear();
    settings->m_lastConnectedRevision = 0;
    settings->m_in.clear();
    settings->m_out.clear();
}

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
    MainWindowHost host;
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
    QTRY_COMPARE_WITH_TIMEOUT(w->reconnectRetries(), 4, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->reconnectTimerForTest().isActive() && modelNameRequests(host.emulator()) == 5, 10000);
    // The fifth failure is reported at once and again by its query.
    QTRY_VERIFY(failed.count() >= 6);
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
    QTRY_VERIFY(w->isDeviceConnected());
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(editorHeard.count(), 1);
    QCOMPARE(w->windowTitle(), kTitle);
    QCOMPARE(Settings::get()->m_lastConnectedModel, QStringLiteral("WQ-8D"));

    QCOMPARE(f.keyboardTreeView->model()->rowCount(), KeyboardInfo::sm_nowKeyboard.load()->getAreaCount(phrase));
    QTRY_COMPARE_WITH_TIMEOUT(f.keyboardTreeView->rowName(0).trimmed(), QStringLiteral("Intro"), kWaitMs);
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
    MainWindowHost host;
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
    MainWindowHost host;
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
    QTRY_VERIFY(w->isDeviceConnected());
    QCOMPARE(succeeded.count(), 1);
}

void TestMainWindow::modeButtonsShowTheirPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("transfer") << "toolButtonTransfer" << "pageTransfer" << QByteArray(SIGNAL(transferModeTransitioned()));
    QTest::newRow("phrase convert") << "toolButtonPhraseConvert" << "pagePhraseConvert"
                                    << QByteArray(SIGNAL(phraseConvertModeTransitioned()));
    QTest::newRow("package edit") << "toolButtonPackageEdit" << "pagePackageEdit"
                                  << QByteArray(SIGNAL(packageEditModeTransitioned()));
    QTest::newRow("package transfer") << "toolButtonPackageTransfer" << "pagePackageTransfer"
                                      << QByteArray(SIGNAL(packageTransferModeTransitioned()));
    QTest::newRow("preference") << "toolButtonPreference" << "pagePreference"
                                << QByteArray(SIGNAL(preferenceModeTransitioned()));
    QTest::newRow("backup (hidden)") << "toolButtonBackup" << "pageBackup" << QByteArray(SIGNAL(backupModeTransitioned()));
    QTest::newRow("audio (hidden)") << "toolButtonAudioImport" << "pageAudio" << QByteArray(SIGNAL(audioModeTransitioned()));
    QTest::newRow("user wave (hidden)") << "toolButtonUserWaveConvert" << "pageUserWave"
                                        << QByteArray(SIGNAL(userWaveConvertModeTransitioned()));
    QTest::newRow("check page: no signal") << "toolButtonForCheck" << "pageForCheck" << QByteArray();
}

void TestMainWindow::modeButtonsShowTheirPage()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QByteArray, signal);
    MainWindowHost host;
    MainWindow *w = host.window();
    QCOMPARE(w->ui().stackedWidget->currentWidget(), w->ui().pageParameterEditor);

    // Every mode signal, to see that exactly the page's own is emitted.
    const QList<QByteArray> signalNames{
        SIGNAL(transferModeTransitioned()),        SIGNAL(backupModeTransitioned()),
        SIGNAL(packageEditModeTransitioned()),     SIGNAL(packageTransferModeTransitioned()),
        SIGNAL(phraseConvertModeTransitioned()),   SIGNAL(userWaveConvertModeTransitioned()),
        SIGNAL(audioModeTransitioned()),           SIGNAL(parameterEditModeTransitioned()),
        SIGNAL(preferenceModeTransitioned()),
    };
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const QByteArray &name : signalNames)
        spies.append(std::make_shared<QSignalSpy>(w, name.constData()));

    // Queued keyboard exchanges of the page that is left are dropped.
    auto *toolButton = w->findChild<QToolButton *>(button);
    QVERIFY(toolButton);
    toolButton->click();
    QCOMPARE(w->ui().stackedWidget->currentWidget()->objectName(), page);
    for (int i = 0; i < signalNames.size(); ++i)
        QCOMPARE(spies.at(i)->count(), signalNames.at(i) == signal ? 1 : 0);

    // Back to the parameter editor: its signal once.
    w->ui().toolButtonParameterEdit->click();
    QCOMPARE(w->ui().stackedWidget->currentWidget(), w->ui().pageParameterEditor);
    QCOMPARE(spies.at(7)->count(), 1);
}

void TestMainWindow::clickOnCurrentModeDoesNothing()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->ui().toolButtonTransfer->click();
    QSignalSpy transfer(w, &MainWindow::transferModeTransitioned);
    QSignalSpy edit(w, &MainWindow::parameterEditModeTransitioned);
    w->ui().toolButtonTransfer->click();
    QCOMPARE(transfer.count(), 0);
    QCOMPARE(edit.count(), 0);
    QVERIFY(w->ui().toolButtonTransfer->isChecked());
    QCOMPARE(w->ui().stackedWidget->currentWidget(), w->ui().pageTransfer);
}

void TestMainWindow::hiddenButtons()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    const Ui_MainWindow &f = w->ui();
    for (QToolButton *b : {f.toolButtonForCheck, f.toolButtonForMultiple, f.toolButtonBackup, f.toolButtonAudioImport,
                           f.toolButtonUserWaveConvert})
        QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
    for (QToolButton *b : {f.toolButtonParameterEdit, f.toolButtonTransfer, f.toolButtonPhraseConvert,
                           f.toolButtonPackageEdit, f.toolButtonPackageTransfer, f.toolButtonPreference})
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    // The separator stays while the phrase-convert button shows.
    QVERIFY(f.frameWave->isVisible());
    // Linux users press Ctrl.
    QCOMPARE(f.transferReloadButton->toolTip(), QStringLiteral("Reload (Ctrl + E)"));
    QCOMPARE(f.packageOpenButton->toolTip(), QStringLiteral("Open Package (Ctrl + O)"));
    QCOMPARE(f.packageSaveButton->toolTip(), QStringLiteral("Save Package (Ctrl + S)"));
}

void TestMainWindow::heavyCommandLocksModeChanges()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    Q_EMIT host.communicator()->newHeavyCommandRegistered();
    QVERIFY(!w->ui().frameModeChanger->isEnabled());
    QVERIFY(!w->ui().pageBackup->isEnabled());
    QVERIFY(!w->ui().pagePackageTransfer->isEnabled());
    // The pages a user may still work in stay usable.
    QVERIFY(w->ui().pageParameterEditor->isEnabled());
    QVERIFY(w->ui().pageTransfer->isEnabled());
    QVERIFY(w->ui().pagePackageEdit->isEnabled());

    // The lock holds while the commands run and ends when the strip hides,
    // its own delay after the last command finished.
    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
    QSignalSpy hided(indicator, &CommandProgressIndicator::hided);
    startCommand(indicator);
    QVERIFY(indicator->isVisible());
    indicator->incrementCommandCountCurrent();
    QVERIFY(!w->ui().frameModeChanger->isEnabled());
    QVERIFY(hided.wait(5000));
    QVERIFY(w->ui().frameModeChanger->isEnabled());
    QVERIFY(w->ui().pageBackup->isEnabled());
    QVERIFY(w->ui().pagePackageTransfer->isEnabled());
}

void TestMainWindow::unplugDuringTransferIsDeferred()
{
    MainWindowHost host;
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
    QTRY_VERIFY(!w->isDeviceConnected());
    verifyDisconnected(w);
    QTRY_COMPARE(failed.count(), 2); // the search's failure and its query's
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
    QTRY_VERIFY(!w->reconnectTimerForTest().isActive());
    QVERIFY(!w->isDeviceConnected());
    QCOMPARE(modelNameRequests(host.emulator()), 0);
    indicator->incrementCommandCountCurrent();
    QTRY_VERIFY(w->isDeviceConnected());
}

void TestMainWindow::closeWithCommandsRunning_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("Exit? No") << false;
    QTest::newRow("Exit? Yes") << true;
}

void TestMainWindow::closeWithCommandsRunning()
{
    QFETCH(bool, exit);
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
    // A heavy job, suspended while the user is asked something, wired to the
    // strip as the lists wire theirs.
    auto job = QSharedPointer<SuspendedJob>::create();
    QObject::connect(indicator, &CommandProgressIndicator::cancelRequested, job.data(), &AbstractCommand::cancel,
                     Qt::DirectConnection);
    QVERIFY(host.communicator()->registerCommand(job, CommandQueue::Heavy));
    QVERIFY(job->started.tryAcquire(1, 5000));
    startCommand(indicator);

    m_answer = exit ? QMessageBox::Yes : QMessageBox::No;
    QCOMPARE(w->close(), exit);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Exit?")});
    if (!exit) {
        QVERIFY(w->isVisible());
        QVERIFY(!job->ended);
        job->cancel();
        QTRY_VERIFY(job->ended);
        return;
    }
    // The job was canceled and had ended when close() returned.
    QVERIFY(job->ended);
    QVERIFY(!w->isVisible());
}

void TestMainWindow::moveToInsideOfScreen_data()
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("inside") << QRect(a.left() + 10, a.top() + 20, 100, 80) << QPoint(a.left() + 10, a.top() + 20);
    QTest::newRow("beyond the right edge") << QRect(a.right() - 49, a.top() + 5, 100, 80)
                                           << QPoint(a.right() - 99, a.top() + 5);
    QTest::newRow("beyond the bottom edge") << QRect(a.left() + 5, a.bottom() - 9, 100, 80)
                                            << QPoint(a.left() + 5, a.bottom() - 79);
    QTest::newRow("above and left of the area") << QRect(a.left() - 30, a.top() - 40, 100, 80) << a.topLeft();
    QTest::newRow("larger than the area") << QRect(a.left() + 50, a.top() + 50, a.width() + 200, a.height() + 100)
                                          << a.topLeft();
}

void TestMainWindow::moveToInsideOfScreen()
{
    QFETCH(QRect, geometry);
    QFETCH(QPoint, expected);
    MainWindowHost host;
    QWidget widget;
    widget.setGeometry(geometry);
    host.window()->moveToInsideOfScreen(&widget);
    QCOMPARE(widget.frameGeometry().topLeft(), expected);
}

void TestMainWindow::restoredGeometryIsClampedToTheScreen_data()
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("keepsSize");
    QTest::newRow("inside") << QRect(a.left() + 10, a.top() + 10, 660, 490) << true;
    QTest::newRow("partly beyond right and bottom") << QRect(a.right() - 100, a.bottom() - 100, 700, 500) << true;
    QTest::newRow("saved on a larger screen") << QRect(a.left() + 300, a.top() + 200, a.width() + 400, a.height() + 300)
                                              << false;
}

void TestMainWindow::restoredGeometryIsClampedToTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(bool, keepsSize);
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    Settings::get()->m_windowGeometry = stored;
    MainWindowHost host;
    MainWindow *w = host.window();
    // Every edge of the window, frame included, is on the screen.
    QVERIFY2(a.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(w->frameGeometry().x())
                                                            .arg(w->frameGeometry().y())
                                                            .arg(w->frameGeometry().width())
                                                            .arg(w->frameGeometry().height())));
    if (keepsSize) {
        QCOMPARE(w->size(), stored.size());
        if (a.contains(stored))
            QCOMPARE(w->geometry(), stored);
    } else {
        QCOMPARE(w->frameGeometry().topLeft(), a.topLeft());
    }
}

void TestMainWindow::closeStoresGeometry()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    w->setGeometry(QRect(30, 40, 650, 490));
    QVERIFY(w->close());
    QCOMPARE(Settings::get()->m_windowGeometry, QRect(30, 40, 650, 490));
    Settings reread;
    QCOMPARE(reread.m_windowGeometry, QRect(30, 40, 650, 490));
}

void TestMainWindow::closeWhileLockedIsIgnored()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    Settings::get()->m_windowGeometry = QRect(1, 2, 640, 480);
    w->setLock(true);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(Settings::get()->m_windowGeometry, QRect(1, 2, 640, 480));
    w->setLock(false);
    QVERIFY(w->close());
}

void TestMainWindow::closeWhileWaitingWindowIsShownIsIgnored()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    {
        // Waiting windows show again once the window is built.
        WaitingNotifierWindow waiting;
        waiting.display();
        QVERIFY(waiting.isVisible());
        QVERIFY(w->isLocked());
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
    }
    QVERIFY(!w->isLocked());
    QVERIFY(w->close());
}

void TestMainWindow::detachedTabsAreRestoredAndSaved()
{
    // A tab widget of the editors, saved detached by an earlier run.
    DetachableTabWidget tabs;
    tabs.setProperty("ID", QStringLiteral("TestTabs"));
    for (const QString &text : {QStringLiteral("First"), QStringLiteral("Second")}) {
        auto *page = new QWidget;
        (new QVBoxLayout(page))->addWidget(new QLabel(text));
        tabs.addTab(page, text);
    }
    kov::dman::etc::DetachableTabSettings record;
    record.name = QStringLiteral("TestTabs-Second");
    record.detached = true;
    record.geometry = QRect(40, 50, 300, 200);
    Settings::get()->saveDetachableTabSettings(record);

    MainWindowHost host;
    MainWindow *w = host.window();
    QVERIFY(!tabs.isDetached(0));
    QVERIFY(tabs.isDetached(1));
    // Restored without showing it; the parameter editor shows its windows.
    QCOMPARE(tabs.getWidget(1)->geometry(), QRect(40, 50, 300, 200));

    // At close every tab's state is saved: the first is still attached.
    tabs.detachTab(0, false);
    w->show();
    QVERIFY(w->close());
    Settings reread;
    for (const char *name : {"TestTabs-First", "TestTabs-Second"}) {
        kov::dman::etc::DetachableTabSettings saved;
        reread.loadDetachableTabSettings(saved, QString::fromLatin1(name));
        QVERIFY2(saved.detached, name);
    }
}

// The Parameter Edit mode is the editor tabs' root, built at start-up; its
// tabs detach into windows that come back at the next start, show only in
// their mode and are saved at close.
void TestMainWindow::progressIndicatorWiringIsChecked_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("withoutTotalProgress");
    QTest::addColumn<QString>("unwired"); // the signal named in the warning, empty: all wired
    QTest::newRow("all four signals") << "" << false << "";
    QTest::newRow("all four, without total progress") << "" << true << "";
    QTest::newRow("commandStarted misspelt") << "started" << false << "commandStarted(QVariant)";
    QTest::newRow("commandStarted misspelt, without total progress")
        << "started" << true << "commandStarted(QVariant)";
    QTest::newRow("commandProgress misspelt") << "progress" << false << "commandProgress(int,int)";
    QTest::newRow("commandFinished misspelt") << "finished" << false << "commandFinished(QVariant)";
    QTest::newRow("newCommandRegistered misspelt") << "registered" << false << "newCommandRegistered()";
}

void TestMainWindow::progressIndicatorWiringIsChecked()
{
    QFETCH(QString, source);
    QFETCH(bool, withoutTotalProgress);
    QFETCH(QString, unwired);
    MainWindowHost host;
    MainWindow *w = host.window();
    // The window's own pages are all wired.
    QVERIFY(w->isProgressIndicatorWired());
    w->show();
    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;

    const std::unique_ptr<QObject> sender = makeSource(source);
    const QRegularExpression ours(QStringLiteral("^MainWindow: .* not connected to the progress indicator"));
    if (unwired.isEmpty()) {
        QTest::failOnWarning(ours);
    } else {
        // Qt's own two lines about the connection, then the window's.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect: No such signal")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect: .*receiver name")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^MainWindow: %1 of %2 \\(\\) not connected")
                                                    .arg(QRegularExpression::escape(unwired),
                                                         QString::fromLatin1(sender->metaObject()->className()))));
    }
    const bool wired = withoutTotalProgress ? w->connectToProgressIndicatorWithoutTotalProgress(sender.get())
                                            : w->connectToProgressIndicator(sender.get());
    QCOMPARE(wired, unwired.isEmpty());
    if (!unwired.isEmpty())
        return;
    // Wired: each of the source's signals reaches the strip.
    const int registered = indicator->registeredCount();
    const int finished = indicator->finishedCount();
    QVERIFY(QMetaObject::invokeMethod(sender.get(), "newCommandRegistered"));
    QCOMPARE(indicator->registeredCount(), registered + 1);
    QVERIFY(QMetaObject::invokeMethod(sender.get(), "commandStarted",
                                      Q_ARG(QVariant, QVariant(QStringLiteral("Sending")))));
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->currentText().startsWith(QStringLiteral("Sending")));
    QCOMPARE(indicator->isTotalProgressShown(), !withoutTotalProgress);
    QVERIFY(QMetaObject::invokeMethod(sender.get(), "commandProgress", Q_ARG(int, 1), Q_ARG(int, 4)));
    QCOMPARE(indicator->progressValue(), 25);
    QVERIFY(QMetaObject::invokeMethod(sender.get(), "commandFinished", Q_ARG(QVariant, QVariant())));
    QCOMPARE(indicator->finishedCount(), finished + 1);
}

void TestMainWindow::parameterEditTabsSurviveRestart()
{
    kov::dman::etc::DetachableTabSettings record;
    record.name = QStringLiteral("ParameterEdit- Tone Z2 ");
    record.detached = true;
    record.geometry = QRect(60, 70, 400, 300);
    Settings::get()->saveDetachableTabSettings(record);

    MainWindowHost host;
    MainWindow *w = host.window();
    auto *root = qobject_cast<kov::ped::gui::ParameterEditorRootWidget *>(w->ui().pageParameterEditor);
    QVERIFY(root);
    QVERIFY(root->isInitialized());
    auto *tabs = qobject_cast<DetachableTabWidget *>(root->tabWidget());
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 7);
    QVERIFY(tabs->isDetached(2));
    QVERIFY(!tabs->isDetached(1));
    QWidget *window = tabs->getWidget(2);
    QCOMPARE(window->windowTitle(), QStringLiteral(" Tone Z2 Tab"));
    // Placed where it was; a page larger than the saved size widens it.
    QCOMPARE(window->geometry().topLeft(), QPoint(60, 70));
    QCOMPARE(root->getAllToneTabs().at(1)->pages()->count(), 2);

    w->show();
    w->ui().toolButtonParameterEdit->click();
    QTRY_VERIFY(window->isVisible());
    w->ui().toolButtonTransfer->click();
    QTRY_VERIFY(!window->isVisible());

    tabs->detachTab(5, false);
    QVERIFY(w->close());
    Settings reread;
    for (const char *name : {"ParameterEdit- Tone Z2 ", "ParameterEdit- Mixer "}) {
        kov::dman::etc::DetachableTabSettings saved;
        reread.loadDetachableTabSettings(saved, QString::fromLatin1(name));
        QVERIFY2(saved.detached, name);
    }
    kov::dman::etc::DetachableTabSettings attached;
    reread.loadDetachableTabSettings(attached, QStringLiteral("ParameterEdit- Stage Setting "));
    QVERIFY(!attached.detached);
}

// The Phrase Convert and SD-card pages are the form's pages: their lists
// report to the progress strip and take its cancel and suspend, their errors
// reach the message service, entering a mode reloads its page.
void TestMainWindow::conversionPagesAreWired()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    auto *phrasePage = qobject_cast<kov::dman::gui::PhraseConverterWidget *>(w->ui().pagePhraseConvert);
    auto *audioPage = qobject_cast<kov::dman::gui::CardAudioWidget *>(w->ui().pageAudio);
    QVERIFY(phrasePage);
    QVERIFY(audioPage);
    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;

    QList<kov::dman::gui::BaseTreeView *> lists{phrasePage->phraseTreeView()};
    for (QObject *source : audioPage->commandWidgets())
        lists.append(qobject_cast<kov::dman::gui::BaseTreeView *>(source));
    QCOMPARE(lists.size(), 3);
    for (kov::dman::gui::BaseTreeView *list : lists) {
        QVERIFY(list);
        QCOMPARE(list->canceler().first, static_cast<QObject *>(indicator));
        QCOMPARE(list->canceler().second, QByteArray(SIGNAL(cancelRequested())));
        QCOMPARE(list->suspender().second, QByteArray(SIGNAL(suspendChangeRequested(bool))));
        const int registered = indicator->registeredCount();
        QVERIFY(QMetaObject::invokeMethod(list, "newCommandRegistered"));
        QCOMPARE(indicator->registeredCount(), registered + 1);
        QVERIFY(QMetaObject::invokeMethod(list, "commandFinished", Q_ARG(QVariant, QVariant())));
        QCOMPARE(indicator->finishedCount(), registered + 1);
    }
    // The card lists have the communicator.
    QCOMPARE(audioPage->ui()->pcWaveFileTreeView->communicator(), host.communicator());
    QCOMPARE(audioPage->ui()->cardAudioPlayOnlyTreeView->keyboardCommunicator(), host.communicator());

    // Errors of both pages reach the message service.
    m_messages.clear();
    Q_EMIT phrasePage->phraseTreeView()->notifyError(kov::dman::comm::CommandErrorCode::FileFormat,
                                                     QStringLiteral("song.mid"));
    Q_EMIT audioPage->ui()->pcWaveFileTreeView->notifyError(kov::dman::comm::CommandErrorCode::FileRead, QString());
    QTRY_COMPARE(m_messages.size(), 2);

    // Entering a mode reloads its page; the audio mode has no button to
    // click, its page is entered by the mode signal's wiring alone.
    QSignalSpy phraseReloaded(phrasePage, &kov::dman::gui::PhraseConverterWidget::reloaded);
    w->ui().toolButtonPhraseConvert->click();
    QCOMPARE(phraseReloaded.count(), 1);
    QSignalSpy audioReloaded(audioPage->ui()->audioReloadButton, &QToolButton::clicked);
    Q_EMIT w->audioModeTransitioned();
    QCOMPARE(audioReloaded.count(), 1);
    w->ui().toolButtonParameterEdit->click();
}

void TestMainWindow::heavyCommandLocksThePhraseSettings()
{
    MainWindowHost host;
    MainWindow *w = host.window();
    w->show();
    auto *phrasePage = qobject_cast<kov::dman::gui::PhraseConverterWidget *>(w->ui().pagePhraseConvert);
    QVERIFY(phrasePage);
    QWidget *settings = phrasePage->ui()->settings;
    QVERIFY(settings->isEnabled());
    Q_EMIT host.communicator()->newHeavyCommandRegistered();
    QVERIFY(!settings->isEnabled());
    // The lists stay usable, so more files can be queued.
    QVERIFY(phrasePage->ui()->pcMidiTreeView->isEnabled());
    QVERIFY(phrasePage->ui()->pcPhraseTreeView->isEnabled());

    CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
    QSignalSpy hided(indicator, &CommandProgressIndicator::hided);
    startCommand(indicator);
    indicator->incrementCommandCountCurrent();
    QVERIFY(!settings->isEnabled());
    QVERIFY(hided.wait(5000));
    QVERIFY(settings->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
