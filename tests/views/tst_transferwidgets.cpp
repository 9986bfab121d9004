// The small widgets around the transfer lists: the trash, the keyboard
// picture, the category selector and the reload button; and the replace
// question, asked from another thread.

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/gui/BaseTreeView.h"
#include "dm/source/gui/DataCategoryComboBox.h"
#include "dm/source/gui/DataReplaceUserConfirmChecker.h"
#include "dm/source/gui/KeyboardEntiretyLabel.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/ReloadButton.h"
#include "dm/source/gui/TrashLabel.h"
#include "tests/support/Waits.h"

#include <QDragEnterEvent>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace kov::dman;
namespace PS = kov::dman::sysex::PS;

// A list that counts what it was asked to delete.
class CountingList : public gui::BaseTreeView
{
    Q_OBJECT
public:
    // These three overrides do nothing and refuse external drops, so the counter is the only trace
    // a drop can leave here.
    void dropEventProc(QModelIndex, const QMimeData *) override {}
    QMimeData *createMimeData(QList<QModelIndex>) override { return nullptr; }
    bool acceptDropFromExternal() override { return false; }
    void sendToTrash() override { ++trashed; }
    // Expected to be 1 after an accepted drop and 0 after a refused one.
    int trashed = 0;
};

class tst_TransferWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void trashTakesDeletableDrags_data();
    void trashTakesDeletableDrags();
    void keyboardPictureTakesOnePackage_data();
    void keyboardPictureTakesOnePackage();
    void categorySelectorKeepsItsChoice();
    void categorySelectorWithoutModel();
    void reloadButtonRequests();
    void replaceQuestionFromAnotherThread();
    void replaceTargetText();
    void replaceQuestionEndsWithoutAnswer_data();
    void replaceQuestionEndsWithoutAnswer();

private:
    // Counts the Question boxes only. It lives across test functions, so each test that checks it
    // sets it to 0 first.
    int m_questions = 0;
    // Called afresh for each question, so a test can change the answer between two calls of
    // execute(). Left empty, it means "No".
    std::function<int()> m_answer;
    // Runs inside the answerer, while execute() is still waiting for its answer.
    std::function<void()> m_whileAsking;
};

void tst_TransferWidgets::initTestCase()
{
    // The current model is global state: the selector and target text tests below read it, so it
    // must be set before they run.
    data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info();
    gui::MessageDialog::initialize();
    gui::MessageDialog::setEnabled(true);
    // Takes the user's place at every message box. The lambda captures this, which is why
    // cleanupTestCase() removes it again.
    gui::MessageDialog::setAnswerer([this](QMessageBox &box) {
        if (box.icon() != QMessageBox::Question)
            return int(QMessageBox::Ok);
        // Other kinds of box were answered with Ok above and are not counted, so a stray notice
        // cannot upset the question counts.
        ++m_questions;
        // The hook comes before the answer, so whatever it does happens while the question is
        // still undecided.
        if (m_whileAsking)
            m_whileAsking();
        return m_answer ? m_answer() : int(QMessageBox::No);
    });
}

// What a bulk send asks before it replaces User phrase area 12.
static QVariant phraseAreaQuestion()
{
    comm::BulkSendCommandResult target;
    target.category = PS::PhraseDir;
    target.memType = PS::User;
    target.number = 12;
    return QVariant::fromValue(target);
}

void tst_TransferWidgets::cleanupTestCase()
{
    gui::MessageDialog::setAnswerer(nullptr);
}

void tst_TransferWidgets::trashTakesDeletableDrags_data()
{
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("deletable");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("deletable rows") << true << true << true;
    QTest::newRow("rows that may not be deleted") << true << false << false;
    // The flag is true here although the drag is refused: it belongs to our payload, which this
    // row does not send, so the kind of payload decides.
    QTest::newRow("files of another program") << false << true << false;
}

void tst_TransferWidgets::trashTakesDeletableDrags()
{
    QFETCH(bool, ours);
    QFETCH(bool, deletable);
    QFETCH(bool, accepted);
    gui::TrashLabel trash;
    CountingList list;
    // The trash label is never told about the list directly; the drop can reach it only as the
    // source named in the payload.
    data::MimeData payload(&list);
    payload.deletable = deletable;
    QMimeData external;
    external.setUrls({QUrl::fromLocalFile("/tmp/a.ZTN")});
    QMimeData *data = ours ? static_cast<QMimeData *>(&payload) : &external;

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // The enter has to go first, because QApplication hands a later drop to the widget that
    // accepted the enter. sendEvent() delivers at once, so the result can be read on the next
    // line.
    QCoreApplication::sendEvent(&trash, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QCOMPARE(trash.isHighlighted(), accepted);
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&trash, &drop);
    QCOMPARE(list.trashed, accepted ? 1 : 0);
    // Holds for every row: an accepted drag must switch the highlight off at the drop, and a
    // refused one never switched it on.
    QVERIFY(!trash.isHighlighted());
}

