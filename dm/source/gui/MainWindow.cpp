/*
 * Runs the application's main window: the constructor builds the form, joins the pages, the
 * communicator and the progress strip by signals, waits for a first connection attempt and then
 * initializes the editors. A mode button changes the stacked page, and that change clears the
 * command queue and emits the mode's signal, on which the page reloads. Connection attempts meet
 * in reconnect(), which opens the ports and asks for the model name; the answer ends in
 * reconnectResult() or reconnectFailedAction(), which keep deviceConnected, the shown names and
 * the enabled widgets in step. While the progress strip is visible an attempt is put off until it
 * hides, because it would take the ports from running commands.
 */
#include "dm/source/gui/MainWindow.h"

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/CardAudioWidget.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/DataReplaceUserConfirmChecker.h"
#include "dm/source/gui/DetachableTabWidget.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/PhraseConverterWidget.h"
#include "dm/source/gui/PhraseFileTreeView.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/gui/SplashWindow.h"
#include "dm/source/gui/StyleSheets.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "dm/source/midi/InDevice.h"
#include "dm/source/midi/OutDevice.h"
#include "dm/source/midi/DeviceHandler.h"
#include "dm/source/midi/MidiClient.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/framework/TabWidgetServices.h"
#include "toneeditor/gui/framework/WaitingNotice.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>

#include "MainWindowTabStops.h"

namespace kov {
namespace dman {
namespace gui {

using data::KeyboardInfo;

// Set first thing in the constructor and cleared by the destructor. The static hooks installed by
// the constructor reach the window through it; the lock handler stays installed after the window
// is gone, so it tests the pointer on each call.
MainWindow *MainWindow::s_mainWindow = nullptr;

namespace {

// How many times a failed search started by the reconnect timer is retried
// before the next plug-in.
constexpr int kReconnectRetries = 4;

// The reconnect timer's intervals: after a plug-in, and between retries.
int s_pluggedDelayMs = 1000;
int s_retryDelayMs = 3000;

// The form's tab order, as the running window follows it. Qt takes a tab
// widget named in a tab order for the block of its tab bar and its pages'
// widgets: the link into the tab widget holds, but the form's link from it
// to the lists of its own pages, and every link named after that, go to a
// ring of their own, which Tab from the tab bar never enters and Tab in a
// list never leaves. Those links are made again from the tab bar on, from
// the form's own list (MainWindowTabStops.h, written from the form).
void followFormTabOrder(const Ui_MainWindow &form)
{
#define KOV_FORM_WIDGET(name) form.name,
    // The macro turns each name of the generated list into a member of the form followed by a
    // comma, so the list expands to the initializer of this QList in the form's order.
    const QList<QWidget *> order{KOV_MAIN_WINDOW_TAB_STOPS(KOV_FORM_WIDGET)};
#undef KOV_FORM_WIDGET
    // Stays set from the first tab widget on. With the order A, T, P, Q and T a tab widget, the
    // link A to T is left alone, then the tab bar of T is linked to P, and P to Q. A tab widget
    // later in the list is again replaced by its bar as the start of a link, but remains itself as
    // the end of one.
    bool relink = false;
    for (int i = 1; i < order.size(); ++i) {
        QWidget *first = order.at(i - 1);
        if (auto *tabs = qobject_cast<QTabWidget *>(first)) {
            first = tabs->tabBar();
            relink = true;
        }
        if (relink)
            QWidget::setTabOrder(first, order.at(i));
    }
}

} // namespace

// The answer to one attempt's model-name question. Each attempt deletes the
// previous attempt's answer object: a question that a newer attempt canceled
// still reports (an empty name), and that late report must not close the
// ports the newer attempt has opened.
class ModelNameAnswer : public QObject
{
    Q_OBJECT
public:
    // The window is the parent, so an answer object whose question is never answered goes with the
    // window at the latest.
    explicit ModelNameAnswer(MainWindow *window)
        : QObject(window)
        , m_window(window)
    {
    }

public Q_SLOTS:
    void answer(QString name)
    {
        // The object is released with deleteLater() because its own slot is still running at this
        // point.
        m_window->reconnectResult(name);
        deleteLater();
    }

private:
    MainWindow *m_window;
};

// Takes effect the next time the timer is armed; a timer that already runs keeps the interval it
// was started with.
void MainWindow::setReconnectDelays(int afterPlugInMs, int retryMs)
{
    s_pluggedDelayMs = afterPlugInMs;
    s_retryDelayMs = retryMs;
}

const QString &MainWindow::disconnectedText()
{
    static const QString text = QStringLiteral("<Disconnected>");
    return text;
}

const QString &MainWindow::normalTitle()
{
    static const QString text = QStringLiteral("MORVE Data Editor for WQ-8D");
    return text;
}

// The steps lean on each other: the form exists before its widgets are wired, the transfer pages
// have their communicator and the current model is chosen before the category box loads, and the
// first attempt is over before the editors initialize. When adding a step, check which of these it
// needs.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags())
{
    s_mainWindow = this;
    WaitingNotifierWindow::setLockHandler([](bool on) {
        if (s_mainWindow)
            s_mainWindow->setLock(on);
    });
    // The editors' layers cannot name the waiting window: they are handed
    // its "shown" state and a way to show one.
    ted::data::PsAllParameterHandler::setWaitingWindowQuery(&WaitingNotifierWindow::displaying);
    // The caller holds the window as a shared_ptr<void>. The pointer made by make_shared keeps the
    // deleter of the real type, so the waiting window is destroyed properly when the last holder
    // lets go.
    ted::gui::WaitingNotice::setFactory([]() -> std::shared_ptr<void> {
        auto window = std::make_shared<WaitingNotifierWindow>(s_mainWindow);
        window->display();
        return window;
    });
    // Comes before setupUi(), which creates the parameter editor page, so that the services are in
    // place whenever that page or its tabs ask for them.
    installParameterEditorServices();
    midi::MidiClient *client = midi::MidiClient::client();
    connect(client, &midi::MidiClient::connected, this, &MainWindow::devicePluggedEvent);
    connect(client, &midi::MidiClient::disconnected, this, &MainWindow::deviceUnpluggedEvent);
    // Lasts through the rest of the constructor, including the wait for the first answer, and is
    // taken back once the splash window is closed.
    WaitingNotifierWindow::setSuppression(true);

    form.setupUi(this);
    followFormTabOrder(form);
    // The list's element type is spelled out because the buttons are of more than one class; a
    // bare braced list of different pointer types cannot be deduced.
    for (QToolButton *button : std::initializer_list<QToolButton *>{form.transferReloadButton, form.backupReloadButton, form.packageNewButton,
                                form.packageOpenButton, form.packageSaveButton, form.packageEditReloadButton,
                                form.packageTransferReloadButton})
        button->setStyleSheet(StyleSheets::modeToolButton());
    setWindowTitle(normalTitle());

    splashWindow = new SplashWindow(this);
    splashWindow->show();
    splashWindow->setProgress(0);

    connectTransferPages();

    auto *preferences = menuBar()->addMenu(QStringLiteral("Preferences"));
    QAction *preferenceAction = preferences->addAction(QStringLiteral("Preferences"));
    preferenceAction->setMenuRole(QAction::PreferencesRole);
    connect(preferenceAction, &QAction::triggered, this, &MainWindow::selectPrefTab);

    replaceChecker = new DataReplaceUserConfirmChecker(this);
    keyboardCommunicator = comm::KeyboardCommunicator::instance();
    // Hands out replaceChecker and keyboardCommunicator, so both assignments must stay above this
    // call.
    handOverToTransferPages();

    etc::Settings *settings = etc::Settings::get();
    // Until a keyboard answers, the program works with the model connected last. If the stored
    // name and revision match no known model, the first known one is taken.
    KeyboardInfo *model = KeyboardInfo::fromNameAndRevision(settings->m_lastConnectedModel,
                                                            settings->m_lastConnectedRevision);
    KeyboardInfo::sm_nowKeyboard = model ? model : KeyboardInfo::firstKnown();

    keyboardCommunicator->deviceHandler()->setOutWaitTime(int(settings->m_outWaitTime));
    // A geometry saved on a larger screen is shrunk to the one there is now,
    // so that no edge of the window is out of reach.
    setGeometry(settings->m_windowGeometry);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // This is what the window decoration adds to the client size. With 1280x720 available and
        // a decoration of 2x30, a saved size of 1600x900 becomes 1278x690. The position is
        // corrected separately by moveToInsideOfScreen().
        const QSize frame = frameGeometry().size() - size();
        resize(size().boundedTo(screen->availableGeometry().size() - frame));
    }
    moveToInsideOfScreen(this);
    form.comboBoxNormal->reload();

