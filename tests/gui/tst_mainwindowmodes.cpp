// The main window's modes: the buttons and the pages they show, the heavy-
// command lock of mode changes and of the phrase settings, the wiring of
// every progress strip's sources and of the conversion pages.

#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/gui/CardAudioWidget.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/PhraseConverterWidget.h"
#include "dm/source/gui/Settings.h"
#include "tests/gui/MainWindowTestBase.h"
#include "tests/support/MainWindowHost.h"
#include "tests/support/Waits.h"
#include "ui_CardAudioWidget.h"
#include "ui_PhraseConverterWidget.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using kov::dman::gui::CommandProgressIndicator;
using kov::dman::gui::MainWindow;
using kov::test::MainWindowHost;

using kov::test::MainWindowTestBase;

namespace {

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

} // namespace

class TestMainWindowModes : public MainWindowTestBase
{
    Q_OBJECT

private Q_SLOTS:
    // One window for every case: none of them depends on how the window
    // started, and each leaves it as it found it (see cleanup).
    void initTestCase()
    {
        prepareProcess();
        m_host = std::make_unique<MainWindowHost>();
        QVERIFY(m_host->window());
    }
    void cleanupTestCase() { m_host.reset(); }
    void init() { resetCase(); }
    // Back to the state the window starts in: the parameter editor's page,
    // hidden, no run of commands and so no lock. A case may end while the
    // strip still waits to hide; hiding it now ends that run, and the strip's
    // end-of-run signal, sent once more, lifts what a heavy command locked
    // while the window was hidden.
    void cleanup()
    {
        MainWindow *w = m_host->window();
        w->ui().toolButtonParameterEdit->click();
        CommandProgressIndicator *indicator = w->ui().commandProgressIndicator;
        indicator->hide();
        Q_EMIT indicator->hided();
        w->hide();
        QCOMPARE(w->ui().stackedWidget->currentWidget(), w->ui().pageParameterEditor);
        QVERIFY(w->ui().frameModeChanger->isEnabled());
        QCOMPARE(indicator->registeredCount(), 0);
        QCOMPARE(indicator->finishedCount(), 0);
    }

    void modeButtonsShowTheirPage_data();
    void modeButtonsShowTheirPage();
    void clickOnCurrentModeDoesNothing();
    void hiddenButtons();
    void heavyCommandLocksModeChanges();
    void progressIndicatorWiringIsChecked_data();
    void progressIndicatorWiringIsChecked();
    void conversionPagesAreWired();
    void heavyCommandLocksThePhraseSettings();
    void tabFollowsTheFormsOrder_data();
    void tabFollowsTheFormsOrder();

private:
    std::unique_ptr<MainWindowHost> m_host;
};

void TestMainWindowModes::modeButtonsShowTheirPage_data()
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

void TestMainWindowModes::modeButtonsShowTheirPage()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QByteArray, signal);
    MainWindowHost &host = *m_host;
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