void tst_TransferWidgets::keyboardPictureTakesOnePackage_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("taken");
    QTest::newRow("one package") << QStringList{"/d/a.ZPK"} << true;
    // The label is given ".ZPK" below, so this row demands that the suffix be compared without
    // regard to case.
    QTest::newRow("lower-case suffix") << QStringList{"/d/a.zpk"} << true;
    // Each of these files would be taken alone; it is their number that rules the drag out.
    QTest::newRow("two packages") << QStringList{"/d/a.ZPK", "/d/b.ZPK"} << false;
    QTest::newRow("another kind") << QStringList{"/d/a.ZTN"} << false;
}

void tst_TransferWidgets::keyboardPictureTakesOnePackage()
{
    QFETCH(QStringList, files);
    QFETCH(bool, taken);
    gui::KeyboardEntiretyLabel picture;
    picture.setAcceptableSuffix(".ZPK");
    QSignalSpy dropped(&picture, &gui::KeyboardEntiretyLabel::packageFileDropped);
    QMimeData data;
    data.setUrls(gui::BaseTreeView::makeUrlList(files));
    // The move is built before the enter but sent after it; the order of the sendEvent() calls is
    // what counts.
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picture, &enter);
    QCoreApplication::sendEvent(&picture, &move);
    QCOMPARE(move.isAccepted(), taken);
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&picture, &drop);
    QCOMPARE(dropped.count(), taken ? 1 : 0);
    // Only a taken drop leaves a signal to look at; first() on an empty spy would be invalid.
    if (taken)
        QCOMPARE(dropped.first().first().toString(), files.first());

    // The picture's own drag is never deletable.
    data::MimeData own(&picture);
    own.deletable = false;
    gui::TrashLabel trash;
    QDragEnterEvent toTrash(QPoint(5, 5), Qt::CopyAction, &own, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&trash, &toTrash);
    QVERIFY(!toTrash.isAccepted());
}

void tst_TransferWidgets::categorySelectorKeepsItsChoice()
{
    gui::DataCategoryComboBox box;
    // With this mask the box must still offer one entry for each category of the model, as the
    // count below checks.
    box.setCategoryMask({"ALL"});
    QSignalSpy changed(&box, &gui::DataCategoryComboBox::currentCategoryChanged);
    box.reload();
    const int categories = int(data::KeyboardInfo::sm_nowKeyboard.load()->dataCategoryInfoList.size());
    QCOMPARE(box.count(), categories);
    // Filling the box adds many entries, yet the lists must hear of one change only.
    QCOMPARE(changed.count(), 1);
    box.setCurrentIndex(2);
    QCOMPARE(changed.count(), 2);
    // The category is compared by address later on, so a reload must hand out the model's own
    // object and not a copy.
    const auto *chosen = box.currentCategory();
    // Reloading the same list keeps the choice and tells the lists once.
    box.reload();
    QCOMPARE(box.currentCategory(), chosen);
    QCOMPARE(box.currentIndex(), 2);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().value<const data::DataCategory *>(), chosen);

    // A masked id is not offered.
    box.setCategoryMask({data::songDataCategory()->id()});
    box.reload();
    // The count is read after a reload with the new mask: one id masked, one entry fewer.
    QCOMPARE(box.count(), categories - 1);
    QCOMPARE(box.findText(data::songDataCategory()->name()), -1);
}

void tst_TransferWidgets::categorySelectorWithoutModel()
{
    gui::DataCategoryComboBox box;
    box.reload();
    const int entries = box.count();
    data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    data::KeyboardInfo::sm_nowKeyboard = nullptr;
    box.reload();
    // The model goes back before the check, because a failing QCOMPARE leaves the function at once
    // and later tests would then run with a null model.
    data::KeyboardInfo::sm_nowKeyboard = model;
    QCOMPARE(box.count(), entries);
}

void tst_TransferWidgets::reloadButtonRequests()
{
    gui::ReloadButton button;
    QSignalSpy requested(&button, &gui::ReloadButton::requested);
    button.click();
    button.request();
    // A click and a direct request() must each emit the signal once, which makes two.
    QCOMPARE(requested.count(), 2);
}

