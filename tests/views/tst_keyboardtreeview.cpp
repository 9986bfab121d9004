// The keyboard area list against the keyboard emulator: lazy loading and its
// give-up, sends of dropped files, the replace question, clears, the memory
// bar, and which queued commands a reload takes back.

#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/gui/DataReplaceUserConfirmChecker.h"
#include "dm/source/gui/KeyboardTreeView.h"
#include "dm/source/ps/PsIds.h"
#include "tests/comm/TestCommands.h"
#include "tests/support/Waits.h"
#include "tests/views/ViewFixture.h"

#include <QDropEvent>
#include <QMap>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kov;
using namespace kov::test;
using namespace kov::dman;
using gui::KeyboardTreeView;
namespace PS = kov::dman::sysex::PS;

namespace {

const int kPhrase = PS::PhraseDir;
const int kUser = PS::User;

} // namespace

// Stands for the progress indicator's cancel button.
class Canceler : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void cancelRequested();
};

class tst_KeyboardTreeView : public ViewFixtureTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dropFilesOnRow_data();
    void dropFilesOnRow();
    void yesToAllAsksOncePerBatch();
    void trashClearsWithTheEmptyData_data();
    void trashClearsWithTheEmptyData();
    void fifthFailedQueryGivesUp();
    void canceledSendShowsNothing();
    void reloadKeepsOtherCommandsQueued();
    void memoryBar_data();
    void memoryBar();
    void memoryBarAfterTheTransfers();
    void memoryPercent_data();
    void memoryPercent();
    void closedDeviceShowsOneEmptyRow();

private:
    // Shows the category's list and waits until the rows in view are read.
    void show(const data::DataCategory *category);
    void showPhrases() { show(data::phraseDataCategory()); }
    bool waitRowLoaded(int row);
    QString phrasePath(const QString &name, const QByteArray &body);
    // A command that keeps the communication thread busy until released.
    QSharedPointer<ScriptedCommand> holdThread();
    void drop(const QStringList &paths, int row);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KeyboardTreeView> m_view;
    std::unique_ptr<gui::DataReplaceUserConfirmChecker> m_checker;
};

void tst_KeyboardTreeView::init()
{
    m_fixture->renewKeyboard();
    m_dir = std::make_unique<QTemporaryDir>();
    m_checker = std::make_unique<gui::DataReplaceUserConfirmChecker>();
    m_view = std::make_unique<KeyboardTreeView>();
    m_view->setCommunicator(m_fixture->communicator);
    m_view->setReplaceChecker(m_checker.get());
    // What the main window does with the list's errors.
    connect(m_view.get(), &KeyboardTreeView::notifyError, m_view.get(),
            [](comm::CommandErrorCode::T code, const QString &detail) { gui::MessageDialog::request(code, detail); });
    // The keyboard list's settings in the main window's form.
    m_view->setDragEnabled(true);
    m_view->setDragDropMode(QAbstractItemView::DragDrop);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->resize(400, 300);
}

void tst_KeyboardTreeView::cleanup()
{
    m_view.reset();
    QVERIFY(m_fixture->waitIdle());
    m_checker.reset();
}

void tst_KeyboardTreeView::show(const data::DataCategory *category)
{
    m_view->show();
    m_view->reload(category);
    QVERIFY(waitRowLoaded(0));
}

bool tst_KeyboardTreeView::waitRowLoaded(int row)
{
    return QTest::qWaitFor(
        [&] {
            const QString name = m_view->rowName(row);
            return name != KeyboardTreeView::LoadingItemString && name != KeyboardTreeView::ReservedItemString;
        },
        kEventWaitMs);
}

QSharedPointer<ScriptedCommand> tst_KeyboardTreeView::holdThread()
{
    QSharedPointer<ScriptedCommand> gate(new ScriptedCommand("gate", std::make_shared<RunLog>()));
    gate->holdAtGate();
    m_fixture->communicator->registerCommand(gate, comm::CommandQueue::BulkSessionEnd);
    if (!gate->waitUntilAtGate(kEventWaitMs))
        qWarning("the communication thread did not take the gate command");
    return gate;
}

QString tst_KeyboardTreeView::phrasePath(const QString &name, const QByteArray &body)
{
    return ViewFixture::writePhraseFile(m_dir->filePath(name), body);
}

