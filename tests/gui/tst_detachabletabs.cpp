/*
 * Checks that tab pages can move into windows of their own and come back, and that this state
 * survives a save and a reload. Most tests build a three-tab widget with makeTabs, detach pages by
 * index and then compare widget(), the page that stays in the tab bar, with getWidget(), which
 * gives the window while a page is detached. The persistence tests pass through Settings objects
 * backed by one shared sandbox, which is emptied after every test. Records are looked up by widget
 * id, a hyphen and the untrimmed tab text, so saving and loading must use the same id.
 */
#include "dm/source/gui/DetachableTabWidget.h"
#include "dm/source/gui/DetachableWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/ScreenPlacement.h"
#include "dm/source/gui/Settings.h"
#include "tests/gui/SettingsSandbox.h"
#include "tests/support/Waits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using kov::dman::etc::DetachableTabSettings;
using kov::dman::etc::Settings;
using kov::dman::gui::DetachableTabWidget;
using kov::dman::gui::DetachableWindow;

namespace {

// A tab widget like the parameter-edit root: pages with a layout and a
// button each.
std::unique_ptr<DetachableTabWidget> makeTabs(const QString &id)
{
    auto tabs = std::make_unique<DetachableTabWidget>();
    tabs->setId(id);
    // The blanks belong to the tab text and reappear in window titles and settings keys. The
    // button's object name is trimmed, so it is found as "Tone Z1" while its tab is " Tone Z1 ".
    for (const char *text : {" Stage Setting ", " Tone Z1 ", " Mixer "}) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *button = new QPushButton(QString::fromLatin1(text).trimmed());
        button->setObjectName(QString::fromLatin1(text).trimmed());
        layout->addWidget(button);
        tabs->addTab(page, QString::fromLatin1(text));
    }
    return tabs;
}

// The result is in the tab bar's own coordinates, the form in which the menu test passes positions
// to onPopupMenuRequested.
QPoint tabCentre(DetachableTabWidget &tabs, int index)
{
    return tabs.tabBar()->tabRect(index).center();
}

} // namespace

class TestDetachableTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSandbox> m_sandbox;

