#pragma once

#include "dm/source/comm/CommandTypes.h"
#include "ui_MainWindow.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>

class QCloseEvent;
class QEvent;

namespace kov {
namespace dman {
namespace comm {
class KeyboardCommunicator;
}
namespace gui {

class DataReplaceUserConfirmChecker;
class ModelNameAnswer;
class SplashWindow;

// The application's only main window: one page per mode in a stacked widget,
// the mode buttons beside it, the command progress strip below. It wires the
// pages to each other and to the shared services, makes the first connection
// attempt while it is built, follows the keyboard's plugging and unplugging,
// and locks mode changes while heavy commands are queued or running.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The phases of the start-up that the splash window shows.
    enum InitalizePhase { BeforeEditors = 0, EditorsInitializing = 1, Done = 2 };

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Close requests are ignored while set (a waiting window is shown).
    void setLock(bool on) { locked = on; }
    bool isLocked() const { return locked; }
    // Moves w so that its frame lies inside the available area of the
    // default screen; the top-left corner wins when w is larger.
    void moveToInsideOfScreen(QWidget *w) const;
    void setProgressToSplash(InitalizePhase phase, double p);
    void changeCommunicationWidgetsEnabled(bool on);
    // Wires a command source's commandStarted, commandProgress,
    // commandFinished and newCommandRegistered signals to the progress
    // indicator. False, with a warning naming each, when a connection could
    // not be made (a source without one of these signals).
    [[nodiscard]] bool connectToProgressIndicator(QObject *source);
    [[nodiscard]] bool connectToProgressIndicatorWithoutTotalProgress(QObject *source);
    // False when a source of the window's own pages could not be wired.
    bool isProgressIndicatorWired() const { return progressIndicatorWired; }
    // Starts the reconnect timer with the given interval unless connected.
    void reconnectByTimer(int ms);

    // The reconnect timer's intervals after a plug-in and between the
    // retries of a failed search (1000 and 3000 ms); tests shorten them.
    static void setReconnectDelays(int afterPlugInMs, int retryMs);

    bool isDeviceConnected() const { return deviceConnected; }
    int reconnectRetries() const { return reconnectRetryCount; }
    QTimer &reconnectTimerForTest() { return reconnectTimer; }
    Ui_MainWindow &ui() { return form; }

    // The window, set while it is built; the waiting window reaches setLock
    // through it.
    static MainWindow *s_mainWindow;
    // "<Disconnected>", and the title while a keyboard is connected.
    static const QString &disconnectedText();
    static const QString &normalTitle();

Q_SIGNALS:
    void constructed();
    void transferModeTransitioned();
    void backupModeTransitioned();
    void packageEditModeTransitioned();
    void packageTransferModeTransitioned();
    void phraseConvertModeTransitioned();
    void userWaveConvertModeTransitioned();
    void audioModeTransitioned();
    void parameterEditModeTransitioned();
    void preferenceModeTransitioned();
    void midiDeviceConnectionSucceeded();
    void midiDeviceConnectionFailed();

public Q_SLOTS:
    void showError(kov::dman::comm::CommandErrorCode::T code, QString text);
    void reconnect(bool automatic);
    void reconnect() { reconnect(true); }
    bool reconnectResult(QString name);
    // Qt's About box, for the preference page's "Powered by Qt" button; the
    // form's by-name wiring reaches the button inside that page.
    void on_aboutQtButton_clicked();
    void on_stackedWidget_currentChanged(int index);
    void emitModeTransitionedSignal(QWidget *page);
    void reconnectByReloadButton();
    void challengeReconnect();
    void devicePluggedEvent();
    void deviceUnpluggedEvent();
    void enableBackupMode();
    void disableBackupMode();
    void enablePackageTransferMode();
    void disablePackageTransferMode();
    void enableModeChange();
    void disableModeChange();
    void setNormalTextToKeyboardProgressBar();
    void setErrorTextToKeyoardProgressBar();
    void onClickModeButton();
    void slotParameterEditorInitializeProgress(double p);
    void selectPrefTab();

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Mode {
        QToolButton *button;
        QWidget *page;
        void (MainWindow::*signal)();
    };
    QList<Mode> modes() const;
    void installParameterEditorServices();
    [[nodiscard]] bool connectToProgressIndicatorInternal(QObject *source, const char *startSlot);
    void noteProgressWiring(bool wired) { progressIndicatorWired = progressIndicatorWired && wired; }
    void reconnectFailedAction();
    // The keyboard is still the accepted model; the re-check of an unplug or
    // a reload button.
    void recheckConnectedKeyboard();
    // Defers a connection attempt until the progress strip hides.
    bool deferWhileCommandsRun();
    void armReconnectTimer(int ms);
    void setConnectedTexts(const QString &name);
    void endCommandsForExit();
    void waitForFirstConnectAnswer();
    // The transfer, backup, package and preference pages: their signals to
    // each other, to the side widgets and to the services.
    void connectTransferPages();
    // The communicator and the replace checker for the lists and buttons that
    // issue commands, and the package editor's package for its category box.
    void handOverToTransferPages();
    // The commands of those lists and buttons: progress, cancel, suspend,
    // errors and the ends of bulk sessions.
    void connectTransferCommands();
    // The Phrase Convert and SD-card audio pages: communicator, heavy-command
    // lock of the converter settings, errors, reloads, progress, cancel and
    // suspend.
    void connectConversionPages();

    Ui_MainWindow form;
    bool deviceConnected = false;
    QTimer reconnectTimer;
    int reconnectRetryCount = 0;
    SplashWindow *splashWindow = nullptr;
    bool firstConnectAnswered = false;
    bool locked = false;
    bool progressIndicatorWired = true;
    comm::KeyboardCommunicator *keyboardCommunicator = nullptr;
    DataReplaceUserConfirmChecker *replaceChecker = nullptr;
    // Where the latest attempt's model-name answer goes.
    QPointer<ModelNameAnswer> pendingAnswer;
};

} // namespace gui
} // namespace dman
} // namespace kov
