/*
 * Creates real waiting and splash windows and checks what a user and the main window's lock would
 * notice. The waiting window keeps its count, suppression, display state and lock handler in
 * statics shared by all instances, so the order in which windows are made and destroyed decides
 * each result. A recording handler turns lock calls into a list that the tests compare as a whole,
 * which catches extra calls as well as lost ones. The splash tests need none of that state and
 * read the child widgets directly.
 */
#include "dm/source/gui/SplashWindow.h"
#include "dm/source/gui/WaitingNotifierWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <memory>

using kov::dman::gui::SplashWindow;
using kov::dman::gui::WaitingNotifierWindow;

namespace {
// What the main window's lock saw, in order.
QList<bool> s_locks;
void recordLock(bool locked)
{
    s_locks.append(locked);
}
} // namespace

class TestWaitingWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WaitingNotifierWindow::setLockHandler(&recordLock); }
    void cleanupTestCase() { WaitingNotifierWindow::setLockHandler(nullptr); }

    // The statics outlive a test, so a window or display flag left over from the previous one
    // fails here instead of distorting the next.
    void init()
    {
        s_locks.clear();
        WaitingNotifierWindow::setSuppression(false);
        QCOMPARE(WaitingNotifierWindow::count(), 0);
        QVERIFY(!WaitingNotifierWindow::s_displaying);
    }

    void single()
    {
        {
            WaitingNotifierWindow window;
            QVERIFY(!window.isVisible());
            window.display();
            QVERIFY(window.isVisible());
            QVERIFY(WaitingNotifierWindow::displaying());
            QCOMPARE(s_locks, QList<bool>{true});
            QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(window.windowModality(), Qt::ApplicationModal);
            auto *label = window.findChild<QLabel *>("label");
            QVERIFY(label);
            QVERIFY(label->text().contains("Please Wait ..."));
        }
        // Nothing closes the window explicitly: its destructor at the end of the scope makes the
        // unlock call.
        QCOMPARE(s_locks, (QList<bool>{true, false}));
        QVERIFY(!WaitingNotifierWindow::s_displaying);
        QCOMPARE(WaitingNotifierWindow::count(), 0);
    }

    void nested()
    {
        // Held by pointer so that the test can destroy it at a chosen moment, after the inner
        // window has gone.
        auto outer = std::make_unique<WaitingNotifierWindow>();
        outer->display();
        {
            WaitingNotifierWindow inner;
            QCOMPARE(WaitingNotifierWindow::count(), 2);
            inner.display();
            QVERIFY(!inner.isVisible());
            QVERIFY(!inner.isDisplayable());
        }
        // The outer window is still up: still shown, still locked, and long
        // loops must keep processing events for it.
        QVERIFY(outer->isVisible());
        // The inner window's end added no false: the unlock belongs to the last window, not to
        // each one.
        QCOMPARE(s_locks, QList<bool>{true});
        QVERIFY(WaitingNotifierWindow::s_displaying);
        outer.reset();
        QCOMPARE(s_locks, (QList<bool>{true, false}));
        QVERIFY(!WaitingNotifierWindow::s_displaying);
    }

    void suppressed()
    {
        WaitingNotifierWindow::setSuppression(true);
        auto hidden = std::make_unique<WaitingNotifierWindow>();
        hidden->display();
        QVERIFY(!hidden->isVisible());
        QVERIFY(!WaitingNotifierWindow::s_displaying);
        WaitingNotifierWindow::setSuppression(false);
        {
            // Lifting the suppression does not help a window that is not
            // the first one.
            WaitingNotifierWindow second;
            // The hidden window still lives, so this one is the second in the count and stays
            // undisplayable.
            second.display();
            QVERIFY(!second.isVisible());
        }
        QVERIFY(s_locks.isEmpty());
        hidden.reset();
        // The last one unlocks even though none was ever shown.
        QCOMPARE(s_locks, QList<bool>{false});
    }

    void newWindowAfterTheLastOneShowsAgain()
    {
        {
            WaitingNotifierWindow first;
            first.display();
        }
        WaitingNotifierWindow again;
        QVERIFY(again.isDisplayable());
    }

    void splashProgress_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("value");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("0.1") << 0.1 << 100;
        QTest::newRow("0.5") << 0.5 << 500;
        QTest::newRow("0.3 + 0.15") << 0.45 << 450;
        // 0.9999 of 1000 steps is 999.9, which is cut to 999; rounding would show a full bar
        // before the work is done.
        QTest::newRow("truncated") << 0.9999 << 999;
        QTest::newRow("1") << 1.0 << 1000;
    }

    void splashProgress()
    {
        QFETCH(double, fraction);
        QFETCH(int, value);
        // Declared before the splash so that it is destroyed after it; a parent destroyed first
        // would delete a child that lives on the stack.
        QWidget owner;
        SplashWindow splash(&owner);
        QVERIFY(splash.isWindow());
        QCOMPARE(splash.progressValue(), 0);
        splash.setProgress(fraction);
        QCOMPARE(splash.progressValue(), value);
    }

    void splashTexts()
    {
        SplashWindow splash;
        QCOMPARE(splash.findChild<QLabel *>("name")->text(), QString("MORVE Data Editor for WQ-8D"));
        QCOMPARE(splash.findChild<QLabel *>("version")->text(), QString("Version 1.0.1"));
        QVERIFY(!splash.findChild<QLabel *>("icon")->pixmap().isNull());
        QCOMPARE(splash.findChild<QProgressBar *>("progressBar")->maximum(), 1000);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestWaitingWindows)
#include "tst_waitingwindows.moc"
