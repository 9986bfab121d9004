/*
 * Checks how errors and questions turn into message boxes, without anyone having to click. An
 * answerer installed in MessageDialog takes the place of the user: it gets each box, records what
 * it would show in m_shown and returns the button to report. Error requests are queued, so a case
 * makes its requests, runs flush() and only then looks at m_shown; questions give their answer as
 * the result of the call. The enabled flag, the answerer and the dialog's instance are shared by
 * the whole process, so init() puts the flag and the answerer back before each case.
 */
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/gui/ErrorConverter.h"
#include "dm/source/gui/MessageDialog.h"
#include "tests/support/Waits.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

using kov::dman::comm::CommandErrorCode;
using kov::dman::etc::ErrorConverter;
using kov::dman::file::AbstractFile;
using kov::dman::gui::MessageDialog;
using kov::dman::gui::MultiYesNoMessageBox;

namespace {

// What a box showed: its title, text and buttons.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    // NoButton when the box has no default button, and also in cases whose own answerer does not
    // record it.
    QMessageBox::StandardButton defaultButton;
};

} // namespace

// A sender whose signal closes the "Cancel?" box, and that tells whether
// anything is still connected to it.
class Closer : public QObject
{
    Q_OBJECT

public:
    // receivers() is protected in QObject, so only a subclass can offer the count. It takes the
    // signal in its SIGNAL() string form, the same form confirmCancel is given.
    int connections() const { return receivers(SIGNAL(fire())); }

Q_SIGNALS:
    void fire();
};

class TestMessageDialog : public QObject
{
    Q_OBJECT

    QList<ShownBox> m_shown;
    // The answer the next boxes get, and work to do while a box is "open".
    int m_answer = QMessageBox::Ok;
    std::function<void()> m_whileOpen;

    // Installs the recording answerer and sets its answer. The lambda reads m_answer when a box
    // comes up, not when it is installed, and boxes already in m_shown are kept, so a case can
    // call this several times and count over all its questions.
    void answerAll(int answer)
    {
        m_answer = answer;
        MessageDialog::setAnswerer([this](QMessageBox &box) {
            // A box without a default button gives a null pointer here, and the record then keeps
            // NoButton.
            QMessageBox::StandardButton def = QMessageBox::NoButton;
            if (auto *b = box.defaultButton())
                def = box.standardButton(b);
            m_shown.append({box.windowTitle(), box.text(), box.standardButtons(), def});
            // Runs after the box is recorded and before its answer is returned, so for the dialog
            // the box is still open. Whatever this work delivers from the queue arrives during
            // that time.
            if (m_whileOpen)
                m_whileOpen();
            return m_answer;
        });
    }

    // Runs the GUI thread's queue until it is empty.
    static void flush()
    {
        // A fixed number of passes, so work that is posted while one pass runs still gets a turn
        // in a later one.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Also installs the handler that commandCode needs for its rows from the communication
        // layer.
        MessageDialog::initialize();
        MessageDialog::initialize(); // a second call changes nothing
    }

    void init()
    {
        // Several cases end with messages disabled; without this line the next case would see no
        // boxes at all.
        MessageDialog::setEnabled(true);
        m_shown.clear();
        // The work of an earlier case may hold references to that case's local variables, so it
        // must not outlive it.
        m_whileOpen = nullptr;
        // Replaces the answerers that confirmCancelClosesOnSignal and multiYesNo install, which
        // refer to their own locals and would dangle once those cases return.
        answerAll(QMessageBox::Ok);
    }

    // The answerer captures this object, so it is taken out before the object goes away.
    void cleanupTestCase() { MessageDialog::setAnswerer(nullptr); }