void TestMainWindowModes::clickOnCurrentModeDoesNothing()
{
    MainWindowHost &host = *m_host;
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

void TestMainWindowModes::hiddenButtons()
{
    MainWindowHost &host = *m_host;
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

void TestMainWindowModes::heavyCommandLocksModeChanges()
{
    MainWindowHost &host = *m_host;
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
    QVERIFY(hided.wait(kov::test::kEventWaitMs));
    QVERIFY(w->ui().frameModeChanger->isEnabled());
    QVERIFY(w->ui().pageBackup->isEnabled());
    QVERIFY(w->ui().pagePackageTransfer->isEnabled());
}

void TestMainWindowModes::progressIndicatorWiringIsChecked_data()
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

void TestMainWindowModes::progressIndicatorWiringIsChecked()
{
    QFETCH(QString, source);
    QFETCH(bool, withoutTotalProgress);
    QFETCH(QString, unwired);
    MainWindowHost &host = *m_host;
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

void TestMainWindowModes::conversionPagesAreWired()
{
    MainWindowHost &host = *m_host;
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
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 2, kov::test::kEventWaitMs);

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

void TestMainWindowModes::heavyCommandLocksThePhraseSettings()
{
    MainWindowHost &host = *m_host;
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
    QVERIFY(hided.wait(kov::test::kEventWaitMs));
    QVERIFY(settings->isEnabled());
}

void TestMainWindowModes::tabFollowsTheFormsOrder_data()
{
    QTest::addColumn<QString>("button");     // the mode shown
    QTest::addColumn<int>("packageTab");     // the package tab shown; -1: leave it
    QTest::addColumn<QStringList>("order");  // the form's tab order of the page's widgets
    const QStringList packageEdit{"comboBoxPackage",         "treeViewPackageEditPcFile", "tabWidgetPackage",
                                  "treeViewPackageContents", "treeViewPackageAllContents", "packageNewButton",
                                  "packageOpenButton",       "packageSaveButton",          "packageEditReloadButton"};
    QTest::newRow("transfer") << "toolButtonTransfer" << -1
                              << QStringList{"comboBoxNormal", "pcTreeView", "keyboardTreeView", "transferReloadButton"};
    QTest::newRow("package edit, current category") << "toolButtonPackageEdit" << 0 << packageEdit;
    QTest::newRow("package edit, all categories") << "toolButtonPackageEdit" << 1 << packageEdit;
    QTest::newRow("package transfer") << "toolButtonPackageTransfer" << -1
                                      << QStringList{"dataPackageFileTreeView", "sendPackageButton",
                                                     "packageTransferReloadButton"};
}

// Tab walks the running window's page in the form's order, over the widgets
// a user can reach (shown and enabled), and comes round again: a tab widget
// stands for its tab bar, followed by the lists of the page it shows.
// Shift+Tab walks it back.
void TestMainWindowModes::tabFollowsTheFormsOrder()
{
    QFETCH(QString, button);
    QFETCH(int, packageTab);
    QFETCH(QStringList, order);
    MainWindow *w = m_host->window();
    w->findChild<QToolButton *>(button)->click();
    if (packageTab >= 0)
        w->ui().tabWidgetPackage->setCurrentIndex(packageTab);
    // The window's own focus widget: a window the platform has not made
    // active moves it on Tab as an active one does.
    w->show();

    // What a name of the form stands for when it has the focus.
    const auto named = [w](const QString &name) -> QWidget * {
        auto *widget = w->findChild<QWidget *>(name);
        if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            return tabs->tabBar();
        return widget;
    };
    QList<QWidget *> reachable;
    for (const QString &name : qAsConst(order)) {
        QWidget *widget = named(name);
        QVERIFY2(widget, qPrintable(name));
        if (widget->isVisibleTo(w) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            reachable.append(widget);
    }
    QVERIFY(reachable.size() >= 2);

    // Round the whole window once from the page's first widget; the page's
    // widgets as they come, each time the focus moves to one.
    QWidget *first = reachable.first();
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(w->focusWidget(), first);
    QStringList visited{first->objectName()};
    QWidget *at = first;
    bool round = false;
    for (int press = 0; press < 200 && !round; ++press) {
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget *next = w->focusWidget();
        QVERIFY(next);
        round = next == first;
        if (next != at && reachable.contains(next) && !round)
            visited << next->objectName();
        at = next;
    }
    QStringList expected;
    for (QWidget *widget : qAsConst(reachable))
        expected << widget->objectName();
    QVERIFY2(visited == expected,
             qPrintable(QStringLiteral("Tab visits %1 of %2").arg(visited.join(QLatin1String(", ")),
                                                                expected.join(QLatin1String(", ")))));
    QVERIFY2(round, "Tab never came back to the page's first widget");

    // And from each of them, Tab goes on to the next (a list Tab never left
    // would keep it).
    for (int i = 0; i + 1 < reachable.size(); ++i) {
        QWidget *from = reachable.at(i);
        from->setFocus(Qt::TabFocusReason);
        at = from;
        for (int press = 0; press < 200 && (at == from || !reachable.contains(at)); ++press) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = w->focusWidget();
            QVERIFY(at);
        }
        QVERIFY2(at == reachable.at(i + 1), qPrintable(QStringLiteral("Tab from %1 reaches %2, not %3")
                                                          .arg(from->objectName(), at->objectName(),
                                                               reachable.at(i + 1)->objectName())));
    }

    // Shift+Tab walks the same order back: from each widget to the one
    // before it, and from the mode button shown, over the mode buttons
    // before it (the window's stops after the page), to the page's last
    // widget.
    QWidget *modeButton = w->findChild<QToolButton *>(button);
    QList<QWidget *> stops = reachable;
    stops.append(modeButton);
    for (int i = 1; i < stops.size(); ++i) {
        QWidget *from = stops.at(i);
        from->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(w->focusWidget(), from);
        at = from;
        for (int press = 0; press < 200 && (at == from || !stops.contains(at)); ++press) {
            QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
            at = w->focusWidget();
            QVERIFY(at);
        }
        QVERIFY2(at == stops.at(i - 1), qPrintable(QStringLiteral("Shift+Tab from %1 reaches %2, not %3")
                                                      .arg(from->objectName(), at->objectName(),
                                                           stops.at(i - 1)->objectName())));
    }
}

QTEST_MAIN(TestMainWindowModes)
#include "tst_mainwindowmodes.moc"