    // The pictures come from the first model in the list, whatever model is current. The test is
    // needed because constFirst() may not be called on an empty list.
    if (!KeyboardInfo::keyboardInfoList().isEmpty()) {
        const KeyboardInfo *first = KeyboardInfo::keyboardInfoList().constFirst();
        form.transferKeyboardIcon->setPixmap(QPixmap(first->smallKeyboardIconResourcePath()));
        form.backupDataKeyboardLabel->setPixmap(QPixmap(first->bigKeyboardIconResourcePath()));
        form.packageDataKeyboardLabel->setPixmap(QPixmap(first->bigKeyboardIconResourcePath()));
        QApplication::setWindowIcon(QIcon(first->mainWindowIconResourcePath()));
    }

    waitForFirstConnectAnswer();

    // Goes through the button so that initializeWithConfirm(), connected in
    // connectTransferPages(), starts the package page in the same way as a click by the user.
    form.packageNewButton->click();
    form.commandProgressIndicator->hide();
    for (QProgressBar *bar : {form.keyboardProgressBar, form.packageProgressBar}) {
        QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style) {
            // QWidget::setStyle() does not take ownership, so the bar is made the parent and the
            // style is destroyed with it. Each bar gets a style object of its own for that reason.
            // The factory returns null when it does not know the style, and the bar then keeps the
            // application's.
            style->setParent(bar);
            bar->setStyle(style);
        }
    }

    // A heavy command locks the mode buttons and the backup and package transfer pages until the
    // strip's hided() unlocks them below. Without the lock the user could change the page during a
    // batch, and emitModeTransitionedSignal() would throw the rest of the queue away. Each
    // disabling connection needs its enabling partner on hided().
    connect(keyboardCommunicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered, this,
            &MainWindow::disableModeChange);
    connect(keyboardCommunicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered, this,
            &MainWindow::disableBackupMode);
    connect(keyboardCommunicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered, this,
            &MainWindow::disablePackageTransferMode);
    CommandProgressIndicator *indicator = form.commandProgressIndicator;
    connect(indicator, &CommandProgressIndicator::hided, this, &MainWindow::enableModeChange);
    connect(indicator, &CommandProgressIndicator::hided, this, &MainWindow::enableBackupMode);
    connect(indicator, &CommandProgressIndicator::hided, this, &MainWindow::enablePackageTransferMode);
    connectTransferCommands();
    connectConversionPages();

    // These three buttons do two things: requested() reloads their list, and clicked() checks or
    // renews the connection here. The package editor's reload button is left out, as it reloads
    // its category box without touching the connection.
    for (QAbstractButton *reload : {static_cast<QAbstractButton *>(form.transferReloadButton),
                                    static_cast<QAbstractButton *>(form.backupReloadButton),
                                    static_cast<QAbstractButton *>(form.packageTransferReloadButton)})
        connect(reload, &QAbstractButton::clicked, this, &MainWindow::reconnectByReloadButton);

    splashWindow->setProgress(0.1);
    ted::data::PsItemStringTable::s_instance.initialize();
    // The editors run their settings without files: every value reads empty
    // and the item lists come from the resources.
    static ted::data::Settings editorSettings(QString(), false);
    // The global keeps the address after the constructor has returned, which is why the settings
    // object is static and not a plain local.
    ted::data::Settings::s_current = &editorSettings;

    // Connected ahead of initialize(), so that the progress reported during that call already
    // moves the splash window.
    connect(form.pageParameterEditor, &ped::gui::ParameterEditorRootWidget::signalInitializeProgress, this,
            &MainWindow::slotParameterEditorInitializeProgress);
    form.pageParameterEditor->initialize();
    // Connected after the first attempt has ended, so the success of that attempt does not come to
    // the editors through this signal; later ones do.
    connect(this, &MainWindow::midiDeviceConnectionSucceeded, form.pageParameterEditor,
            &ped::gui::ParameterEditorRootWidget::midiDeviceConnectionSucceeded);