void tst_KeyboardTreeView::drop(const QStringList &paths, int row)
{
    // A drag from the computer list: our payload with its files.
    QWidget computerList;
    data::MimeData payload(&computerList);
    payload.filePathList = paths;
    payload.setUrls(gui::BaseTreeView::makeUrlList(paths));
    m_view->scrollTo(m_view->itemModel()->index(row, 1));
    const QPoint at = m_view->visualRect(m_view->itemModel()->index(row, 1)).center();
    // The toolkit hands a drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &enter);
    QDropEvent event(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &event);
    QVERIFY(event.isAccepted());
}

void tst_KeyboardTreeView::dropFilesOnRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("invalidFile"); // -1: none
    QTest::addColumn<QList<int>>("sentAreas");
    QTest::addColumn<int>("messages");
    // The memory bar once the sends are over: a few hundred bytes beyond the
    // empty phrases they replace.
    QTest::addColumn<int>("percent");

    QTest::newRow("three on row 5") << 5 << 3 << -1 << QList<int>{5, 6, 7} << 0 << 1;
    QTest::newRow("past the last area") << 998 << 3 << -1 << QList<int>{998, 999} << 0 << 1;
    QTest::newRow("invalid second file stops") << 5 << 3 << 1 << QList<int>{5} << 1 << 1;
}

void tst_KeyboardTreeView::dropFilesOnRow()
{
    QFETCH(int, row);
    QFETCH(int, files);
    QFETCH(int, invalidFile);
    QFETCH(QList<int>, sentAreas);
    QFETCH(int, messages);
    QFETCH(int, percent);

    QSignalSpy memory(m_view.get(), &KeyboardTreeView::notifyCategoryCurrentMemory);
    showPhrases();
    QTRY_COMPARE_WITH_TIMEOUT(memory.size(), 1, kEventWaitMs);
    QCOMPARE(memory.last().first().toInt(), 0);
    QStringList paths;
    QList<QByteArray> bodies;
    for (int i = 0; i < files; ++i) {
        bodies.append(ViewFixture::pattern(100 + 37 * i, i + 1));
        if (i == invalidFile) {
            const QString path = m_dir->filePath(QStringLiteral("bad%1.ZPH").arg(i));
            QFile bad(path);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("not a phrase file");
            paths.append(path);
        } else {
            paths.append(phrasePath(QStringLiteral("p%1.ZPH").arg(i), bodies.last()));
        }
    }
    QSignalSpy registered(m_view.get(), &KeyboardTreeView::newCommandRegistered);
    drop(paths, row);
    QCOMPARE(registered.count(), sentAreas.size());
    QVERIFY(m_fixture->waitIdle());

    for (int i = 0; i < sentAreas.size(); ++i)
        QCOMPARE(m_fixture->bulk->storedSet(kPhrase, kUser, sentAreas.at(i)), bodies.at(i));
    QCOMPARE(m_fixture->bulk->commitCount(), sentAreas.size());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->errors().size(), messages, kov::test::kEventWaitMs);
    if (messages)
        QCOMPARE(m_fixture->errors().first(), QStringLiteral("File Format Error\nbad1.ZPH"));
    // The sent areas are read again and show what they now hold, and the
    // bar what the keyboard has left.
    for (int area : sentAreas) {
        QVERIFY(waitRowLoaded(area));
        QCOMPARE(m_view->rowSizeText(area).isEmpty(), false);
    }
    QTRY_COMPARE_WITH_TIMEOUT(memory.last().first().toInt(), percent, kEventWaitMs);
}

void tst_KeyboardTreeView::yesToAllAsksOncePerBatch()
{
    for (int area = 10; area < 13; ++area)
        m_fixture->bulk->setStoredSet(kPhrase, kUser, area, ViewFixture::pattern(60, area), "Old");
    showPhrases();
    for (int area = 10; area < 13; ++area)
        QVERIFY(waitRowLoaded(area));
    QCOMPARE(m_view->rowName(10).trimmed(), QStringLiteral("Old"));

    m_fixture->questionAnswer = [](const QMessageBox &) { return int(QMessageBox::YesToAll); };
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths.append(phrasePath(QStringLiteral("n%1.ZPH").arg(i), ViewFixture::pattern(80, 50 + i)));
    drop(paths, 10);
    QVERIFY(m_fixture->waitIdle());
    const QString area = data::KeyboardInfo::sm_nowKeyboard.load()->areaNumberToUiString(PS::PhraseDir, PS::User, 10);
    QCOMPARE(m_fixture->questions(), QStringList{QStringLiteral("Replace Phrase Area %1,\nSure?").arg(area)});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_fixture->bulk->storedSet(kPhrase, kUser, 10 + i), ViewFixture::pattern(80, 50 + i));

    // The progress indicator hid: the batch is over and the next one asks.
    // The batch's rows load again; a row still loading refuses a drop.
    m_checker->clearLastSelected();
    m_view->clearIgnoreRow();
    for (int area = 10; area < 13; ++area)
        QVERIFY(waitRowLoaded(area));
    m_fixture->questionAnswer = [](const QMessageBox &) { return int(QMessageBox::No); };
    drop({paths.first()}, 11);
    QVERIFY(m_fixture->waitIdle());
    QCOMPARE(m_fixture->questions().size(), 2);
    // Refused: nothing replaced and nothing reported.
    QCOMPARE(m_fixture->bulk->storedSet(kPhrase, kUser, 11), ViewFixture::pattern(80, 51));
    QVERIFY(m_fixture->errors().isEmpty());
}