private Q_SLOTS:
    // Runs once before the first test, so the sandbox exists before a test constructs a Settings
    // object.
    void initTestCase()
    {
        m_sandbox = std::make_unique<SettingsSandbox>();
        kov::dman::gui::MessageDialog::initialize();
    }

    // Runs after every test function and data row, failed ones included. The menu answerer is
    // static and may hold references to a finished test's locals, so it must not outlive that
    // test.
    void cleanup()
    {
        DetachableTabWidget::setMenuAnswerer(nullptr);
        m_sandbox->clear();
    }

    void detachAndCloseBringsTheContentBack()
    {
        auto tabs = makeTabs("ParameterEdit");
        tabs->show();
        // Fetched before detaching, because the page's content leaves widget(1). The same pointer
        // then shows, through window() and parentWidget(), where the content currently lives.
        auto *button = tabs->widget(1)->findChild<QPushButton *>("Tone Z1");
        QVERIFY(button);
        tabs->detachTab(1, true);
        QVERIFY(tabs->isDetached(1));
        auto *window = qobject_cast<DetachableWindow *>(tabs->getWidget(1));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString(" Tone Z1 ")); // the tab text, blanks included
        QCOMPARE(button->window(), static_cast<QWidget *>(window));
        QCOMPARE(tabs->count(), 3);
        auto *placeholder = tabs->widget(1)->findChild<QLabel *>();
        QVERIFY(placeholder);
        QCOMPARE(placeholder->text(), QString("Detached."));
        QVERIFY(window->minimumWidth() >= tabs->minimumSizeHint().width() + 120);

        tabs->detachTab(1, true); // already detached: nothing happens
        QCOMPARE(tabs->getWidget(1), static_cast<QWidget *>(window));

        // Closing reattaches the content before close() returns, but the window object may be
        // deleted later from the event loop. The QPointer turns null at that moment, whereas the
        // raw pointer would dangle.
        QPointer<DetachableWindow> closed(window);
        QVERIFY(window->close());
        QVERIFY(!tabs->isDetached(1));
        QCOMPARE(button->window(), static_cast<QWidget *>(tabs.get()));
        QCOMPARE(button->parentWidget(), tabs->widget(1));
        QVERIFY(!tabs->widget(1)->findChild<QLabel *>());
        QCOMPARE(tabs->getWidget(1), tabs->widget(1));
        QTRY_VERIFY_WITH_TIMEOUT(closed.isNull(), kov::test::kEventWaitMs); // a closed window is not kept

        // A second detach makes a fresh window with the same title.
        tabs->detachTab(1, false);
        // The second argument of detachTab decides whether the window is shown; false detaches the
        // page but leaves its window hidden.
        QVERIFY(!tabs->getWidget(1)->isVisible());
        QCOMPARE(tabs->getWidget(1)->windowTitle(), QString(" Tone Z1 "));
    }

    // A title recorded for a page before it is detached replaces the default, which would be the
    // tab text " Stage Setting ".
    void recordedTitleWins()
    {
        auto tabs = makeTabs("ToneEdit0");
        tabs->setDetachedWindowTitle(tabs->widget(0), "Zone 1 Tone");
        tabs->detachTab(0, false);
        QCOMPARE(tabs->getWidget(0)->windowTitle(), QString("Zone 1 Tone"));
    }

    void contextMenu()
    {
        auto tabs = makeTabs("ParameterEdit");
        tabs->show();
        QList<bool> enabled;
        // Stands in for the user's choice: it notes whether "Detach" is enabled and returns it
        // even when disabled.
        DetachableTabWidget::setMenuAnswerer([&](QMenu &menu) -> QAction * {
            QAction *detach = menu.actions().value(0);
            if (!detach || detach->text() != "Detach")
                return nullptr;
            enabled << detach->isEnabled();
            return detach;
        });
        tabs->onPopupMenuRequested(tabCentre(*tabs, 2));
        QVERIFY(tabs->isDetached(2));
        QVERIFY(tabs->getWidget(2)->isVisible());
        tabs->onPopupMenuRequested(tabCentre(*tabs, 2));
        tabs->onPopupMenuRequested(QPoint(-50, -50)); // outside every tab: nothing to detach
        // In order of the requests: tab 2 still attached gives true, tab 2 already detached gives
        // false, and the point outside the tabs gives true although choosing the action detaches
        // nothing.
        QCOMPARE(enabled, (QList<bool>{true, false, true}));
        QVERIFY(!tabs->isDetached(0) && !tabs->isDetached(1));
    }

    void visiblesFollowTheMode()
    {
        auto tabs = makeTabs("ParameterEdit");
        tabs->detachTab(0, true);
        tabs->detachTab(2, true);
        // Hiding the windows must not reattach their pages, so isDetached stays true and the same
        // tabs can be shown again.
        tabs->setDetachedWindowVisibles(false);
        QVERIFY(!tabs->getWidget(0)->isVisible() && !tabs->getWidget(2)->isVisible());
        QVERIFY(tabs->isDetached(0) && tabs->isDetached(2));
        tabs->setDetachedWindowVisibles(true);
        QVERIFY(tabs->getWidget(0)->isVisible() && tabs->getWidget(2)->isVisible());
    }

    void allListFollowsLifetimes()
    {
        // Counts are taken relative to this value, so widgets registered earlier do not matter.
        // New ones are appended, which puts the first at index before.
        const int before = DetachableTabWidget::s_allList.size();
        {
            auto a = makeTabs("A");
            auto b = makeTabs("B");
            QCOMPARE(DetachableTabWidget::s_allList.size(), before + 2);
            QCOMPARE(DetachableTabWidget::s_allList.at(before), a.get());
            a->detachTab(0, true); // destroyed while detached: no leak, no dangling window
        }
        QCOMPARE(DetachableTabWidget::s_allList.size(), before);
    }

    void clamp_data()
    {
        // The rows derive from the real primary screen, which must offer at least 310 by 210
        // pixels for the "inside" row to fit.
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("restored");
        QTest::newRow("inside") << QRect(a.left() + 10, a.top() + 10, 300, 200) << QRect(a.left() + 10, a.top() + 10, 300, 200);
        // QRect::right() is left + width - 1, hence 299 for a width of 300. With a right edge of
        // 1919 the restored left is 1620, and 1620 + 300 - 1 is 1919 again.
        QTest::newRow("off to the right") << QRect(a.right() + 500, a.top() + 10, 300, 200)
                                          << QRect(a.right() - 299, a.top() + 10, 300, 200);
        QTest::newRow("above and left") << QRect(a.left() - 1000, a.top() - 1000, 300, 200)
                                        << QRect(a.left(), a.top(), 300, 200);
        // Here the size is cut down as well; the other non-null rows keep 300 by 200.
        QTest::newRow("larger than the screen") << QRect(a.left() - 5, a.top(), a.width() + 400, a.height() + 400)
                                                << a;
        QTest::newRow("null stays null") << QRect() << QRect();
    }

    void clamp()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, restored);
        QCOMPARE(kov::dman::gui::clampToAvailableScreen(saved), restored);
    }

    void detachedTabRestoredAfterRestart()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect inside(available.left() + 20, available.top() + 30, 320, 240);
        {
            // The inner block ends the first run: its widget and settings are destroyed before the
            // second run reads anything.
            Settings firstRun;
            auto tabs = makeTabs("ParameterEdit");
            tabs->detachTab(1, true);
            tabs->getWidget(1)->setGeometry(inside);
            tabs->detachTab(2, true);
            // Saved on a larger screen than the one of the next run.
            tabs->getWidget(2)->setGeometry(QRect(available.right() + 800, available.top(), 320, 240));
            DetachableTabWidget::saveAllTabSettings(&firstRun);
            QVERIFY(!firstRun.writeFailed());
        }
        Settings nextRun;
        DetachableTabSettings record;
        nextRun.loadDetachableTabSettings(record, "ParameterEdit- Stage Setting ");
        QVERIFY(!record.detached);

        // The restore call receives only the settings, so the widget must already exist under the
        // same id.
        auto tabs = makeTabs("ParameterEdit");
        DetachableTabWidget::restoreAllTabSettings(&nextRun);
        QVERIFY(!tabs->isDetached(0));
        QVERIFY(tabs->isDetached(1) && tabs->isDetached(2));
        QVERIFY(!tabs->getWidget(1)->isVisible()); // shown later, with the parameter-edit page
        QCOMPARE(tabs->getWidget(1)->geometry(), inside);
        QVERIFY(available.contains(tabs->getWidget(2)->geometry()));
    }

    void maximizedWindowKeepsItsSavedGeometry()
    {
        Settings settings;
        auto tabs = makeTabs("DrumEdit");
        tabs->detachTab(0, true);
        QWidget *window = tabs->getWidget(0);
        window->setGeometry(QRect(40, 50, 300, 200));
        DetachableTabWidget::saveAllTabSettings(&settings);
        window->showMaximized();
        // The window system may apply the maximized state late; saving earlier could record an
        // ordinary window and miss the case under test.
        QTRY_VERIFY_WITH_TIMEOUT(window->isMaximized(), kov::test::kEventWaitMs);
        DetachableTabWidget::saveAllTabSettings(&settings);

        DetachableTabSettings record;
        Settings nextRun;
        nextRun.loadDetachableTabSettings(record, "DrumEdit- Stage Setting ");
        QVERIFY(record.detached);
        // The second save ran while maximized, yet the rectangle from the first one remains.
        QCOMPARE(record.geometry, QRect(40, 50, 300, 200));
    }

    void neverDetachedTabSavesItsPageGeometry()
    {
        Settings settings;
        auto tabs = makeTabs("StageSettingEdit");
        tabs->resize(400, 300);
        // Showing the widget lays out its pages, so the saved geometry is a real one.
        tabs->show();
        DetachableTabWidget::saveAllTabSettings(&settings);
        DetachableTabSettings record;
        settings.loadDetachableTabSettings(record, "StageSettingEdit- Stage Setting ");
        QVERIFY(!record.detached);
        QCOMPARE(record.geometry, tabs->widget(0)->geometry());
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDetachableTabs)
#include "tst_detachabletabs.moc"
