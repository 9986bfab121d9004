/*
 * The cases drive a CommandProgressIndicator directly and check its percentage, its count of
 * finished and registered commands, its delayed hiding and its cancel question. Commands are
 * registered first, a start call shows the strip, and each finished command raises the count. When
 * the two counts meet, the strip hides a little later from the event loop, so the cases wait for
 * that. The cancel cases put a function in place of the user through MessageDialog, whose state is
 * shared by the whole process and so has to be restored between cases.
 */
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/MessageDialog.h"
#include "tests/support/Waits.h"

#include <QSignalSpy>
#include <QTest>

using kov::dman::gui::CommandProgressIndicator;
using kov::dman::gui::MessageDialog;

class TestProgressIndicator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The cancel cases need the boxes switched on: while they are off, a question is answered
        // without the answerer being called.
        MessageDialog::initialize();
        MessageDialog::setEnabled(true);
    }

    // Qt Test runs this after each case and each data row, failed ones included. The answerers
    // capture locals of their test function by reference, so one left installed would point at
    // variables that no longer exist.
    void cleanup() { MessageDialog::setAnswerer(nullptr); }

    void progress_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("percent");
        // A maximum of zero or below gives 0 percent instead of a division by zero or a negative
        // result.
        QTest::newRow("(5,0)") << 5 << 0 << 0;
        QTest::newRow("(-1,10)") << -1 << 10 << 0;
        QTest::newRow("(0,-3)") << 0 << -3 << 0;
        QTest::newRow("(10,10)") << 10 << 10 << 100;
        // A current value past the maximum stops at 100; a plain 12/10 would give 120.
        QTest::newRow("(12,10)") << 12 << 10 << 100;
        QTest::newRow("(1,3)") << 1 << 3 << 33;
        // The fraction is cut off, not rounded: 200/3 is 66.67 and reads 66.
        QTest::newRow("(2,3)") << 2 << 3 << 66;
        // 2000000000 * 100 does not fit a 32-bit int, so the percentage must be worked out in a
        // wider type. The true value is 95.24, cut to 95.
        QTest::newRow("large") << 2000000000 << 2100000000 << 95;
    }

    void progress()
    {
        QFETCH(int, current);
        QFETCH(int, maximum);
        QFETCH(int, percent);
        CommandProgressIndicator indicator;
        indicator.start(QVariant("Sending"));
        // Moves the strip to 57 first, so that a row expecting 0 fails if the indicator merely
        // ignores odd input and keeps its old value.
        indicator.setProgressValue(57, 100);
        indicator.setProgressValue(current, maximum);
        QCOMPARE(indicator.progressValue(), percent);
        // arg() replaces only %1 and leaves the last percent sign as text, so the row (1,3)
        // expects "Sending    (33%)".
        QCOMPARE(indicator.currentText(), QString("Sending    (%1%)").arg(percent));
    }

    // The overload with one argument takes the percentage itself and limits it to 0 to 100.
    void singleValueIsClamped()
    {
        CommandProgressIndicator indicator;
        indicator.setProgressValue(150);
        QCOMPARE(indicator.progressValue(), 100);
        indicator.setProgressValue(-4);
        QCOMPARE(indicator.progressValue(), 0);
    }

    void threeReceivesThenHide()
    {
        CommandProgressIndicator indicator;
        QVERIFY(!indicator.isVisible());
        QSignalSpy hided(&indicator, &CommandProgressIndicator::hided);
        for (int i = 0; i < 3; ++i)
            indicator.incrementCommandCountMax();
        QVERIFY(!indicator.isVisible()); // registering alone shows nothing
        indicator.start(QVariant("Receive 1"));
        QVERIFY(indicator.isVisible());
        QCOMPARE(indicator.totalText(), QString("0/3"));
        QStringList totals;
        for (int i = 0; i < 3; ++i) {
            // Each finished command raises the left number only; the right one stays at the three
            // registered.
            indicator.incrementCommandCountCurrent();
            totals << indicator.totalText();
        }
        QCOMPARE(totals, (QStringList{"1/3", "2/3", "3/3"}));
        // No event has been processed since the third command finished, so this shows that the
        // hide is delayed and not done inside the call.
        QVERIFY(indicator.isVisible());
        // Runs the event loop until the strip is hidden or the time is up; without it the delayed
        // hide could not happen.
        QTRY_VERIFY_WITH_TIMEOUT(!indicator.isVisible(), kov::test::kEventWaitMs);
        QCOMPARE(hided.count(), 1);
        // Hiding also clears both counts, so the next batch starts from 0/0 and not from 3/3.
        QCOMPARE(indicator.registeredCount(), 0);
        QCOMPARE(indicator.finishedCount(), 0);
        QCOMPARE(indicator.totalText(), QString("0/0"));
    }

    void startWithinTheDelayKeepsCounting()
    {
        CommandProgressIndicator indicator;
        QSignalSpy hided(&indicator, &CommandProgressIndicator::hided);
        indicator.incrementCommandCountMax();
        indicator.start(QVariant("A"));
        indicator.incrementCommandCountCurrent(); // 1/1: hide pending
        indicator.incrementCommandCountMax();
        indicator.start(QVariant("B")); // stops the pending hide
        // The finished command A still counts, because the strip never hid between the two: a
        // reset would have given 0/1 here.
        QCOMPARE(indicator.totalText(), QString("1/2"));
        indicator.incrementCommandCountCurrent();
        QCOMPARE(indicator.totalText(), QString("2/2"));
        QTRY_VERIFY_WITH_TIMEOUT(!indicator.isVisible(), kov::test::kEventWaitMs);
        // One signal for both commands: the hide that was pending after A was dropped.
        QCOMPARE(hided.count(), 1);
    }

    void cancelEnabling()
    {
        CommandProgressIndicator indicator;
        indicator.start(QVariant("A"));
        QVERIFY(indicator.isCancelEnabled());
        QVERIFY(indicator.isTotalProgressShown());
        // The lock outlasts a start without total progress, but an ordinary start lifts it and
        // shows the total again. A caller that wants no cancelling must therefore disable it again
        // after such a start.
        indicator.disableCancel();
        indicator.startWithoutTotalProgress(QVariant("B"));
        QVERIFY(!indicator.isCancelEnabled());
        QVERIFY(!indicator.isTotalProgressShown());
        indicator.start(QString("C"));
        QVERIFY(indicator.isCancelEnabled());
        QVERIFY(indicator.isTotalProgressShown());
    }

    void cancelQuestion_data()
    {
        QTest::addColumn<int>("answer");
        // The number of cancelRequested signals expected for that answer.
        QTest::addColumn<int>("cancels");
        QTest::newRow("Yes cancels") << int(QMessageBox::Yes) << 1;
        QTest::newRow("No keeps running") << int(QMessageBox::No) << 0;
    }

    void cancelQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, cancels);
        CommandProgressIndicator indicator;
        QSignalSpy cancel(&indicator, &CommandProgressIndicator::cancelRequested);
        QSignalSpy suspend(&indicator, &CommandProgressIndicator::suspendChangeRequested);
        QList<bool> suspendedWhileOpen;
        // Runs while the question is open and notes which suspend signals have come by then; its
        // return value stands for the button pressed.
        MessageDialog::setAnswerer([&](QMessageBox &box) {
            for (const auto &args : suspend)
                suspendedWhileOpen << args.at(0).toBool();
            return box.text() == "Cancel?" ? answer : int(QMessageBox::NoButton);
        });
        indicator.requestCancel();
        // Exactly one signal, asking to suspend, comes before the question.
        QCOMPARE(suspendedWhileOpen, QList<bool>{true});
        QCOMPARE(cancel.count(), cancels);
        // The second signal lifts the suspension whichever answer was given, so the commands are
        // not left waiting after a No.
        QCOMPARE(suspend.count(), 2);
        QCOMPARE(suspend.last().at(0).toBool(), false);
    }

    void cancelQuestionClosesWhenTheCommandsEnd()
    {
        CommandProgressIndicator indicator;
        indicator.incrementCommandCountMax();
        indicator.start(QVariant("A"));
        QSignalSpy cancel(&indicator, &CommandProgressIndicator::cancelRequested);
        QSignalSpy suspend(&indicator, &CommandProgressIndicator::suspendChangeRequested);
        bool asked = false;
        MessageDialog::setAnswerer([&](QMessageBox &) {
            asked = true;
            // The last command ends while the box is open; the box runs its
            // own event loop until the strip hides.
            indicator.incrementCommandCountCurrent();
            return MessageDialog::RunBox;
        });
        indicator.requestCancel();
        // Without this check the case would also pass if no question had been opened at all.
        QVERIFY(asked);
        QVERIFY(!indicator.isVisible());
        // A question that closes because the work ended counts as not confirmed, yet the
        // suspension is still lifted by the second suspend signal.
        QCOMPARE(cancel.count(), 0);
        QCOMPARE(suspend.count(), 2);
    }

    void cancelWhileMessagesAreOffAnswersNo()
    {
        CommandProgressIndicator indicator;
        QSignalSpy cancel(&indicator, &CommandProgressIndicator::cancelRequested);
        bool asked = false;
        MessageDialog::setAnswerer([&](QMessageBox &) {
            asked = true;
            // The answerer would say Yes, so a cancel count of 0 proves that it was not consulted.
            return int(QMessageBox::Yes);
        });
        MessageDialog::setEnabled(false);
        indicator.requestCancel();
        // Switched on again before the checks, since a failing QVERIFY leaves the function at once
        // and later cases would run with the boxes off.
        MessageDialog::setEnabled(true);
        QVERIFY(!asked);
        QCOMPARE(cancel.count(), 0);
        // This route asks nothing and emits the signal directly.
        indicator.requestCancelWithoutConfirm();
        QCOMPARE(cancel.count(), 1);
    }
};

QTEST_MAIN(TestProgressIndicator)
#include "tst_progressindicator.moc"