    DetachableTabWidget::restoreAllTabSettings(settings);
    splashWindow->setProgress(1.0);

    for (QToolButton *button : form.frameModeChanger->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        connect(button, &QToolButton::clicked, this, &MainWindow::onClickModeButton);

    form.toolButtonForCheck->hide();
    form.toolButtonForMultiple->hide();
    form.toolButtonBackup->hide();
    form.toolButtonAudioImport->hide();
    form.toolButtonUserWaveConvert->hide();
    // isVisible() would be false for each of these buttons because the window itself is not shown
    // yet. isVisibleTo() tells whether a button would show once the window does. The import and
    // wave buttons were hidden just above, so the phrase button decides whether the frame stays.
    if (!form.toolButtonAudioImport->isVisibleTo(this) && !form.toolButtonUserWaveConvert->isVisibleTo(this)
        && !form.toolButtonPhraseConvert->isVisibleTo(this))
        form.frameWave->hide();

    // Makes both category boxes announce their current category, which fills the four lists
    // connected to them in connectTransferPages(). It must come after those connections, or the
    // lists would miss the first category.
    Q_EMIT constructed();
    form.toolButtonParameterEdit->click();

    splashWindow->close();
    WaitingNotifierWindow::setSuppression(false);
    MessageDialog::setEnabled(true);

    // Linux users press Ctrl for these shortcuts.
    for (QToolButton *button : std::initializer_list<QToolButton *>{form.transferReloadButton, form.backupReloadButton, form.packageEditReloadButton,
                                form.packageTransferReloadButton})
        button->setToolTip(QStringLiteral("Reload (Ctrl + E)"));
    form.packageOpenButton->setToolTip(QStringLiteral("Open Package (Ctrl + O)"));
    form.packageSaveButton->setToolTip(QStringLiteral("Save Package (Ctrl + S)"));
}

// Joins the pages' own widgets and needs nothing but the form. It runs before the first connection
// attempt, so the lists, the memory bars and the preference page already react to what that
// attempt emits.
void MainWindow::connectTransferPages()
{
    connect(form.comboBoxNormal, &DataCategoryComboBox::currentCategoryChanged, form.pcTreeView,
            qOverload<const data::DataCategory *>(&LocalTreeView::reload));
    connect(form.comboBoxNormal, &DataCategoryComboBox::currentCategoryChanged, form.keyboardTreeView,
            qOverload<const data::DataCategory *>(&KeyboardTreeView::reload));
    connect(form.comboBoxPackage, &DataCategoryComboBox::currentCategoryChanged, form.treeViewPackageContents,
            qOverload<const data::DataCategory *>(&DataPackageContentsTreeView::reload));
    connect(form.comboBoxPackage, &DataCategoryComboBox::currentCategoryChanged, form.treeViewPackageEditPcFile,
            qOverload<const data::DataCategory *>(&LocalTreeView::reload));
    for (DataCategoryComboBox *box : {static_cast<DataCategoryComboBox *>(form.comboBoxNormal),
                                      static_cast<DataCategoryComboBox *>(form.comboBoxPackage)})
        connect(this, &MainWindow::constructed, box,
                qOverload<>(&DataCategoryComboBox::emitCurrentCategoryChangedSignal));

    KeyboardTreeView *keyboardList = form.keyboardTreeView;
    QProgressBar *keyboardBar = form.keyboardProgressBar;
    // The list decides whether the bar is shown and supplies both its numbers. QProgressBar
    // ignores a value above a maximum it already has, so a sender whose total grows has to report
    // the total before the larger current value.
    connect(keyboardList, &KeyboardTreeView::notifyMemoryDisplayRequired, keyboardBar, &QWidget::setVisible);
    connect(keyboardList, &KeyboardTreeView::notifyCategoryCurrentMemory, keyboardBar, &QProgressBar::setValue);
    connect(keyboardList, &KeyboardTreeView::notifyCategoryTotalMemory, keyboardBar, &QProgressBar::setMaximum);

    DataPackageContentsTreeView *package = form.treeViewPackageContents;
    connect(form.packageSaveButton, &QToolButton::clicked, package, &DataPackageContentsTreeView::save);
    connect(form.transferReloadButton, &ReloadButton::requested, form.comboBoxNormal,
            qOverload<>(&DataCategoryComboBox::reload));
    connect(form.packageEditReloadButton, &QToolButton::clicked, form.comboBoxPackage,
            &DataCategoryComboBoxForPackage::reload);
    connect(form.packageDataKeyboardLabel, &KeyboardEntiretyLabel::packageFileDropped, form.sendPackageButton,
            qOverload<QString>(&PackageDataSendButton::beginSend));
    connect(form.packageNewButton, &QToolButton::clicked, package, &DataPackageContentsTreeView::initializeWithConfirm);
    connect(form.packageOpenButton, &QToolButton::clicked, package, &DataPackageContentsTreeView::openFileWithConfirm);
    connect(package, &DataPackageContentsTreeView::reloaded, form.treeViewPackageAllContents,
            qOverload<QVariant>(&DataPackageAllContentsTreeView::reload));
    connect(form.packageTransferReloadButton, &ReloadButton::requested, form.dataPackageFileTreeView,
            &DataPackageFileTreeView::reload);
    connect(form.dataPackageFileTreeView, &LocalTreeView::selected, form.sendPackageButton,
            &PackageDataSendButton::fileSelected);
    QProgressBar *packageBar = form.packageProgressBar;
    connect(package, &DataPackageContentsTreeView::notifyCategoryCurrentMemory, packageBar, &QProgressBar::setValue);
    connect(package, &DataPackageContentsTreeView::notifyCategoryTotalMemory, packageBar, &QProgressBar::setMaximum);
    connect(package, &DataPackageContentsTreeView::notifyMemoryDisplayRequired, packageBar, &QWidget::setVisible);

    // A finished area deletion moves the strip's count on by this signal, in addition to the
    // commandFinished() that connectToProgressIndicatorInternal() joins for the same list.
    connect(keyboardList, &KeyboardTreeView::areaDeleteFinished, form.commandProgressIndicator,
            &CommandProgressIndicator::incrementCommandCountCurrent);
    connect(package, &DataPackageContentsTreeView::notifyPackageFileName, form.label_5, &QLabel::setText);
    connect(form.backupReloadButton, &ReloadButton::requested, form.pcBackupFileTreeView,
            qOverload<>(&LocalTreeView::reload));

    PreferenceWidget *preference = form.pagePreference;
    // The preference page asks for an attempt through this signal and learns the outcome from the
    // two connections below. These report the outcome of other attempts too, so the page also
    // hears of results it did not ask for.
    connect(preference, &PreferenceWidget::midiDeviceConnectionRequired, this, &MainWindow::challengeReconnect);
    connect(this, &MainWindow::midiDeviceConnectionSucceeded, preference,
            &PreferenceWidget::onSuccessMidiDeviceConnection);
    connect(this, &MainWindow::midiDeviceConnectionFailed, preference, &PreferenceWidget::onFailMidiDeviceConnection);
}

// Must run after the constructor has set replaceChecker and keyboardCommunicator, as it passes
// both pointers on as they are at that moment.
void MainWindow::handOverToTransferPages()
{
    DataPackageContentsTreeView *package = form.treeViewPackageContents;
    form.comboBoxPackage->setPackageFile(package->package());
    form.tabWidgetPackage->setCurrentWidget(form.tabPackageCurrent);
    // On the package transfer page the keyboard picture is a place to drop on, not to drag from: a
    // dropped package file is passed to beginSend() of the send button by the connection made in
    // connectTransferPages().
    form.packageDataKeyboardLabel->setDragEnabled(false);
    form.packageDataKeyboardLabel->setAcceptableSuffix(QStringLiteral(".ZPK"));

    // A "to all" answer lasts until the batch's last command has ended.
    connect(form.commandProgressIndicator, &CommandProgressIndicator::hided, replaceChecker,
            &DataReplaceUserConfirmChecker::clearLastSelected);

    form.keyboardTreeView->setReplaceChecker(replaceChecker);
    form.keyboardTreeView->setCommunicator(keyboardCommunicator);
    form.pcTreeView->setCommunicator(keyboardCommunicator);
    form.sendPackageButton->setCommunicator(keyboardCommunicator);
    package->setCommunicator(keyboardCommunicator);
    form.pagePreference->setCommunicator(keyboardCommunicator);
}

void MainWindow::connectTransferCommands()
{
    CommandProgressIndicator *indicator = form.commandProgressIndicator;
    KeyboardTreeView *keyboardList = form.keyboardTreeView;
    connect(indicator, &CommandProgressIndicator::hided, keyboardList,
            qOverload<>(&KeyboardTreeView::clearIgnoreRow));

    connect(keyboardList, &KeyboardTreeView::notifyError, this, &MainWindow::showError);
    connect(keyboardList, &KeyboardTreeView::notifyCategoryMemoryOk, this,
            &MainWindow::setNormalTextToKeyboardProgressBar);
    connect(keyboardList, &KeyboardTreeView::notifyCategoryMemoryError, this,
            &MainWindow::setErrorTextToKeyoardProgressBar);
    connect(keyboardList, &KeyboardTreeView::requireCategoryMemoryReset, form.keyboardProgressBar,
            &QProgressBar::reset);
    // The package editor reports the failures of its commands the same way.
    connect(form.treeViewPackageContents, &DataPackageContentsTreeView::notifyError, this, &MainWindow::showError);

    // Carries the end of a batch of receives from the computer's list to the keyboard's list,
    // which then handles the end of the bulk session.
    connect(form.pcTreeView, &LocalTreeView::multipleBulkSendEndCommandStarted, keyboardList,
            &KeyboardTreeView::procForBulkSessionIsEndWithNoError);

    connect(form.treeViewPackageContents, &BaseTreeView::allReloadRequired, form.packageEditReloadButton,
            &QToolButton::click);
    // Deleting and renaming are treated alike: either one in the computer list beside the package
    // makes the package contents reload. Both signals have the same type, so one loop can connect
    // them.
    for (auto signal : {&LocalTreeView::fileDeleted, &LocalTreeView::fileRenamed})
        connect(form.treeViewPackageEditPcFile, signal, form.treeViewPackageContents,
                qOverload<>(&DataPackageContentsTreeView::reload));

    // Entering a page reloads it through that page's own reload button, so the mode change and the
    // user's press take the same route. The preference page has no such button here and is
    // reloaded directly.
    connect(this, &MainWindow::transferModeTransitioned, form.transferReloadButton, &ReloadButton::request);
    connect(this, &MainWindow::backupModeTransitioned, form.backupReloadButton, &ReloadButton::request);
    connect(this, &MainWindow::packageEditModeTransitioned, form.packageEditReloadButton, &QToolButton::click);
    connect(this, &MainWindow::packageTransferModeTransitioned, form.packageTransferReloadButton,
            &ReloadButton::request);
    connect(this, &MainWindow::preferenceModeTransitioned, form.pagePreference, &PreferenceWidget::reload);

    for (QObject *source : {static_cast<QObject *>(form.pcTreeView), static_cast<QObject *>(keyboardList),
                            static_cast<QObject *>(form.treeViewPackageContents),
                            static_cast<QObject *>(form.sendPackageButton)})
        noteProgressWiring(connectToProgressIndicator(source));
    // These are signal names in text form, as setCanceler() and setSuspender() take them. The
    // compiler does not check them, so a signal renamed in the progress strip must be changed here
    // and in connectConversionPages() by hand.
    const char *cancel = SIGNAL(cancelRequested());
    const char *suspend = SIGNAL(suspendChangeRequested(bool));
    form.sendPackageButton->setCanceler(indicator, cancel);
    form.sendPackageButton->setSuspender(indicator, suspend);
    for (BaseTreeView *list : {static_cast<BaseTreeView *>(form.pcTreeView), static_cast<BaseTreeView *>(keyboardList)}) {
        list->setCanceler(indicator, cancel);
        list->setSuspender(indicator, suspend);
    }
}

void MainWindow::connectConversionPages()
{
    PhraseConverterWidget *phrasePage = form.pagePhraseConvert;
    CardAudioWidget *audioPage = form.pageAudio;
    CommandProgressIndicator *indicator = form.commandProgressIndicator;
    audioPage->setKeyboardCommunicator(keyboardCommunicator);

    // The converter settings stay as they are while conversions are queued.
    connect(keyboardCommunicator, &comm::BaseKeyboardCommunicator::newHeavyCommandRegistered, phrasePage,
            &PhraseConverterWidget::disableSettingPanel);
    connect(indicator, &CommandProgressIndicator::hided, phrasePage, &PhraseConverterWidget::enableSettingPanel);
    connect(phrasePage, &PhraseConverterWidget::notifyError, this, &MainWindow::showError);
    connect(audioPage, &CardAudioWidget::notifyError, this, &MainWindow::showError);
    connect(phrasePage, &PhraseConverterWidget::reloaded, this, &MainWindow::reconnectByReloadButton);
    connect(this, &MainWindow::phraseConvertModeTransitioned, phrasePage, &PhraseConverterWidget::reload);
    connect(this, &MainWindow::audioModeTransitioned, audioPage, &CardAudioWidget::reload);

    // The phrase list and the audio page's lists start heavy commands.
    QList<QObject *> sources{phrasePage->phraseTreeView()};
    // The audio page names its own command sources, so a widget it adds to that list is wired to
    // the strip without a change here.
    sources += audioPage->commandWidgets();
    for (QObject *source : sources) {
        noteProgressWiring(connectToProgressIndicator(source));
        // Sources can be of other classes than BaseTreeView. All of them are joined to the strip's
        // counting, while the canceler and suspender are set here for the lists alone.
        if (auto *list = qobject_cast<BaseTreeView *>(source)) {
            list->setCanceler(indicator, SIGNAL(cancelRequested()));
            list->setSuspender(indicator, SIGNAL(suspendChangeRequested(bool)));
        }
    }
}

void MainWindow::waitForFirstConnectAnswer()
{
    // Every path of the attempt answers: at once, or through the model-name
    // question within the communicator's bounds. The wait is bounded all the
    // same; no answer by then counts as no keyboard. User input waits.
    firstConnectAnswered = false;
    // The window is not shown while the constructor runs, so the strip does not count as visible
    // and the attempt is made at once instead of being put off.
    reconnect(true);
    QDeadlineTimer deadline(2 * keyboardCommunicator->blockingWaitLimitMs());
    QTimer wake; // lets the loop look at the deadline while nothing arrives
    wake.start(50);
    while (!firstConnectAnswered && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (!firstConnectAnswered) {
        // Deleting the answer object comes first: with it goes the connection of its slot, so a
        // name arriving after the deadline cannot turn the reported failure into a connection. The
        // flag is set by hand because reconnectFailedAction() does not set it.
        delete pendingAnswer.data();
        reconnectFailedAction();
        firstConnectAnswered = true;
    }
}

MainWindow::~MainWindow()
{
    reconnectTimer.stop();
    // The strip hides while the window's children go, and its hided() must
    // not reach a window that is half destroyed.
    disconnect(form.commandProgressIndicator, nullptr, this, nullptr);
    // The hooks are static and outlive the window, so they are taken back here. The test leaves
    // them alone when another window has registered itself since.
    if (s_mainWindow == this) {
        s_mainWindow = nullptr;
        ted::data::PsAllParameterHandler::setWaitingWindowQuery(nullptr);
        ted::gui::WaitingNotice::setFactory({});
    }
}

// ---- modes ------------------------------------------------------------------

QList<MainWindow::Mode> MainWindow::modes() const
{
    // The one table that ties a mode's button to its page and to the signal sent when the page
    // appears. A button without a row does nothing in onClickModeButton(), and a page whose signal
    // is null appears without an announcement.
    return {
        {form.toolButtonParameterEdit, form.pageParameterEditor, &MainWindow::parameterEditModeTransitioned},
        {form.toolButtonTransfer, form.pageTransfer, &MainWindow::transferModeTransitioned},
        {form.toolButtonBackup, form.pageBackup, &MainWindow::backupModeTransitioned},
        {form.toolButtonUserWaveConvert, form.pageUserWave, &MainWindow::userWaveConvertModeTransitioned},
        {form.toolButtonPhraseConvert, form.pagePhraseConvert, &MainWindow::phraseConvertModeTransitioned},
        {form.toolButtonAudioImport, form.pageAudio, &MainWindow::audioModeTransitioned},
        {form.toolButtonPackageEdit, form.pagePackageEdit, &MainWindow::packageEditModeTransitioned},
        {form.toolButtonPackageTransfer, form.pagePackageTransfer, &MainWindow::packageTransferModeTransitioned},
        {form.toolButtonPreference, form.pagePreference, &MainWindow::preferenceModeTransitioned},
        {form.toolButtonForCheck, form.pageForCheck, nullptr},
        {form.toolButtonForMultiple, form.pageForMultiple, nullptr},
    };
}

// Just switches the page; the mode's signal follows from the stack's currentChanged(). Pressing
// the button of the page already shown changes no index, so it neither clears the queue nor
// reloads anything.
void MainWindow::onClickModeButton()
{
    for (const Mode &mode : modes()) {
        if (mode.button == sender()) {
            form.stackedWidget->setCurrentWidget(mode.page);
            return;
        }
    }
}

// Connected by its name through setupUi(), so renaming the slot or the stacked widget breaks the
// link without a compile error.
void MainWindow::on_stackedWidget_currentChanged(int index)
{
    emitModeTransitionedSignal(form.stackedWidget->widget(index));
}

void MainWindow::installParameterEditorServices()
{
    // The editor tabs sit below the shell: they are handed the detachable
    // tabs and the user-data folder.
    ted::gui::TabWidgetServices tabs;
    tabs.create = [](QWidget *parent) { return new DetachableTabWidget(parent); };
    tabs.setDetachedWindowTitle = [](QTabWidget *widget, QWidget *page, const QString &title) {
        if (auto *detachable = qobject_cast<DetachableTabWidget *>(widget))
            detachable->setDetachedWindowTitle(page, title);
    };
    // The tab services also have to cope with a plain QTabWidget. Here it falls back to
    // widget(index), while the two setters around it do nothing when the cast fails.
    tabs.getWidget = [](QTabWidget *widget, int index) {
        auto *detachable = qobject_cast<DetachableTabWidget *>(widget);
        return detachable ? detachable->getWidget(index) : widget->widget(index);
    };
    tabs.setDetachedWindowVisibles = [](QTabWidget *widget, bool visible) {
        if (auto *detachable = qobject_cast<DetachableTabWidget *>(widget))
            detachable->setDetachedWindowVisibles(visible);
    };
    ted::gui::setTabWidgetServices(tabs);
    // The present services are read, changed in one entry and written back, so whatever was set in
    // the others is kept.
    ped::gui::ParameterEditorWidget::Services services = ped::gui::ParameterEditorWidget::services();
    services.dataDirectory = [] { return etc::Settings::get()->mainDataDirectory(); };
    ped::gui::ParameterEditorWidget::setServices(services);
}

// The order matters: the queue is emptied before the mode's signal goes out, because that signal
// makes the new page reload, and keyboard requests made by the reload would otherwise be thrown
// away with the old page's.
void MainWindow::emitModeTransitionedSignal(QWidget *page)
{
    // Windows detached from the editor tabs show only in their mode.
    form.pageParameterEditor->setDetachedWindowVisibles(page == form.pageParameterEditor);
    // Queued keyboard exchanges belong to the page that is left; a command
    // that runs already goes on.
    keyboardCommunicator->clearQueue();
    form.stackedWidget->setFocus(Qt::OtherFocusReason);
    for (const Mode &mode : modes()) {
        if (mode.page == page && mode.signal) {
            Q_EMIT(this->*mode.signal)();
            return;
        }
    }
}

void MainWindow::selectPrefTab()
{
    form.toolButtonPreference->click();
}

void MainWindow::on_aboutQtButton_clicked()
{
    QMessageBox::aboutQt(this);
}

void MainWindow::enableModeChange()
{
    form.frameModeChanger->setEnabled(true);
}

void MainWindow::disableModeChange()
{
    form.frameModeChanger->setEnabled(false);
}

void MainWindow::enableBackupMode()
{
    form.pageBackup->setEnabled(true);
}

void MainWindow::disableBackupMode()
{
    form.pageBackup->setEnabled(false);
}

void MainWindow::enablePackageTransferMode()
{
    form.pagePackageTransfer->setEnabled(true);
}

void MainWindow::disablePackageTransferMode()
{
    form.pagePackageTransfer->setEnabled(false);
}

void MainWindow::setNormalTextToKeyboardProgressBar()
{
    // QProgressBar replaces %p by the percentage, and the second percent sign is plain text: a
    // value of 25 with a maximum of 100 reads "25% used".
    form.keyboardProgressBar->setFormat(QStringLiteral("%p% used"));
}

// Shows an empty bar with the error text. After reset() the bar has no value and shows no text, so
// the value is set to 0 again at the end. The maximum is 1 because a range of 0 to 0 would turn
// the bar into a busy indicator. Going back to normal restores just the format; the numbers come
// from the list's memory signals.
void MainWindow::setErrorTextToKeyoardProgressBar()
{
    form.keyboardProgressBar->reset();
    form.keyboardProgressBar->setFormat(QStringLiteral("<Error>"));
    form.keyboardProgressBar->setMaximum(1);
    form.keyboardProgressBar->setMinimum(0);
    form.keyboardProgressBar->setValue(0);
}

void MainWindow::slotParameterEditorInitializeProgress(double p)
{
    setProgressToSplash(EditorsInitializing, p);
}

// Maps a phase's own progress, 0 to 1, onto its share of the splash bar: the steps before the
// editors fill the first tenth, the editors the rest. An editor progress of 0.5 gives 0.1 + 0.9 *
// 0.5 = 0.55. Does nothing without a splash window.
void MainWindow::setProgressToSplash(InitalizePhase phase, double p)
{
    if (!splashWindow)
        return;
    switch (phase) {
    case BeforeEditors:
        splashWindow->setProgress(0.1 * p);
        break;
    case EditorsInitializing:
        splashWindow->setProgress(0.1 + 0.9 * p);
        break;
    case Done:
        splashWindow->setProgress(1.0);
        break;
    }
}

void MainWindow::changeCommunicationWidgetsEnabled(bool on)
{
    for (QWidget *w : {form.widgetTransferKeyboard, form.widgetBackupKeyboard, form.widgetBackupSendReceive,
                       form.widgetPackageTransferKeyboard, form.widgetPackageTransferSend})
        w->setEnabled(on);
}

bool MainWindow::connectToProgressIndicatorInternal(QObject *source, const char *startSlot)
{
    // The sources are lists and buttons of several classes that share these
    // signal names, so the connections go by name; Qt checks the names only
    // here, and a source it could not wire would run its commands with the
    // strip never showing them. Every connection is tried and each failure
    // named.
    CommandProgressIndicator *indicator = form.commandProgressIndicator;
    struct Wire {
        const char *signal;
        const char *slot;
    };
    // A slot may take fewer arguments than the signal carries, so the result of commandFinished()
    // is dropped and the strip merely counts. The current count goes up with each finished command
    // and the maximum with each one registered.
    const Wire wires[] = {
        {SIGNAL(commandStarted(QVariant)), startSlot},
        {SIGNAL(commandProgress(int,int)), SLOT(setProgressValue(int,int))},
        {SIGNAL(commandFinished(QVariant)), SLOT(incrementCommandCountCurrent())},
        {SIGNAL(newCommandRegistered()), SLOT(incrementCommandCountMax())},
    };
    bool ok = true;
    for (const Wire &wire : wires) {
        // The returned connection tests false when either name does not exist. The loop goes on
        // after a failure, so one missing signal does not keep the others from being joined.
        if (connect(source, wire.signal, indicator, wire.slot))
            continue;
        // The texts carry Qt's one-digit code of signal or slot in front.
        qWarning("MainWindow: %s of %s (%s) not connected to the progress indicator's %s",
                 wire.signal + 1, source->metaObject()->className(), qPrintable(source->objectName()),
                 wire.slot ? wire.slot + 1 : "(no slot)");
        ok = false;
    }
    return ok;
}

bool MainWindow::connectToProgressIndicator(QObject *source)
{
    return connectToProgressIndicatorInternal(source, SLOT(start(QVariant)));
}

bool MainWindow::connectToProgressIndicatorWithoutTotalProgress(QObject *source)
{
    return connectToProgressIndicatorInternal(source, SLOT(startWithoutTotalProgress(QVariant)));
}

void MainWindow::showError(comm::CommandErrorCode::T code, QString text)
{
    MessageDialog::request(code, QVariant(text));
}

// ---- geometry and closing ---------------------------------------------------

void MainWindow::moveToInsideOfScreen(QWidget *w) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !w)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    int left = frame.left();
    int top = frame.top();
    // Pushes the window back by what sticks out. With the available bottom at 1039 and a frame
    // from 500 to 1199, the top moves by -160 to 340.
    if (available.bottom() < frame.bottom())
        top += available.bottom() - frame.bottom();
    if (available.right() < frame.right())
        left += available.right() - frame.right();
    // Applied last so that the top left corner wins: a frame from 0 to 1199 on that screen would
    // be moved to -160, and is set back to 0. The title bar then stays in reach, and the excess
    // hangs over the lower or right edge.
    left = qMax(left, available.left());
    top = qMax(top, available.top());
    // move() counts the frame of a top-level window, so the frame's coordinates can be used as
    // they are.
    w->move(left, top);
}

// Shift+Tab walks the focus chain back to the widget before. A list linked
// anew in the form's order (followFormTabOrder) leaves its viewport where
// the chain had it, and Qt's own walk back takes that viewport for the list
// it hands its focus to, wherever it stands: the walk back here passes over
// every widget that hands its focus to another, so that the list is met in
// its own place.
bool MainWindow::focusNextPrevChild(bool next)
{
    QWidget *from = focusWidget();
    // Forward steps, a missing focus widget and a focus widget in another window are left to Qt.
    if (next || !from || from->window() != this)
        return QMainWindow::focusNextPrevChild(next);
    // The focus chain is a ring, so the walk ends when it comes back to its start. If no widget on
    // the way can take the focus, Qt's own step is made below.
    for (QWidget *w = from->previousInFocusChain(); w && w != from; w = w->previousInFocusChain()) {
        if (w->focusProxy() || w->window() != this || !w->isVisibleTo(this) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // The reason tells the widget that it was reached backwards, as it would be told after
        // Qt's own Shift+Tab.
        w->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

// The base class accepts the event first, and each check may then take that back with ignore().
// The order is the lock, the unsaved package, then running commands. Nothing is canceled or saved
// as settings until the user has passed all the questions, so a refused close leaves the transfers
// running.
void MainWindow::closeEvent(QCloseEvent *e)
{
    QMainWindow::closeEvent(e);
    if (locked) {
        e->ignore();
        return;
    }
    if (!form.treeViewPackageContents->confirmModifiedPackageSave()) {
        e->ignore();
        return;
    }
    if (form.commandProgressIndicator->isVisible()) {
        if (!MessageDialog::confirmExitAppOnProcessing()) {
            e->ignore();
            return;
        }
        // Cancels without asking, as the user has just confirmed the exit.
        form.commandProgressIndicator->requestCancelWithoutConfirm();
        endCommandsForExit();
    }
    e->accept();
    etc::Settings *settings = etc::Settings::get();
    // A maximized window leaves the stored geometry alone, so the next start still has the last
    // normal size and place.
    if (!isMaximized()) {
        settings->m_windowGeometry = geometry();
        settings->save();
    }
    DetachableTabWidget::saveAllTabSettings(settings);
    // Closes the other top-level windows too, such as detached tabs, which would otherwise stay
    // open. Their tab settings are saved just before, while they still exist.
    QApplication::closeAllWindows();
}

void MainWindow::endCommandsForExit()
{
    // The user chose to exit: nothing queued may start, and a running command
    // (also one that is suspended, waiting for an answer) is canceled and
    // given a bounded time to end, so that closing always ends the program.
    keyboardCommunicator->clearQueue();
    // Canceling comes after the queue is emptied, so that the end of the running command finds no
    // queued one to start.
    keyboardCommunicator->cancelAllCommands();
    keyboardCommunicator->communicationThread()->cancelCurrentAndWait(comm::BaseKeyboardCommunicator::COMMAND_END_WAIT_MS);
}

void MainWindow::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        form.retranslateUi(this);
}

// ---- keyboard connection ----------------------------------------------------

void MainWindow::devicePluggedEvent()
{
    // Each plug-in grants a full set of retries, even when the last set was used up. With a
    // keyboard already connected the event leads to no attempt.
    reconnectRetryCount = 0;
    if (deviceConnected)
        return;
    armReconnectTimer(s_pluggedDelayMs);
}

// Like a plug-in with a delay of the caller's choice, except that the retry count is not reset.
void MainWindow::reconnectByTimer(int ms)
{
    if (deviceConnected)
        return;
    armReconnectTimer(ms);
}

void MainWindow::armReconnectTimer(int ms)
{
    reconnectTimer.stop();
    // The timer may be armed many times. The unique connection keeps one timeout from starting
    // several attempts, and the stop() before it means that the last delay given counts.
    connect(&reconnectTimer, &QTimer::timeout, this, &MainWindow::challengeReconnect, Qt::UniqueConnection);
    reconnectTimer.setSingleShot(true);
    reconnectTimer.start(ms);
}

void MainWindow::challengeReconnect()
{
    // Deferrals may have added several connections; one attempt follows.
    disconnect(form.commandProgressIndicator, &CommandProgressIndicator::hided, this, &MainWindow::challengeReconnect);
    reconnect(false);
}

bool MainWindow::deferWhileCommandsRun()
{
    // An attempt empties the command queue and replaces the ports: never
    // under a running transfer. It is made when the strip hides.
    if (!form.commandProgressIndicator->isVisible())
        return false;
    // Whatever was put off, a full attempt through challengeReconnect() follows once the strip
    // hides. A caller that gets true has to return without touching the ports or the queue.
    connect(form.commandProgressIndicator, &CommandProgressIndicator::hided, this, &MainWindow::challengeReconnect);
    return true;
}

void MainWindow::reconnect(bool)
{
    if (deferWhileCommandsRun())
        return;
    // challengeReconnect() calls this function directly, so sender() still names the object whose
    // signal started it. An attempt put off until hided() therefore does not count as the timer's
    // and is not retried.
    const bool byTimer = sender() == &reconnectTimer;
    delete pendingAnswer.data();
    etc::Settings *settings = etc::Settings::get();
    if (settings->m_autoSearch) {
        if (keyboardCommunicator->reopenDevice()) {
            const midi::DeviceHandler *handler = keyboardCommunicator->deviceHandler();
            // The ports found by the search are stored, so that with the search switched off later
            // the same pair is opened from these settings.
            settings->m_in = handler->inDevice()->deviceInfo().toString();
            settings->save();
            settings->m_out = handler->outDevice()->deviceInfo().toString();
            settings->save();
        } else if (byTimer && reconnectRetryCount < kReconnectRetries) {
            // With the default delays the first attempt comes 1000 ms after the plug-in, and each
            // of four failed searches arms the next one 3000 ms later. At the fifth failure the
            // count is 4, so the timer is not armed again and the failure is reported.
            ++reconnectRetryCount;
            if (!deviceConnected)
                armReconnectTimer(s_retryDelayMs);
        } else {
            reconnectResult(QString());
        }
    } else {
        // Opens the stored ports. Whether a known keyboard is behind them shows in the answer to
        // the model-name question below.
        keyboardCommunicator->reopenDevice(settings->m_in, settings->m_out);
    }
    pendingAnswer = new ModelNameAnswer(this);
    // The answer object belongs to the window's thread. With an automatic connection, a name
    // reported from another thread is queued to this one, so reconnectResult() can touch the
    // widgets.
    keyboardCommunicator->beginModelNameGetting(pendingAnswer, SLOT(answer(QString)), Qt::AutoConnection);
}

// Decides the outcome of an attempt and returns whether a keyboard is connected. The name is
// trimmed before it is looked up. An empty or unknown name fails without the revision being asked
// for, and so does a known name whose revision matches no model.
bool MainWindow::reconnectResult(QString name)
{
    name = name.trimmed();
    KeyboardInfo *model = nullptr;
    unsigned int revision = 0;
    if (KeyboardInfo::fromName(name)) {
        revision = keyboardCommunicator->getRevision();
        model = KeyboardInfo::fromNameAndRevision(name, revision);
    }
    if (model) {
        // The new model is set before the category box reloads and before the success signal goes
        // out, so that whoever reacts to them finds the model that just answered.
        KeyboardInfo::sm_nowKeyboard = model;
        setConnectedTexts(name);
        changeCommunicationWidgetsEnabled(true);
        etc::Settings *settings = etc::Settings::get();
        settings->m_lastConnectedModel = name;
        settings->save();
        // Stored together with the name, since the constructor needs both to find the same model
        // at the next start.
        settings->m_lastConnectedRevision = revision;
        settings->save();
        setWindowTitle(normalTitle());
        // The transfer lists follow the category box: the keyboard list
        // reads the areas of the keyboard that just answered.
        form.comboBoxNormal->reload();
        deviceConnected = true;
        Q_EMIT midiDeviceConnectionSucceeded();
    } else {
        reconnectFailedAction();
    }
    // Set on success and on failure alike: it ends the loop in waitForFirstConnectAnswer(), which
    // waits for an answer and not for a keyboard.
    firstConnectAnswered = true;
    return model != nullptr;
}

void MainWindow::setConnectedTexts(const QString &name)
{
    form.labelKeyboardName->setText(name);
    form.labelBackupKeyboardName->setText(name);
    form.labelPackageKeyboardName->setText(name);
}

// The common way into the disconnected state, for a failed attempt, an expired first wait and a
// keyboard that no longer answers. The flag is cleared first, so a later plug-in may start the
// timer again and the receivers of the failure signal see the new state.
void MainWindow::reconnectFailedAction()
{
    deviceConnected = false;
    keyboardCommunicator->close();
    setWindowTitle(normalTitle() + QLatin1Char(' ') + disconnectedText());
    setConnectedTexts(disconnectedText());
    changeCommunicationWidgetsEnabled(false);
    // The rows of a keyboard that is gone say nothing true any more.
    form.keyboardTreeView->reload();
    Q_EMIT midiDeviceConnectionFailed();
}

// Asks over the ports that are open now and reopens nothing. If name and revision still belong to
// a known model, nothing changes; otherwise the window goes to the disconnected state. The
// revision is asked for after the name has been recognized.
void MainWindow::recheckConnectedKeyboard()
{
    const QString name = keyboardCommunicator->getModelName().trimmed();
    if (!KeyboardInfo::fromName(name)) {
        reconnectFailedAction();
        return;
    }
    const unsigned int revision = keyboardCommunicator->getRevision();
    if (!KeyboardInfo::fromNameAndRevision(name, revision))
        reconnectFailedAction();
}

// The slot is not told which device went, so it does not assume that it was the keyboard and asks
// it instead.
void MainWindow::deviceUnpluggedEvent()
{
    if (!deviceConnected)
        return;
    // Under running commands the simple check becomes a full attempt once the strip hides, because
    // that is what deferWhileCommandsRun() connects.
    if (deferWhileCommandsRun())
        return;
    recheckConnectedKeyboard();
}

// While connected, a press just checks that the keyboard still answers. If it does not, this press
// ends in the disconnected state, and the next one tries to connect.
void MainWindow::reconnectByReloadButton()
{
    if (deviceConnected) {
        deviceUnpluggedEvent();
        return;
    }
    // An attempt put off earlier is replaced by the one made now; if commands still run,
    // reconnect() puts it off anew.
    disconnect(form.commandProgressIndicator, &CommandProgressIndicator::hided, this, &MainWindow::challengeReconnect);
    reconnect(false);
}

} // namespace gui
} // namespace dman
} // namespace kov

#include "MainWindow.moc"