// The communication thread asks; the GUI thread forgets the "to all"
// answer while the question is open. No lock is held across the question,
// so neither thread waits for the other.
void tst_TransferWidgets::replaceQuestionFromAnotherThread()
{
    gui::DataReplaceUserConfirmChecker checker;
    const QVariant question = phraseAreaQuestion();

    m_questions = 0;
    m_answer = [] { return int(QMessageBox::YesToAll); };
    // Clearing during the open question must not lose the answer that follows: "Yes to All" still
    // has to cover the remaining calls.
    m_whileAsking = [&checker] { checker.clearLastSelected(); };
    // Written by the asking thread and read by this one, hence atomic.
    std::atomic<int> answers{0};
    std::atomic<bool> done{false};
    // The first of the three calls asks; the other two must be settled by the remembered "Yes to
    // All". That gives three agreements from one question. The lambda uses locals by reference, so
    // the thread must end before this function does.
    QThread *asker = QThread::create([&] {
        for (int i = 0; i < 3; ++i)
            answers += checker.execute(question) ? 1 : 0;
        done = true;
    });
    asker->start();
    // This wait keeps the event loop running, so the GUI thread can serve the question. A plain
    // wait() at this point would block it.
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), kov::test::kEventWaitMs);
    // The flag is set shortly before the thread really ends, and a QThread must not be deleted
    // while it runs.
    asker->wait();
    delete asker;
    // The hook refers to the local checker and must not outlive it.
    m_whileAsking = nullptr;
    QCOMPARE(answers.load(), 3);
    QCOMPARE(m_questions, 1);

    // After the batch the next one asks again.
    checker.clearLastSelected();
    m_answer = [] { return int(QMessageBox::No); };
    QVERIFY(!checker.execute(question));
    QCOMPARE(m_questions, 2);
    // Without a set to name there is nothing to replace.
    QVERIFY(!checker.execute(QVariant(5)));
    // A variant holding a plain number is refused without a box, so the count stays at 2.
    QCOMPARE(m_questions, 2);
}

// A send canceled while its question is open, or a question nobody answers
// within the limit, ends the communication thread's wait with "no"; the open
// box is taken down and a late "Yes to All" decides nothing.
void tst_TransferWidgets::replaceQuestionEndsWithoutAnswer_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("send canceled while asked") << true;
    QTest::newRow("no answer within the limit") << false;
}

void tst_TransferWidgets::replaceQuestionEndsWithoutAnswer()
{
    QFETCH(bool, cancel);
    gui::DataReplaceUserConfirmChecker checker;
    // The limit is long in the cancel row, so that only cancelWait() can end the wait, and short
    // in the other row, where nobody answers.
    checker.setAnswerLimit(cancel ? 60000 : 100);
    const QVariant question = phraseAreaQuestion();

    m_questions = 0;
    bool boxTakenDown = false;
    m_answer = [&] {
        if (cancel) {
            // The wait is ended from inside the open question; the "Yes to All" returned next
            // therefore arrives too late and must count for nothing.
            checker.cancelWait();
            return int(QMessageBox::YesToAll);
        }
        // The real box, left open: only the end of the wait closes it.
        return int(gui::MessageDialog::RunBox);
    };
    // Replaces the shared answerer because this test needs the box itself, to notice when it is
    // rejected.
    gui::MessageDialog::setAnswerer([&](QMessageBox &box) {
        ++m_questions;
        const int answer = m_answer();
        if (answer == gui::MessageDialog::RunBox)
            QObject::connect(&box, &QDialog::rejected, [&] { boxTakenDown = true; });
        return answer;
    });
    // -1 means the thread has no result yet, 0 is "no" and 1 is "yes".
    std::atomic<int> result{-1};
    QThread *asker = QThread::create([&] { result = checker.execute(question) ? 1 : 0; });
    asker->start();
    QTRY_VERIFY_WITH_TIMEOUT(result.load() >= 0, kov::test::kEventWaitMs);
    asker->wait();
    delete asker;
    QCOMPARE(result.load(), 0);
    QCOMPARE(m_questions, 1);
    // The box may close a little after the thread got its "no", so this is waited for. The cancel
    // row runs no real box and passes at once.
    QTRY_VERIFY_WITH_TIMEOUT(cancel || boxTakenDown, kov::test::kEventWaitMs);
    QVERIFY(checker.lastSelected() != QMessageBox::YesToAll);

    // Nothing was decided for the batch: the next send asks again.
    m_answer = [] { return int(QMessageBox::Yes); };
    QVERIFY(checker.execute(question));
    // A single "Yes" from a second box proves that the late answer was not remembered.
    QCOMPARE(m_questions, 2);
    // Puts the shared answerer back, since the one installed above refers to locals of this
    // function.
    initTestCase();
}

void tst_TransferWidgets::replaceTargetText()
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    comm::BulkSendCommandResult layer;
    layer.category = PS::Tone;
    layer.memType = PS::User;
    // Layer tones keep their Tone sets above the melody tones.
    layer.number = data::LayerToneDataCategory::kToneAreaOffset + 3;
    // The category says Tone, but number 3 above the offset must be shown as area 3 of the layer
    // tones, with the offset taken off.
    QCOMPARE(gui::DataReplaceUserConfirmChecker::targetText(QVariant::fromValue(layer)),
             data::layerToneDataCategory()->name() + " Area "
                 + model->areaNumberToUiString(PS::LayerTone, PS::User, 3));
}

// QTEST_MAIN supplies the application object that the widgets need. The classes with Q_OBJECT are
// defined in this source file, so the moc output has to be included after them.
QTEST_MAIN(tst_TransferWidgets)
#include "tst_transferwidgets.moc"
