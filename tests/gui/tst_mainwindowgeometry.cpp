// The main window's geometry and closing: placement inside the screen, the
// stored geometry restored and clamped, the close questions while commands
// run or the window is locked, and detached tabs kept over a restart.

#include "dm/source/comm/AbstractCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/DetachableTabWidget.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/gui/WaitingNotifierWindow.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/gui/MainWindowTestBase.h"
#include "tests/support/MainWindowHost.h"
#include "tests/support/Waits.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QVBoxLayout>
#include <QTest>

#include <memory>

using kov::dman::comm::AbstractCommand;
using kov::dman::comm::CommandQueue;
using kov::dman::gui::CommandProgressIndicator;
using kov::dman::gui::DetachableTabWidget;
using kov::dman::gui::WaitingNotifierWindow;
using kov::dman::etc::Settings;
using kov::dman::gui::MainWindow;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::test::MainWindowHost;

using kov::test::MainWindowTestBase;

namespace {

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

// A tab stored as detached into a window at the given place, as a close
// before this start would have left it.
void storeDetachedTab(const QString &key, const QRect &geometry)
{
    kov::dman::etc::DetachableTabSettings record;
    record.name = key;
    record.detached = true;
    record.geometry = geometry;
    Settings::get()->saveDetachableTabSettings(record);
}

} // namespace

class TestMainWindowGeometry : public MainWindowTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareProcess(); }
    void init()
    {
        // One host at a time: only the placement's rows share one.
        if (qstrcmp(QTest::currentTestFunction(), "moveToInsideOfScreen") != 0)
            m_placing.reset();
        resetCase();
    }
    void cleanupTestCase() { m_placing.reset(); }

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
    void parameterEditTabsSurviveRestart();

private:
    // The window whose placement of another widget the rows of
    // moveToInsideOfScreen ask for: the placement reads the screen and the
    // widget alone, so the rows share the window the first one built.
    std::unique_ptr<MainWindowHost> m_placing;
};

void TestMainWindowGeometry::closeWithCommandsRunning_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("Exit? No") << false;
    QTest::newRow("Exit? Yes") << true;
}

void TestMainWindowGeometry::closeWithCommandsRunning()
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
    QVERIFY(job->started.tryAcquire(1, kov::test::kEventWaitMs));
    startCommand(indicator);

    m_answer = exit ? QMessageBox::Yes : QMessageBox::No;
    QCOMPARE(w->close(), exit);
    QCOMPARE(m_messages, QStringList{QStringLiteral("Exit?")});
    if (!exit) {
        QVERIFY(w->isVisible());
        QVERIFY(!job->ended);
        job->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(job->ended, kov::test::kEventWaitMs);
        return;
    }
    // The job was canceled and had ended when close() returned.
    QVERIFY(job->ended);
    QVERIFY(!w->isVisible());
}

void TestMainWindowGeometry::moveToInsideOfScreen_data()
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

void TestMainWindowGeometry::moveToInsideOfScreen()
{
    QFETCH(QRect, geometry);
    QFETCH(QPoint, expected);
    if (!m_placing)
        m_placing = std::make_unique<MainWindowHost>();
    QWidget widget;
    widget.setGeometry(geometry);
    m_placing->window()->moveToInsideOfScreen(&widget);
    QCOMPARE(widget.frameGeometry().topLeft(), expected);
}

void TestMainWindowGeometry::restoredGeometryIsClampedToTheScreen_data()
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("keepsSize");
    QTest::newRow("inside") << QRect(a.left() + 10, a.top() + 10, 660, 490) << true;
    QTest::newRow("partly beyond right and bottom") << QRect(a.right() - 100, a.bottom() - 100, 700, 500) << true;
    QTest::newRow("saved on a larger screen") << QRect(a.left() + 300, a.top() + 200, a.width() + 400, a.height() + 300)
                                              << false;
}

void TestMainWindowGeometry::restoredGeometryIsClampedToTheScreen()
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

void TestMainWindowGeometry::closeStoresGeometry()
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

void TestMainWindowGeometry::closeWhileLockedIsIgnored()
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

void TestMainWindowGeometry::closeWhileWaitingWindowIsShownIsIgnored()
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

void TestMainWindowGeometry::detachedTabsAreRestoredAndSaved()
{
    // A tab widget of the editors, saved detached by an earlier run.
    DetachableTabWidget tabs;
    tabs.setProperty("ID", QStringLiteral("TestTabs"));
    for (const QString &text : {QStringLiteral("First"), QStringLiteral("Second")}) {
        auto *page = new QWidget;
        (new QVBoxLayout(page))->addWidget(new QLabel(text));
        tabs.addTab(page, text);
    }
    storeDetachedTab(QStringLiteral("TestTabs-Second"), QRect(40, 50, 300, 200));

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
void TestMainWindowGeometry::parameterEditTabsSurviveRestart()
{
    storeDetachedTab(QStringLiteral("ParameterEdit- Tone Z2 "), QRect(60, 70, 400, 300));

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
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kov::test::kEventWaitMs);
    w->ui().toolButtonTransfer->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kov::test::kEventWaitMs);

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

QTEST_MAIN(TestMainWindowGeometry)
#include "tst_mainwindowgeometry.moc"