    void kindText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<QString>("text");
        // Passed even to the kinds that never show a detail, so those rows prove it is left out
        // and not merely absent.
        const QVariant file(QStringLiteral("/data/Song.ZPH"));
        QTest::newRow("1 comm, detail never") << 1 << file << "Communication Error";
        QTest::newRow("2 read") << 2 << file << "File Read Error\n/data/Song.ZPH";
        QTest::newRow("3 write") << 3 << file << "File Write Error\n/data/Song.ZPH";
        QTest::newRow("4 format") << 4 << file << "File Format Error\n/data/Song.ZPH";
        QTest::newRow("4 format, empty detail") << 4 << QVariant(QString()) << "File Format Error";
        QTest::newRow("4 format, null detail") << 4 << QVariant() << "File Format Error";
        QTest::newRow("5 running") << 5 << file << "Already Running";
        QTest::newRow("6 memory full, detail never") << 6 << file << "Memory Full";
        QTest::newRow("7 model") << 7 << file << "Model Name Mismatch\n/data/Song.ZPH";
        QTest::newRow("8 too large") << 8 << file << "File Too Large\n/data/Song.ZPH";
        QTest::newRow("9 different, detail never") << 9 << file << "Piano Data is Different";
        // A detail that is not a string is shown as its text: the number 42 becomes the second
        // line "42".
        QTest::newRow("10 phrase") << 10 << QVariant(42) << "Phrase Convert Error\n42";
        QTest::newRow("11 bulk disabled, detail never") << 11 << file << "Bulk Dump is Disabled";
        // An unknown kind still opens a box, with empty text. Only kind 0 opens none, see
        // noneShowsNothing.
        QTest::newRow("12 unknown") << 12 << file << "";
    }

    void kindText()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, detail);
        QFETCH(QString, text);
        MessageDialog::request(kind, detail);
        QVERIFY(m_shown.isEmpty()); // never shown inside the caller
        flush();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().text, text);
        QCOMPARE(m_shown.first().title, QString("Error"));
        QCOMPARE(m_shown.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void noneShowsNothing()
    {
        MessageDialog::request(0, QVariant("x"));
        flush();
        QVERIFY(m_shown.isEmpty());
    }

    // Each code twice: asked directly, and through the handler that
    // initialize() installed for the communication layer, from its thread.
    void commandCode_data()
    {
        QTest::addColumn<bool>("fromCommunicationLayer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // These codes are numbered differently from the kinds in kindText: 2 is "Memory Full" here
        // but a file read error there. An empty text in this table means that no box is expected,
        // not a box without text.
        const QList<QPair<int, QString>> rows{
            {0, ""}, {1, "Communication Error"}, {2, "Memory Full"}, {3, "File Format Error\nd"},
            {4, "Communication Error"}, {5, ""}, {6, "File Read Error\nd"}, {7, "File Write Error\nd"},
            {8, "Piano Data is Different"}, {9, "Phrase Convert Error\nd"}, {10, "File Too Large\nd"},
            {11, ""}, {12, "Bulk Dump is Disabled"}, {13, ""}, {99, ""}};
        for (bool comm : {false, true}) {
            for (const auto &row : rows) {
                // Gives row names such as "direct 3" and "comm 3", 30 rows for the 15 codes.
                QTest::addRow("%s %d", comm ? "comm" : "direct", row.first) << comm << row.first << row.second;
            }
        }
    }

    void commandCode()
    {
        QFETCH(bool, fromCommunicationLayer);
        QFETCH(int, code);
        QFETCH(QString, text);
        if (fromCommunicationLayer) {
            QThread *worker = QThread::create([code] {
                kov::dman::comm::requestMessage(CommandErrorCode::T(code), QVariant("d"));
            });
            worker->start();
            // wait() blocks the GUI thread without running its queue, so this passes only if
            // requestMessage returns without waiting for the box. The box itself comes up in
            // flush() below.
            QVERIFY(worker->wait(kov::test::kEventWaitMs));
            delete worker;
        } else {
            MessageDialog::request(CommandErrorCode::T(code), QVariant("d"));
        }
        flush();
        if (text.isEmpty()) {
            QVERIFY(m_shown.isEmpty());
        } else {
            QCOMPARE(m_shown.size(), 1);
            QCOMPARE(m_shown.first().text, text);
        }
    }

    void fileError_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("kind");
        // Each row gives a file error, the command code and the message kind it maps to. Error 1,
        // for example, becomes code 6 and kind 2, and both of these show "File Read Error". Errors
        // 4 and 5 share code 11, which shows nothing in commandCode, while their kinds 7 and 8
        // keep them apart.
        QTest::newRow("0 none") << 0 << 0 << 0;
        QTest::newRow("1 read") << 1 << 6 << 2;
        QTest::newRow("2 write") << 2 << 7 << 3;
        QTest::newRow("3 format") << 3 << 3 << 4;
        QTest::newRow("4 model mismatch") << 4 << 11 << 7;
        QTest::newRow("5 too large") << 5 << 11 << 8;
        QTest::newRow("6 unknown") << 6 << 11 << 0;
    }

    void fileError()
    {
        QFETCH(int, error);
        QFETCH(int, command);
        QFETCH(int, kind);
        const auto e = AbstractFile::Error::E(error);
        QCOMPARE(int(ErrorConverter::AbstractFileErrorToCommandErrorCode(e)), command);
        QCOMPARE(int(ErrorConverter::AbstractFileErrorToMessageDialogType(e)), kind);
        MessageDialog::request(e, QVariant("f"));
        flush();
        // Kind 0 means no box, so the unknown error 6 is silent on this path.
        QCOMPARE(m_shown.size(), kind == 0 ? 0 : 1);
        // The guard is needed because first() must not be called on an empty list. The expected
        // text comes from messageText itself; its wording is pinned down in kindText.
        if (kind)
            QCOMPARE(m_shown.first().text, MessageDialog::messageText(kind, QVariant("f")));
    }

    void twoCommunicationErrorsGiveOneBox()
    {
        // The second request reaches the GUI thread while the first box is
        // still open (its event loop runs the queue) and is dropped.
        MessageDialog::request(1);
        // A different request with the same text: the kind 1 above and this code both come out as
        // "Communication Error", so they count as duplicates of each other.
        MessageDialog::request(CommandErrorCode::RetryOver);
        m_whileOpen = [] { QCoreApplication::processEvents(); };
        flush();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().text, QString("Communication Error"));

        // Once it is closed, the next one shows again.
        m_whileOpen = nullptr;
        MessageDialog::request(1);
        flush();
        QCOMPARE(m_shown.size(), 2);
    }

    void otherKindsQueueUp()
    {
        MessageDialog::request(2, QVariant("a"));
        MessageDialog::request(2, QVariant("b"));
        // The same overlap as in twoCommunicationErrorsGiveOneBox, but file errors carry different
        // details, so neither request may be dropped.
        m_whileOpen = [] { QCoreApplication::processEvents(); };
        flush();
        QCOMPARE(m_shown.size(), 2);
    }

    void disabledAtShowTimeDropsRequests()
    {
        // Queued while messages are enabled and delivered after they are disabled: the flag counts
        // at delivery, not at the request.
        MessageDialog::request(3, QVariant("x"));
        MessageDialog::setEnabled(false);
        flush();
        QVERIFY(m_shown.isEmpty());
        // A request queued while disabled shows when it reaches the GUI
        // thread after messages are enabled again.
        MessageDialog::request(6);
        MessageDialog::setEnabled(true);
        flush();
        QCOMPARE(m_shown.size(), 1);
    }

    void questions_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::newRow("exit") << 0 << "Exit?";
        QTest::newRow("reset") << 1 << "Reset Current Data,\nSure?";
        QTest::newRow("calibrate") << 2 << "Calibrate MIDI OUT Interval,\nSure?";
        QTest::newRow("package") << 3 << "Send Package \"Live Set\",\nSure?";
        QTest::newRow("backup") << 4 << "Restore from \"Live Set\",\nSure?";
        QTest::newRow("confirm") << 5 << "Anything?";
    }

    void questions()
    {
        QFETCH(int, which);
        QFETCH(QString, text);
        // The row's number picks the call, since the questions are separate functions and two of
        // them take a name. Row 5 falls to the default branch.
        auto ask = [which] {
            switch (which) {
            case 0: return MessageDialog::confirmExitAppOnProcessing();
            case 1: return MessageDialog::confirmCurrentDataReset();
            case 2: return MessageDialog::confirmMidiOutCalibrate();
            case 3: return MessageDialog::confirmPackageSend("Live Set");
            case 4: return MessageDialog::confirmBackupSend("Live Set");
            default: return MessageDialog::confirm("Anything?");
            }
        };
        answerAll(QMessageBox::Yes);
        QVERIFY(ask());
        answerAll(QMessageBox::No);
        QVERIFY(!ask());
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown.first().text, text);
        QCOMPARE(m_shown.first().title, QString("Confirmation"));
        QCOMPARE(m_shown.first().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_shown.first().defaultButton, QMessageBox::No);

        // While messages are disabled a question answers no without a box, even though the
        // answerer would say Yes; the count stays at the two boxes from above.
        MessageDialog::setEnabled(false);
        answerAll(QMessageBox::Yes);
        QVERIFY(!ask());
        QCOMPARE(m_shown.size(), 2);
    }

    void modifiedDataSave()
    {
        // These questions return the button itself instead of a bool, because Cancel has to be
        // told apart from No.
        answerAll(QMessageBox::No);
        QCOMPARE(MessageDialog::confirmModifiedPackageSave(), QMessageBox::No);
        QCOMPARE(m_shown.last().text, QString("Package Data has Changed.\nSave Changes?"));
        QCOMPARE(m_shown.last().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(m_shown.last().defaultButton, QMessageBox::Cancel);
        answerAll(QMessageBox::Yes);
        QCOMPARE(MessageDialog::confirmModifiedZwtSave(), QMessageBox::Yes);
        QCOMPARE(m_shown.last().text, QString("User Wave Tone Data has Changed.\nSave Changes?"));
        MessageDialog::setEnabled(false);
        // With messages disabled the result is Cancel, not No, so a caller does not take it for a
        // decision to discard the changes.
        QCOMPARE(MessageDialog::confirmModifiedDataSave("x"), QMessageBox::Cancel);
    }

    void confirmCancelClosesOnSignal()
    {
        // The box runs for real; the signal fires from its event loop.
        Closer closer;
        int connectedWhileOpen = 0;
        MessageDialog::setAnswerer([&](QMessageBox &box) {
            m_shown.append({box.windowTitle(), box.text(), box.standardButtons(), QMessageBox::NoButton});
            connectedWhileOpen = closer.connections();
            // A zero timer fires only once an event loop runs, which here is the box's own,
            // started after this answerer has returned RunBox.
            QTimer::singleShot(0, &closer, &Closer::fire);
            return MessageDialog::RunBox;
        });
        // No button is pressed in this box, and being closed by the signal counts as not
        // confirmed.
        QVERIFY(!MessageDialog::confirmCancel(&closer, SIGNAL(fire())));
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().text, QString("Cancel?"));
        // One connection at this point shows that the signal was connected before the answerer was
        // asked, so it could not be missed.
        QCOMPARE(connectedWhileOpen, 1);
        // The connection is gone once the box has closed.
        QCOMPARE(closer.connections(), 0);

        answerAll(QMessageBox::Yes);
        QVERIFY(MessageDialog::confirmCancel(&closer, SIGNAL(fire())));
        MessageDialog::setEnabled(false);
        QVERIFY(!MessageDialog::confirmCancel(&closer, SIGNAL(fire())));
    }

    void confirmReplaceFromWorkerThread_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes);
        QTest::newRow("Yes to All") << int(QMessageBox::YesToAll);
        QTest::newRow("No") << int(QMessageBox::No);
        QTest::newRow("No to All") << int(QMessageBox::NoToAll);
    }

    void confirmReplaceFromWorkerThread()
    {
        QFETCH(int, answer);
        // The box stays "open" until the waiting thread has asked to keep
        // the keyboard's session alive at least once.
        std::atomic<int> waits{0};
        // Connected without a receiver object, the lambda runs in whichever thread emits the
        // signal, hence the atomic counter.
        const auto counter = connect(MessageDialog::instance(), &MessageDialog::waitRequired,
                                     [&waits] { ++waits; });
        m_whileOpen = [&] { QVERIFY(QTest::qWaitFor([&] { return waits > 0; }, kov::test::kEventWaitMs)); };
        answerAll(answer);

        std::atomic<int> result{0};
        QThread *worker = QThread::create([&] { result = MessageDialog::confirmReplace("User 003"); });
        worker->start();
        // Unlike worker->wait(), qWaitFor keeps the GUI thread's events running. The worker is
        // blocked until its box has been answered on this thread, so a plain wait here would hold
        // up both until the timeout.
        QVERIFY(QTest::qWaitFor([&] { return worker->isFinished(); }, kov::test::kEventWaitMs));
        delete worker;
        // The dialog's instance outlives this case, while the lambda refers to the local counter.
        disconnect(counter);
        QVERIFY(waits > 0);
        QCOMPARE(result.load(), answer);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().text, QString("Replace User 003,\nSure?"));
        QCOMPARE(m_shown.first().buttons,
                 QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll);
        QCOMPARE(m_shown.first().defaultButton, QMessageBox::No);
    }

    void confirmReplaceWhileDisabledAnswersNo()
    {
        MessageDialog::setEnabled(false);
        std::atomic<int> result{0};
        QThread *worker = QThread::create([&] { result = MessageDialog::confirmReplace("User 003"); });
        worker->start();
        QVERIFY(QTest::qWaitFor([&] { return worker->isFinished(); }, kov::test::kEventWaitMs));
        delete worker;
        // A disabled dialog must still release the waiting thread, and it does so with the answer
        // that replaces nothing.
        QCOMPARE(result.load(), int(QMessageBox::No));
        QVERIFY(m_shown.isEmpty());
    }

    void confirmReplaceOnGuiThread()
    {
        answerAll(QMessageBox::YesToAll);
        // Here the caller is the GUI thread itself, which cannot wait for its own queue, so the
        // answer has to come from within the call.
        QCOMPARE(MessageDialog::confirmReplace("A"), QMessageBox::YesToAll);
    }

    void multiYesNo_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<bool>>("results");
        QTest::addColumn<int>("asked");
        QTest::newRow("yes, no, yes") << QList<int>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes}
                                      << QList<bool>{true, false, true} << 3;
        // The answers after the "to all" one are the opposite of it, so a question asked once too
        // often would change the results as well as the count.
        QTest::newRow("yes to all") << QList<int>{QMessageBox::YesToAll, QMessageBox::No, QMessageBox::No}
                                    << QList<bool>{true, true, true} << 1;
        // Traced through: No gives false, No to All gives false, and the third call gives false
        // without a box. That makes two boxes, and the last Yes is never used.
        QTest::newRow("no to all") << QList<int>{QMessageBox::No, QMessageBox::NoToAll, QMessageBox::Yes}
                                   << QList<bool>{false, false, false} << 2;
    }

    void multiYesNo()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QList<bool>, results);
        QFETCH(int, asked);
        int next = 0;
        MessageDialog::setAnswerer([&](QMessageBox &box) {
            m_shown.append({box.windowTitle(), box.text(), box.standardButtons(), QMessageBox::NoButton});
            // value() returns 0 past the end of the list, so a surplus question fails the checks
            // instead of reading out of range.
            return answers.value(next++);
        });
        // One object serves all the calls of a row, since it is what remembers a "to all" answer
        // from one show() to the next.
        MultiYesNoMessageBox question(nullptr);
        for (bool expected : results)
            QCOMPARE(question.show("Title", "Overwrite?"), expected);
        QCOMPARE(m_shown.size(), asked);
        QCOMPARE(m_shown.first().title, QString("Title"));
    }
};

// Creates the QApplication that message boxes need. The moc file has to be included after it
// because the classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