void tst_KeyboardTreeView::trashClearsWithTheEmptyData_data()
{
    QTest::addColumn<int>("category"); // of the list
    QTest::addColumn<int>("firstRow"); // an empty row, then two that hold data
    QTest::newRow("phrases") << kPhrase << 19;
    // A drum's and a layer tone's area is two sets, the timbre's own and
    // its tone, both cleared by the empty data.
    QTest::newRow("user drums") << int(PS::Drum) << 1;
    QTest::newRow("user layer tones") << int(PS::LayerTone) << 1;
}

void tst_KeyboardTreeView::trashClearsWithTheEmptyData()
{
    QFETCH(int, category);
    QFETCH(int, firstRow);
    const data::DataCategory *d = data::DataCategory::fromPsId(PS::Category(category), 0);
    const QList<int> full{firstRow + 1, firstRow + 2};
    // What a clear of each area sends: the sets of the category's empty data.
    QMap<int, QList<comm::BulkDumpData>> cleared;
    for (int area : full) {
        const QSharedPointer<file::JdFile> empty = d->getFileFormatter();
        QCOMPARE(empty->load(d->emptyData(area)), file::AbstractFile::Error::None);
        cleared[area] = d->jdFileToBulkDumpDataList(empty.data(), area);
        QCOMPARE(cleared[area].size(), d->psIdList().size());
        // A phrase of 300 bytes, a set of a tone's size.
        for (const comm::BulkDumpData &set : cleared[area]) {
            const int size = set.category == kPhrase ? 300 : int(set.data.size());
            m_fixture->bulk->storeNamedSet(set.category, kUser, int(set.number), ViewFixture::pattern(size, area),
                                           "Full");
        }
    }
    QSignalSpy memory(m_view.get(), &KeyboardTreeView::notifyCategoryCurrentMemory);
    show(d);
    if (d->memoryDisplayRequired()) {
        // Two phrases of 300 bytes in place of empty ones: some of the room used.
        QTRY_COMPARE_WITH_TIMEOUT(memory.size(), 1, kEventWaitMs);
        QCOMPARE(memory.last().first().toInt(), 1);
    }
    m_view->scrollTo(m_view->itemModel()->index(full.last(), 1));
    for (int row : full) {
        QVERIFY(waitRowLoaded(row));
        QVERIFY(!m_view->rowSizeText(row).isEmpty());
    }
    // An empty row among the dropped ones clears nothing.
    for (int row : {firstRow, full.first(), full.last()})
        m_view->selectionModel()->select(m_view->itemModel()->index(row, 1), QItemSelectionModel::Select);

    QSignalSpy registered(m_view.get(), &KeyboardTreeView::newCommandRegistered);
    m_view->sendToTrash();
    QCOMPARE(registered.count(), 2);
    QVERIFY(m_fixture->waitIdle());

    QCOMPARE(m_fixture->bulk->lastImage(), ViewFixture::resource(":/lcd/deleting.lcd").left(
                                               m_fixture->bulk->lastImage().size()));
    QVERIFY(m_fixture->questions().isEmpty());
    // The keyboard took the empty data: every set of the areas holds them and
    // reads empty, read again the rows show nothing, and the room each took
    // is free again.
    for (int area : full) {
        for (const comm::BulkDumpData &set : cleared[area]) {
            QCOMPARE(m_fixture->bulk->storedSet(set.category, kUser, int(set.number)), set.data);
            QVERIFY2(!m_fixture->bulk->hasStoredSet(set.category, kUser, int(set.number)),
                     qPrintable(QStringLiteral("category %1, number %2").arg(set.category).arg(set.number)));
            QCOMPARE(m_fixture->emulator->bytesBeyondEmptyData(set.category, kUser), qint64(0));
        }
        QVERIFY(waitRowLoaded(area));
        QCOMPARE(m_view->rowSizeText(area), QString());
    }
    if (d->memoryDisplayRequired())
        QTRY_COMPARE_WITH_TIMEOUT(memory.last().first().toInt(), 0, kEventWaitMs);
}

void tst_KeyboardTreeView::fifthFailedQueryGivesUp()
{
    m_fixture->emulator->setAnswers(m_fixture->port, false);
    m_view->show();
    m_view->reload(data::phraseDataCategory());
    QTRY_VERIFY_WITH_TIMEOUT(m_view->rowName(0) == KeyboardTreeView::ErrorItemString, kEventWaitMs);
    QVERIFY(m_fixture->waitIdle());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->errors(), QStringList{QStringLiteral("Communication Error")}, kov::test::kEventWaitMs);
    const int visible = m_view->indexAt(QPoint(0, m_view->viewport()->height() - 1)).row();
    for (int row = 0; row <= visible; ++row)
        QCOMPARE(m_view->rowName(row), KeyboardTreeView::ErrorItemString);
    // Later failures stay silent until the next reload. An event on the
    // viewport restarts the load timer; a marker timer of the same interval
    // started after it fires after the loader's turn, and a marker queued
    // behind whatever that turn asked comes back after every answer.
    QObject context; // takes the markers' calls with it should the test end early
    QEvent nudge(QEvent::User);
    QCoreApplication::sendEvent(m_view->viewport(), &nudge);
    bool turnPassed = false;
    QTimer::singleShot(KeyboardTreeView::LOAD_DELAY_MS, Qt::CoarseTimer, &context, [&turnPassed] { turnPassed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(turnPassed, kEventWaitMs);
    auto marker = QSharedPointer<ScriptedCommand>::create(QStringLiteral("marker"), std::make_shared<RunLog>());
    bool markerReturned = false;
    connect(marker.data(), qOverload<QVariant>(&comm::AbstractCommand::finished), &context,
            [&markerReturned] { markerReturned = true; }, Qt::QueuedConnection);
    QVERIFY(m_fixture->communicator->registerCommand(marker, comm::CommandQueue::Normal));
    QTRY_VERIFY_WITH_TIMEOUT(markerReturned, kEventWaitMs);
    QVERIFY(m_fixture->waitIdle());
    QCOMPARE(m_fixture->errors().size(), 1);
}

void tst_KeyboardTreeView::canceledSendShowsNothing()
{
    Canceler canceler;
    m_view->setCanceler(&canceler, SIGNAL(cancelRequested()));
    showPhrases();
    QVERIFY(m_fixture->waitIdle());
    // Hold the communication thread so the send is still queued when the
    // cancel comes.
    const auto gate = holdThread();
    QSignalSpy finished(m_view.get(), &KeyboardTreeView::commandFinished);
    drop({phrasePath("c.ZPH", ViewFixture::pattern(90, 3))}, 2);
    QCOMPARE(m_view->rowName(2), KeyboardTreeView::ReservedItemString);
    Q_EMIT canceler.cancelRequested();
    gate->release();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kEventWaitMs);
    QCOMPARE(finished.first().first().value<comm::BulkSendCommandResult>().errorCode,
             comm::CommandErrorCode::Canceled);
    QVERIFY(m_fixture->waitIdle());
    QVERIFY(waitRowLoaded(2));
    QVERIFY(m_fixture->errors().isEmpty());
    QVERIFY(!m_fixture->bulk->hasStoredSet(kPhrase, kUser, 2));
}

void tst_KeyboardTreeView::reloadKeepsOtherCommandsQueued()
{
    m_view->show();
    m_view->reload(data::phraseDataCategory());
    QVERIFY(m_fixture->waitIdle());
    m_fixture->emulator->clearLog();
    m_fixture->channel->clearCounters();

    // With the thread held, the list's queries and an editor's parameter
    // send wait at the same priority.
    const auto gate = holdThread();
    m_view->reload(data::phraseDataCategory());
    m_view->areaDataLoadTimerSlot();
    const int queries = m_fixture->communicator->communicationThread()->queue().count(comm::CommandQueue::Normal);
    QVERIFY(queries > 0);
    QVERIFY(m_fixture->communicator->sendParameter(PS::System, PS::Id::System::SYSTEM_MODEL, 5, 0, 0, {}, PS::Work));
    m_view->reload(data::songDataCategory());

    QCOMPARE(m_fixture->communicator->communicationThread()->queue().count(comm::CommandQueue::Normal), 1);
    gate->release();
    QVERIFY(m_fixture->waitIdle());
    int parameterSends = 0;
    for (const auto &entry : m_fixture->emulator->log(KeyboardEmulator::Direction::ToKeyboard)) {
        const QByteArray &m = entry.message;
        if (m.size() > 20 && quint8(m.at(sysex::ACTION_OFFSET)) == KeyboardEmulator::kActionIps
            && quint8(m.at(6)) == PS::System && (quint8(m.at(18)) | (quint8(m.at(19)) << 7)) == 1)
            ++parameterSends;
    }
    QCOMPARE(parameterSends, 1);
}

void tst_KeyboardTreeView::memoryBar_data()
{
    QTest::addColumn<int>("usedBytes");
    QTest::addColumn<int>("percent");
    QTest::newRow("nothing used") << 0 << 0;
    QTest::newRow("a few bytes") << 3 << 1;
    QTest::newRow("half") << int(ViewFixture::kPhraseRoom / 2) << 50;
    QTest::newRow("full") << int(ViewFixture::kPhraseRoom) << 99;
}

void tst_KeyboardTreeView::memoryBar()
{
    QFETCH(int, usedBytes);
    QFETCH(int, percent);
    // The empty areas' fixed 44 bytes each are on top of the usable room.
    m_fixture->channel->setAreaSize(kPhrase, ViewFixture::kPhraseFixedBytes + ViewFixture::kPhraseRoom,
                                    ViewFixture::kPhraseRoom - quint32(usedBytes));
    QSignalSpy current(m_view.get(), &KeyboardTreeView::notifyCategoryCurrentMemory);
    QSignalSpy ok(m_view.get(), &KeyboardTreeView::notifyCategoryMemoryOk);
    QSignalSpy shown(m_view.get(), &KeyboardTreeView::notifyMemoryDisplayRequired);
    m_view->reload(data::phraseDataCategory());
    QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, kEventWaitMs);
    QCOMPARE(current.last().first().toInt(), percent);
    QCOMPARE(shown.last().first().toBool(), true);

    // Categories without a bar hide it.
    m_view->reload(data::songDataCategory());
    QCOMPARE(shown.last().first().toBool(), false);
}

// A refresh asked for while a transfer is still queued is answered once the
// queue has run dry, although nothing asks again.
void tst_KeyboardTreeView::memoryBarAfterTheTransfers()
{
    QSignalSpy ok(m_view.get(), &KeyboardTreeView::notifyCategoryMemoryOk);
    const auto gate = holdThread();
    auto transfer = QSharedPointer<ScriptedCommand>::create(QStringLiteral("transfer"), std::make_shared<RunLog>());
    QVERIFY(m_fixture->communicator->registerCommand(transfer, comm::CommandQueue::Heavy));
    m_view->reload(data::phraseDataCategory());
    QCOMPARE(ok.count(), 0);
    gate->release();
    QVERIFY(m_fixture->waitIdle());
    QVERIFY(transfer->ranWork());
    QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, kEventWaitMs);
}

void tst_KeyboardTreeView::memoryPercent_data()
{
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("empty") << qint64(0) << qint64(1000) << 0;
    QTest::newRow("one byte") << qint64(1) << qint64(1000000) << 1;
    QTest::newRow("full") << qint64(1000) << qint64(1000) << 99;
    // Beyond 32 bits once multiplied by 100.
    QTest::newRow("large memory") << qint64(3000000000) << qint64(4000000000) << 75;
    QTest::newRow("no memory") << qint64(5) << qint64(0) << 0;
}

void tst_KeyboardTreeView::memoryPercent()
{
    QFETCH(qint64, used);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QCOMPARE(KeyboardTreeView::memoryPercent(used, total), percent);
}

void tst_KeyboardTreeView::closedDeviceShowsOneEmptyRow()
{
    m_fixture->communicator->close();
    QSignalSpy shown(m_view.get(), &KeyboardTreeView::notifyMemoryDisplayRequired);
    m_view->reload(data::phraseDataCategory());
    QCOMPARE(m_view->itemModel()->rowCount(), 1);
    QCOMPARE(m_view->rowName(0), QString());
    QCOMPARE(shown.last().first().toBool(), false);
    QVERIFY(m_fixture->communicator->reopenDevice(ViewFixture::kMorve, ViewFixture::kMorve));
}

QTEST_MAIN(tst_KeyboardTreeView)
#include "tst_keyboardtreeview.moc"
