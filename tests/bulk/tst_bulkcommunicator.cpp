// The data manager's communicator, the editors' blocking bulk transfers, the
// whole-set bulk sends and the package sender, against the keyboard emulator
// through the one process-wide communicator.

#include "dm/source/comm/BulkBlockingTransfer.h"
#include "dm/source/comm/BulkReceiveCommand.h"
#include "dm/source/comm/BulkSendCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/comm/PackageSender.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "platform/LoopbackMidiBackend.h"
#include "tests/comm/TestCommands.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/KeyboardEmulator.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kov;
using namespace kov::test;
using namespace kov::dman::comm;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;
namespace data = kov::dman::data;

namespace {

const QString kMorve = QStringLiteral("MORVE USB-MIDI");

// Byte i is (i * 11 + seed * 29) modulo 256, so seed 1 starts 29, 40, 51. Because 11 is odd, a run
// of 256 bytes holds no value twice. Different seeds from 0 to 255 also give different first
// bytes, so sets that were swapped or shifted by a few bytes compare unequal.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 11 + seed * 29) & 0xFF);
    return bytes;
}

// A path that cannot be opened gives an empty array; the helper itself does not fail the test.
QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Spoils one member of a zip archive in place: a byte in the middle of its
// stored data is changed, so that reading it fails (CRC or inflation).
bool damageZipMember(const QString &path, const QString &memberName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray zip = file.readAll();
    file.close();
    // Zip headers store their numbers low byte first. The cast to quint8 keeps a byte of 0x80 or
    // more from being sign-extended into the upper bits.
    auto u16 = [&zip](int at) { return int(quint8(zip.at(at))) | (int(quint8(zip.at(at + 1))) << 8); };
    // Walks the local file headers by their four-byte signature. The fixed part of such a header
    // is 30 bytes long, and the bound on the loop makes sure that all of it can be read before the
    // fields are taken from it.
    for (int at = zip.indexOf(QByteArray("PK\x03\x04", 4)); at >= 0 && at + 30 <= zip.size();
         at = zip.indexOf(QByteArray("PK\x03\x04", 4), at + 4)) {
        const int nameLength = u16(at + 26);
        const int extraLength = u16(at + 28);
        // The compressed size is a 32-bit field read as two halves, the low one at offset 18.
        // Building it in 64 bits keeps a high half of 0x8000 or more from overflowing an int.
        const qint64 stored = qint64(u16(at + 18)) | (qint64(u16(at + 20)) << 16);
        const QString name = QString::fromLatin1(zip.mid(at + 30, nameLength));
        // The member's data follow the fixed header, the name and the extra field. With a header
        // at 0, a name of 5 characters and no extra field they start at 35, and for 100 stored
        // bytes the byte changed below is the one at 85.
        const qint64 data = at + 30 + nameLength + extraLength;
        // Besides other members this passes over a header whose size field is 0 and a signature
        // that merely occurs inside compressed data, since its supposed name or size will not fit.
        // The search then goes on four bytes further.
        if (name.compare(memberName, Qt::CaseInsensitive) != 0 || stored < 2 || data + stored > zip.size())
            continue;
        const int middle = int(data + stored / 2);
        // An exclusive or with a non-zero value changes the byte whatever it was. The length and
        // the headers stay as they are, so the archive still opens and its other members can still
        // be read.
        zip[middle] = char(quint8(zip.at(middle)) ^ 0x5A);
        // The whole archive is written back over the old file; a short write counts as failure, so
        // the caller does not go on with a truncated package.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(zip) == zip.size();
    }
    return false;
}

// An empty package of the model's categories, headed with the given model
// name.
dman::file::PackageFile emptyPackage(const data::KeyboardInfo *model, const QString &modelName)
{
    // The name is passed apart from the model so that a package can have the current model's
    // categories and areas and still claim to be for another keyboard, as packageForAnotherModel
    // needs.
    return dman::file::PackageFile::createInitialData(model->getCategoryNameAndAreaNumList(), modelName);
}

} // namespace

// Stands for a transfer list: the slots a command reports to, and the cancel
// and suspend signals of the progress indicator.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Each list keeps its reports in the order they arrive. The cases poll the size of finished
    // and read the other lists afterwards, so the first started entry belongs to the first command
    // that reported.
    QList<QVariant> started;
    QList<QVariant> finished;
    QList<QPair<int, int>> progress;

public Q_SLOTS:
    void onStarted(QVariant info) { started.append(info); }
    void onFinished(QVariant result) { finished.append(result); }
    void onProgress(int done, int total) { progress.append({done, total}); }

public:
    // Must be called before send, whose commands report to these slots. The slots are given as
    // strings and looked up at run time, so renaming one of them still compiles and only shows up
    // when the command is connected.
    void listenTo(PackageSender &sender)
    {
        sender.setSignalReceiver(this, SLOT(onStarted(QVariant)), SLOT(onFinished(QVariant)),
                                 SLOT(onProgress(int,int)), nullptr);
    }

Q_SIGNALS:
    void cancelRequested();
    void suspendChangeRequested(bool suspended);
};

// Qt Test calls initTestCase once, init before each case and each data row, and cleanupTestCase at
// the end. All cases share one communicator and one emulator, so whatever a case changes must be
// put back by init or by the case itself. Init covers the model, the reply delay, the log, the
// counters and the free memory; stored sets, the length delta and the answering switch are not
// among them.
class tst_BulkCommunicator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sendListLastIsMain();
    void endOfSessionAfterTheLastHeavyCommand();
    void receiveAlwaysShowsSaving();
    void cancelFromTheIndicator();
    void failingCommandCancelsTheOthers();
    void synchronousGetters();
    void dataSizesWithoutDataCategory();
    void synchronousGettersCancelWhatTheyGiveUp_data();
    void synchronousGettersCancelWhatTheyGiveUp();
    void blockingSendFirstIsMain_data();
    void blockingSendFirstIsMain();
    void blockingReceiveMainLast_data();
    void blockingReceiveMainLast();
    void wholeSetBulkSend();
    void wholeSetBulkSendWithoutImage();
    void packageLandsInMemory();
    void packageDamagedMemberIsListed();
    void packageForAnotherModel();
    void packageSizeQueryWithoutAnswer();
    void packageSendThatCannotBeQueued();
    void packagePhraseMemoryCheck_data();
    void packagePhraseMemoryCheck();
    void packageToneBeforeStageSetting();

private:
    KeyboardCommunicator::ConnectInfo connectInfo(Receiver &receiver) const;

    // Shared by the emulator and the communicator's environment, which is how the two ends meet
    // without a real MIDI port.
    std::shared_ptr<platform::LoopbackMidiBackend> m_backend;
    std::unique_ptr<KeyboardEmulator> m_emulator;
    // Built on the emulator, and the bulk side is built on both. They are therefore created in the
    // order of these members and released in the reverse order.
    std::unique_ptr<EmulatorSystemChannel> m_channel;
    std::unique_ptr<EmulatorBulk> m_bulk;
    // The process-wide instance, fetched in initTestCase and deleted in cleanupTestCase. No case
    // may delete it, because the following ones use the same object.
    KeyboardCommunicator *m_communicator = nullptr;
};

// The order matters: the emulator's port has to exist before reopenDevice looks for it, and the
// timings and the environment are set before instance() is called, so that the communicator works
// on the loopback system from the start.
void tst_BulkCommunicator::initTestCase()
{
    m_backend = std::make_shared<platform::LoopbackMidiBackend>();
    m_emulator = std::make_unique<KeyboardEmulator>(m_backend);
    m_emulator->addPort();
    m_channel = std::make_unique<EmulatorSystemChannel>(*m_emulator);
    m_bulk = std::make_unique<EmulatorBulk>(*m_emulator, *m_channel);

    // The emulator answers every message: a reply is awaited as long as a
    // loaded machine needs.
    BulkTimings timings;
    timings.replyTimeoutMs = kEventWaitMs;
    timings.rejectPauseMs = 20;
    BulkDumpCommand::setDefaultTimings(timings);
    CommunicatorEnvironment environment;
    environment.midiBackend = m_backend;
    environment.replyTimeoutMs = kEventWaitMs;
    // A getter gives up after it: synchronousGettersCancelWhatTheyGiveUp
    // waits it out behind a longer command.
    environment.blockingWaitLimitMs = 5000;
    // The port is opened explicitly by reopenDevice below, so no search runs beside it and adds
    // messages of its own.
    environment.searchAtStart = false;
    BaseKeyboardCommunicator::setEnvironment(environment);

    m_communicator = KeyboardCommunicator::instance();
    QVERIFY(m_communicator);
    QVERIFY(m_communicator->reopenDevice(kMorve, kMorve));
    // The editors reach the same object.
    QCOMPARE(static_cast<QObject *>(ted::comm::KeyboardCommunicatorTed::instance()),
             static_cast<QObject *>(m_communicator));
    // The calls of PsAllParameterHandler::sendAllByBulkDump name no communicator; the editors'
    // sends get theirs from this static setting. It has to be cleared again before the
    // communicator is deleted.
    ted::data::PsBulkSend::setCommunicator(m_communicator);
}

void tst_BulkCommunicator::init()
{
    // The current model is a global that the package cases take area numbers and capacities from,
    // so each case starts from the same one.
    data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info();
    // Undoes the delay that endOfSessionAfterTheLastHeavyCommand sets.
    m_emulator->setReplyDelay(0);
    // What the previous case left queued (its end-of-session command) has
    // gone out before the log starts again.
    QTRY_VERIFY_WITH_TIMEOUT(!BulkDumpCommand::existRunningBulkDumpCommand()
                && m_communicator->communicationThread()->queue().isEmpty()
                && !m_communicator->communicationThread()->currentCommand(), kov::test::kEventWaitMs);
    // The wait above looks at the current command as well as the queue, because a running command
    // has already left the queue. Even then its last message may still be on its way, and without
    // this second wait it would land in the log just after the log was cleared.
    QVERIFY(m_emulator->waitUntilDelivered());
    m_emulator->clearLog();
    m_bulk->resetCounters();
    // Undoes the small memory of failingCommandCancelsTheOthers, which would make larger sends in
    // later cases fail with a full memory.
    m_bulk->setAvailableSize(EmulatorBulk::DEFAULT_AVAILABLE_SIZE);
}

void tst_BulkCommunicator::cleanupTestCase()
{
    // Cleared first, so that the static setting does not point to a deleted object.
    ted::data::PsBulkSend::setCommunicator(nullptr);
    // Deleted while the emulator and its channels still exist, so that nothing the communicator
    // still sends on its way out meets a half-removed keyboard.
    delete m_communicator;
    m_communicator = nullptr;
    m_bulk.reset();
    m_channel.reset();
}

// One Receiver plays both the target of the reports and the source of the cancel and suspend
// signals. It is held by address and lives on the stack of the case, so each case waits for the
// finished report before it returns.
KeyboardCommunicator::ConnectInfo tst_BulkCommunicator::connectInfo(Receiver &receiver) const
{
    KeyboardCommunicator::ConnectInfo info;
    info.receiver = &receiver;
    info.startedSlot = SLOT(onStarted(QVariant));
    info.finishedSlot = SLOT(onFinished(QVariant));
    info.progressSlot = SLOT(onProgress(int,int));
    info.cancelSender = &receiver;
    info.cancelSignal = SIGNAL(cancelRequested());
    info.suspendSender = &receiver;
    info.suspendSignal = SIGNAL(suspendChangeRequested(bool));
    return info;
}

void tst_BulkCommunicator::sendListLastIsMain()
{
    Receiver receiver;
    // Counts the registered commands: the three sets below must go out as one heavy command, not
    // as three.
    QSignalSpy heavy(m_communicator, &BaseKeyboardCommunicator::newHeavyCommandRegistered);
    const QList<BulkDumpData> list{BulkDumpData(PS::Melody, PS::User, 1, pattern(100, 1)),
                                   BulkDumpData(PS::Drum, PS::User, 2, pattern(200, 2)),
                                   BulkDumpData(PS::Patch, PS::User, 9, pattern(300, 3))};
    // Passed by address and therefore kept in the test function, which does not normally leave
    // before the command has finished.
    kov::dman::etc::AlwaysYesChecker checker;
    QVERIFY(m_communicator->beginBulkSend(list, QStringLiteral("three sets"), &checker, UserDataCompareInfo(),
                                          QStringLiteral(":/lcd/loading.lcd"), connectInfo(receiver)));
    QCOMPARE(heavy.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 1, kEventWaitMs);

    // A list has a single result and a single started report. Both carry the category and number
    // of the main set, here the last one, Patch 9.
    const BulkSendCommandResult r = receiver.finished.first().value<BulkSendCommandResult>();
    QCOMPARE(int(r.errorCode), 0);
    QCOMPARE(r.category, PS::Patch);
    QCOMPARE(r.number, 9u);
    const BulkSendCommandInfo info = receiver.started.first().value<BulkSendCommandInfo>();
    QCOMPARE(info.dataName, QStringLiteral("three sets"));
    QCOMPARE(info.category, PS::Patch);
    QCOMPARE(info.number, 9u);

    // The appendix travels first, the main set last, in one session.
    QList<int> order;
    // Packets of one category in a row are folded into one entry, so a set split over many packets
    // counts once. A category that came back after another would appear a second time and fail the
    // comparison.
    for (const EmulatorBulk::Packet &p : m_bulk->receivedPackets()) {
        if (order.isEmpty() || order.last() != p.category)
            order.append(p.category);
    }
    QCOMPARE(order, (QList<int>{PS::LcdController, PS::Melody, PS::Drum, PS::Patch}));
    // One SBS for the whole list shows that the sets shared one session.
    QCOMPARE(m_bulk->count(sx::SBS), 1);
    for (const BulkDumpData &d : list)
        QCOMPARE(m_bulk->storedSet(d.category, d.memType, d.number), d.data);
    // Guards the call of last() below, which must not be made on an empty list. The final report
    // has to be complete, with done equal to total.
    QVERIFY(!receiver.progress.isEmpty());
    QCOMPARE(receiver.progress.last(), qMakePair(985, 985));
}

void tst_BulkCommunicator::endOfSessionAfterTheLastHeavyCommand()
{
    // Slow enough that the second send still runs when the first reports.
    m_emulator->setReplyDelay(15);
    Receiver first, second;
    QSignalSpy heavy(m_communicator, &BaseKeyboardCommunicator::newHeavyCommandRegistered);
    kov::dman::etc::AlwaysYesChecker checker;
    QVERIFY(m_communicator->beginBulkSend(BulkDumpData(PS::Patch, PS::User, 1, pattern(400, 4)), QString(), &checker,
                                          UserDataCompareInfo(), QString(), connectInfo(first)));
    QVERIFY(m_communicator->beginBulkSend(BulkDumpData(PS::Patch, PS::User, 2, pattern(400, 5)), QString(), &checker,
                                          UserDataCompareInfo(), QString(), connectInfo(second)));
    QCOMPARE(heavy.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(first.finished.size(), 1, kEventWaitMs);
    // Confirms that the second send is still active at this point; without that the refusal
    // checked next would prove nothing.
    QVERIFY(second.finished.isEmpty());
    // The end of the session is refused while another heavy command is outstanding, because it
    // would cut off the send that still uses the session. The same request is accepted once the
    // second send has finished, and the single EBS counted at the end shows that the refused call
    // sent none.
    QVERIFY(!m_communicator->registerMultipleBulkSendEndCommand(PS::Patch, 1));
    QTRY_COMPARE_WITH_TIMEOUT(second.finished.size(), 1, kEventWaitMs);
    QVERIFY(m_communicator->registerMultipleBulkSendEndCommand(PS::Patch, 2));
    QTRY_COMPARE_WITH_TIMEOUT(m_bulk->count(sx::EBS), 1, kEventWaitMs);
}

void tst_BulkCommunicator::receiveAlwaysShowsSaving()
{
    m_bulk->setStoredSet(PS::Patch, PS::User, 4, pattern(700, 6), QStringLiteral("Recv"));
    Receiver receiver;
    // No image path is passed here, unlike in the sends, yet the display must show the saving
    // image compared at the end.
    QVERIFY(m_communicator->beginBulkReceive(BulkDumpData(PS::Patch, PS::User, 4), QStringLiteral("Receiving"),
                                             UserDataCompareInfo(), connectInfo(receiver)));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 1, kEventWaitMs);
    const BulkReceiveCommandResult r = receiver.finished.first().value<BulkReceiveCommandResult>();
    QVERIFY(r.succeeded);
    QCOMPARE(r.data, pattern(700, 6));
    // A receive reports its start with the plain text it was given, whereas a send reports a
    // BulkSendCommandInfo.
    QCOMPARE(receiver.started.first().toString(), QStringLiteral("Receiving"));
    QCOMPARE(m_bulk->lastImage(), resource(QStringLiteral(":/lcd/saving.lcd")));
}

void tst_BulkCommunicator::cancelFromTheIndicator()
{
    // Leaves the send waiting in the middle of its session for an answer that does not come, which
    // gives the cancel a fixed moment to strike.
    m_bulk->queueFault(sx::HBS, 2, EmulatorBulk::Fault::Mute);
    Receiver receiver;
    kov::dman::etc::AlwaysYesChecker checker;
    QVERIFY(m_communicator->beginBulkSend(BulkDumpData(PS::Patch, PS::User, 1, pattern(400, 7)), QString(), &checker,
                                          UserDataCompareInfo(), QStringLiteral(":/lcd/loading.lcd"),
                                          connectInfo(receiver)));
    QTRY_VERIFY_WITH_TIMEOUT(m_bulk->count(sx::HBS) >= 2, kEventWaitMs);
    Q_EMIT receiver.cancelRequested();
    // Half the event wait is less than the reply time-out, which is the full kEventWaitMs. A
    // command that finishes within it was ended by the cancel and not by the missing answer.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 1, kEventWaitMs / 2);
    QCOMPARE(int(receiver.finished.first().value<BulkSendCommandResult>().errorCode), int(CommandErrorCode::Canceled));
    QTRY_VERIFY_WITH_TIMEOUT(!m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).isEmpty(), kov::test::kEventWaitMs);
    // The keyboard must be told about the cancel: the last message it receives is the reject, so
    // it is not left in an open session.
    QCOMPARE(quint8(m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).last().message.at(sx::ACTION_OFFSET)),
             quint8(sx::RJC));
}

void tst_BulkCommunicator::failingCommandCancelsTheOthers()
{
    // The first send needs 400 bytes and cannot fit, while the second needs only 100 and would. A
    // canceled second send can therefore only come from the failure of the first.
    m_bulk->setAvailableSize(300);
    Receiver failing, queued;
    kov::dman::etc::AlwaysYesChecker checker;
    // Hold the thread until both sends are queued: only commands alive when
    // the first one fails are canceled, and a slow test thread could
    // otherwise queue the second after the failure.
    QSharedPointer<ScriptedCommand> gate(new ScriptedCommand(QStringLiteral("gate"), std::make_shared<RunLog>()));
    gate->holdAtGate();
    QVERIFY(m_communicator->registerCommand(gate, CommandQueue::Heavy));
    // The gate command must be running, not just queued, before the sends are registered; only
    // then is it certain that neither of them has started.
    QVERIFY(gate->waitUntilAtGate(kEventWaitMs));
    QVERIFY(m_communicator->beginBulkSend(BulkDumpData(PS::Patch, PS::User, 1, pattern(400, 8)), QString(), &checker,
                                          UserDataCompareInfo(), QString(), connectInfo(failing)));
    QVERIFY(m_communicator->beginBulkSend(BulkDumpData(PS::Patch, PS::User, 2, pattern(100, 9)), QString(), &checker,
                                          UserDataCompareInfo(), QString(), connectInfo(queued)));
    gate->release();
    QTRY_COMPARE_WITH_TIMEOUT(queued.finished.size(), 1, kEventWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(failing.finished.size(), 1, kEventWaitMs);
    QCOMPARE(int(failing.finished.first().value<BulkSendCommandResult>().errorCode), int(CommandErrorCode::MemoryFull));
    QCOMPARE(int(queued.finished.first().value<BulkSendCommandResult>().errorCode), int(CommandErrorCode::Canceled));
    // The lack of memory is found before a session is opened, so the keyboard sees no SBS from
    // either send.
    QCOMPARE(m_bulk->count(sx::SBS), 0);
}

void tst_BulkCommunicator::synchronousGetters()
{
    QCOMPARE(m_communicator->getModelName(), QStringLiteral("WQ-8D"));
    QCOMPARE(m_communicator->getRevision(), 35520u);
    // The getter has to answer even while its caller holds the receive lock. The lock is released
    // again before the remaining getters are tried.
    m_communicator->lock_receiveParameter();
    QCOMPARE(m_communicator->getRevision(), 35520u);
    m_communicator->unlock_receiveParameter();

    m_bulk->setStoredSet(PS::Patch, PS::User, 6, pattern(50, 1), QStringLiteral("Named"));
    bool ok = false;
    // The name comes back padded with spaces to 16 characters, here the 5 letters of the name and
    // 11 spaces.
    QCOMPARE(m_communicator->getDataName(&ok, PS::Patch, 6, PS::User), QStringLiteral("Named").leftJustified(16));
    QVERIFY(ok);

    const data::DataCategory *patch = data::DataCategory::fromPsId(PS::Patch, 0);
    QVERIFY(patch);
    const QList<unsigned int> sizes = m_communicator->getDataSizes(PS::Patch);
    // The answer has one size for each area of the category, including the areas that hold
    // nothing.
    QCOMPARE(sizes.size(), data::KeyboardInfo::sm_nowKeyboard.load()->getAreaCount(patch));
    // The list counts from 0 but the keyboard's numbers start at the category's lowest area
    // number. If that were 1, set 6 would be found at index 5.
    const int area6 = 6 - data::KeyboardInfo::sm_nowKeyboard.load()->getAreaMinNum(patch);
    QCOMPARE(sizes.value(area6), 50u);
}

void tst_BulkCommunicator::dataSizesWithoutDataCategory()
{
    Receiver receiver;
    // Setup has no data category to take areas from, so the request is refused at once: no command
    // is queued, and the blocking form gives an empty list without waiting.
    QVERIFY(!m_communicator->beginDataSizesGetting(PS::Setup, &receiver, SLOT(onFinished(QVariant)),
                                                   Qt::AutoConnection));
    QVERIFY(m_communicator->communicationThread()->queue().isEmpty());
    QVERIFY(m_communicator->getDataSizes(PS::Setup).isEmpty());
}

void tst_BulkCommunicator::synchronousGettersCancelWhatTheyGiveUp_data()
{
    QTest::addColumn<bool>("sizes");
    QTest::newRow("model name") << false;
    QTest::newRow("data sizes") << true;
}

void tst_BulkCommunicator::synchronousGettersCancelWhatTheyGiveUp()
{
    // A long command ahead keeps the getter's command waiting past the
    // blocking limit: the getter gives up, and its command must not be left
    // to run later for nobody.
    QFETCH(bool, sizes);
    // The wait is twelve times the blocking limit of 5000 ms set in initTestCase, so the getter is
    // sure to give up first.
    QVERIFY(m_communicator->registerWaitCommand(60000, CommandQueue::BulkSessionEnd));
    // The wait command must have left the queue before the getter is called. Otherwise it would be
    // counted in the snapshot below, which expects the getter's command alone.
    QTRY_VERIFY_WITH_TIMEOUT(m_communicator->communicationThread()->currentCommand(), kov::test::kEventWaitMs);
    if (sizes) {
        // Starts as true so that the false checked below must have been written by the getter.
        bool ok = true;
        QVERIFY(m_communicator->getDataSizes(PS::Patch, &ok).isEmpty());
        QVERIFY(!ok);
    } else {
        QVERIFY(m_communicator->getModelName().isEmpty());
    }
    const QList<CommandPointer> queued = m_communicator->communicationThread()->queue().snapshot();
    QCOMPARE(queued.size(), 1);
    // A canceled command stays in the queue until the thread gets to it, so the case checks the
    // mark on it rather than an empty queue.
    QVERIFY(queued.first()->canceled());
    // Ends the long wait command too; otherwise the init of the next case would have to sit
    // through the rest of its minute.
    m_communicator->cancelAllCommands();
}

void tst_BulkCommunicator::blockingSendFirstIsMain_data()
{
    QTest::addColumn<bool>("singleSet");
    QTest::addColumn<unsigned int>("zone");
    // The two rows use different zones, because the emulator keeps its parameter values from row
    // to row. A zone left by the first row cannot satisfy the second.
    QTest::newRow("list: the first is the main set") << false << 1u;
    QTest::newRow("single set: its options reach the session") << true << 2u;
}

void tst_BulkCommunicator::blockingSendFirstIsMain()
{
    QFETCH(bool, singleSet);
    QFETCH(unsigned int, zone);
    // The blocking send takes the first set of the list as the main one, the opposite of
    // beginBulkSend, where it is the last.
    QList<BulkDumpData> list{BulkDumpData(PS::Tone, PS::Work, 0, pattern(120, 1))};
    if (!singleSet)
        list.append(BulkDumpData(PS::Drum, PS::Work, 0, pattern(90, 2)));
    BulkDumpOptions options;
    options.insert(BulkDumpEtcParameterId::RewriteZoneNumber, true);
    options.insert(BulkDumpEtcParameterId::ZoneNumber, zone);
    // Both overloads are covered: the single form takes the category, number and memory type
    // apart, the list form finds them in each BulkDumpData. The options are the same for both.
    const CommandErrorCode::T error = singleSet
        ? m_communicator->sendBulkData(PS::Tone, list.first().data, 0, PS::Work, options)
        : m_communicator->sendBulkData(list, options);
    QCOMPARE(int(error), 0);
    QList<int> order;
    for (const EmulatorBulk::Packet &p : m_bulk->receivedPackets()) {
        if (order.isEmpty() || order.last() != p.category)
            order.append(p.category);
    }
    // The main set goes out directly after the display image, ahead of the appendix. The image is
    // sent although the call names none.
    QList<int> expectedOrder{PS::LcdController, PS::Tone};
    if (!singleSet)
        expectedOrder.append(PS::Drum);
    QCOMPARE(order, expectedOrder);
    // The session is ended afterwards for the main set, with its memory type.
    QTRY_COMPARE_WITH_TIMEOUT(m_bulk->count(sx::EBS), 1, kEventWaitMs);
    const auto log = m_emulator->log(KeyboardEmulator::Direction::ToKeyboard);
    // The wait for the EBS above comes first because the end of the session is a command of its
    // own and may still be under way when the blocking send returns. The expected message is
    // written out in bytes, so the encoding is checked along with the order.
    QCOMPARE(log.last().message, QByteArray::fromHex("f07d17027f0e03030000f7"));
    // The options reached the session: the zone written before each ESS.
    KeyboardEmulator::ParameterKey key;
    key.category = PS::System;
    key.memType = PS::Work;
    key.id = PS::Id::System::SYSTEM_UIM_CURRENT_ZONE;
    // The emulator stores what is written to a parameter, so reading the value back shows which
    // zone the session really used.
    QCOMPARE(m_emulator->value(key), zone);
}

void tst_BulkCommunicator::blockingReceiveMainLast_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("three sets, main last") << false;
    QTest::newRow("failure: empty list, session still ended") << true;
}

void tst_BulkCommunicator::blockingReceiveMainLast()
{
    QFETCH(bool, fails);
    // Each set within its category's struct size.
    m_bulk->setStoredSet(PS::Melody, PS::User, 3, pattern(60, 1), QString());
    m_bulk->setStoredSet(PS::Drum, PS::User, 3, pattern(160, 2), QString());
    // The main set is a work area, so that the end of the session shows
    // the memory type "none" it is given, not the main set's.
    m_bulk->setStoredSet(PS::Tone, PS::Work, 0, pattern(240, 3), QStringLiteral("Tone"));
    // Makes the length the keyboard announces disagree with the data it sends, which the receive
    // must report as a communication error.
    if (fails)
        m_bulk->setSendLengthDelta(-10);
    const QList<BulkDumpData> list{BulkDumpData(PS::Melody, PS::User, 3), BulkDumpData(PS::Drum, PS::User, 3),
                                   BulkDumpData(PS::Tone, PS::Work, 0)};
    // Starts with a code that is neither success nor the expected failure, so both rows prove that
    // the call has set it.
    CommandErrorCode::T error = CommandErrorCode::NotExecuted;
    const QList<BulkDumpData> answer = m_communicator->receiveBulkData(&error, list);
    // Put back before the next check, because a failing check leaves the function at once and init
    // does not reset this value.
    m_bulk->setSendLengthDelta(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_bulk->count(sx::EBS), 1, kEventWaitMs);
    // With the memory type "none" the end of the session names the user area where the category
    // has one and the work area otherwise. The expected message is built by the same rule.
    const PS::MemType endMemType =
        PS::PsUtility::categoryInfo(PS::Tone).user.count != 0 ? PS::User : PS::Work;
    QByteArray endOfSession;
    sx::EBSEncoder(PS::Tone, endMemType, 0).encode(endOfSession);
    QCOMPARE(m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).last().message, endOfSession);
    // The checks above have already shown that the session is ended after a failure as well. What
    // remains is that no partial answer is returned, even for sets that arrived before the error.
    if (fails) {
        QCOMPARE(int(error), int(CommandErrorCode::Communication));
        QVERIFY(answer.isEmpty());
        return;
    }
    QCOMPARE(int(error), 0);
    // The answer keeps the order of the request, with the main set last, and each entry carries
    // its own category, memory type and number.
    QCOMPARE(answer.size(), 3);
    QCOMPARE(answer.at(0).category, PS::Melody);
    QCOMPARE(answer.at(0).data, pattern(60, 1));
    QCOMPARE(answer.at(1).category, PS::Drum);
    QCOMPARE(answer.at(1).data, pattern(160, 2));
    QCOMPARE(answer.at(2).category, PS::Tone);
    QCOMPARE(answer.at(2).memType, PS::Work);
    QCOMPARE(answer.at(2).number, 0u);
    QCOMPARE(answer.at(2).data, pattern(240, 3));
}

void tst_BulkCommunicator::wholeSetBulkSend()
{
    ted::data::PsDataContainer container(PS::Patch);
    // The image is taken from the container before the send and then compared with what the
    // keyboard stored, so the send must transmit exactly this image.
    const QByteArray image = ted::data::PsAllParameterHandler::psDataToBinary(&container);
    QVERIFY2(!image.isEmpty(), "the Patch set has an image");
    QCOMPARE(int(ted::data::PsAllParameterHandler::sendAllByBulkDump(&container, PS::User, 12)), 0);
    QCOMPARE(m_bulk->storedSet(PS::Patch, PS::User, 12), image);

    ted::data::PsDataContainer spec(PS::Spec);
    const QByteArray specImage = ted::data::PsAllParameterHandler::psDataToBinary(&spec);
    QVERIFY(!specImage.isEmpty());
    // Forgets the session of the first send, so that the count of 1 below belongs to the list
    // alone.
    m_bulk->resetCounters();
    const QList<ted::data::PsAllParameterHandler::BulkDumpData> list{{&container, PS::Work, 0}, {&spec, PS::Work, 0}};
    QCOMPARE(int(ted::data::PsAllParameterHandler::sendAllByBulkDump(list)), 0);
    QCOMPARE(m_bulk->count(sx::SBS), 1);
    QCOMPARE(m_bulk->storedSet(PS::Patch, PS::Work, 0), image);
    QCOMPARE(m_bulk->storedSet(PS::Spec, PS::Work, 0), specImage);
}

void tst_BulkCommunicator::wholeSetBulkSendWithoutImage()
{
    // A category with neither table nor struct size gives no image.
    PS::Category without = PS::System;
    bool found = false;
    // The candidates are tried one after another and the first without an image is used, so the
    // case does not depend on which of them has a table or a struct size.
    for (int c : {int(PS::SMF), int(PS::Keyscanner), int(PS::Setup), int(PS::ScaleTune), int(PS::CategoryNone)}) {
        ted::data::PsDataContainer probe{PS::Category(c)};
        if (ted::data::PsAllParameterHandler::psDataToBinary(&probe).isEmpty()) {
            without = PS::Category(c);
            found = true;
            break;
        }
    }
    QVERIFY2(found, "some category has neither table nor struct size");
    ted::data::PsDataContainer patch(PS::Patch);
    ted::data::PsDataContainer empty(without);
    QCOMPARE(int(ted::data::PsAllParameterHandler::sendAllByBulkDump(&empty, PS::Work, 0)), 1);
    // The good set comes first on purpose: one set without an image makes the whole list fail, and
    // the good one must not be sent ahead of it.
    const QList<ted::data::PsAllParameterHandler::BulkDumpData> list{{&patch, PS::Work, 0}, {&empty, PS::Work, 0}};
    QCOMPARE(int(ted::data::PsAllParameterHandler::sendAllByBulkDump(list)), 1);
    QCOMPARE(m_bulk->count(sx::SBS), 0);
    // Stronger than the missing SBS: no message of any kind has gone out, so the images are
    // checked before the keyboard is contacted.
    QVERIFY(m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).isEmpty());
}

void tst_BulkCommunicator::packageLandsInMemory()
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *patch = data::DataCategory::fromPsId(PS::Patch, 0);
    QVERIFY(model && patch);
    const QByteArray fileBytes = patch->emptyData(0);
    QVERIFY2(!fileBytes.isEmpty(), "the empty stage-setting file is compiled in");
    QSharedPointer<dman::file::JdFile> jd = patch->getFileFormatter();
    QCOMPARE(int(jd->load(fileBytes)), 0);
    // A body of its own, so that the keyboard's copy is recognisably this one.
    QList<dman::file::JdFileBody> bodies = jd->dataList();
    QVERIFY(!bodies.isEmpty());
    // Only the contents change. The size stays that of the empty file, so the body still fits the
    // format and the area.
    bodies.first().data = pattern(int(bodies.first().data.size()), 21);
    jd->setDataList(bodies);

    QTemporaryDir dir;
    const QString filePath = dir.filePath(QStringLiteral("stage.") + patch->fileExtension());
    QCOMPARE(int(jd->saveToFile(filePath)), 0);
    dman::file::PackageFile package = emptyPackage(model, model->modelName());
    package.setLocalFileData(patch->id(), 3, filePath);
    package.setLocalFileData(patch->id(), 7, filePath);
    const QString packagePath = dir.filePath(QStringLiteral("test.ZPK"));
    QVERIFY(package.save(packagePath));

    Receiver receiver;
    PackageSender sender(m_communicator);
    receiver.listenTo(sender);
    QSignalSpy registered(&sender, &PackageSender::newCommandRegistered);
    QCOMPARE(sender.send(packagePath), 0);
    // One command for each filled area. The count is read without waiting, so the signal has to be
    // emitted before send returns.
    QCOMPARE(registered.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 2, kEventWaitMs);
    for (const QVariant &r : receiver.finished)
        QCOMPARE(int(r.value<BulkSendCommandResult>().errorCode), 0);
    // A package counts its areas from 0, the keyboard from the category's lowest number. With a
    // lowest number of 1, area 3 of the package would be set 4 on the keyboard.
    const int base = model->getAreaMinNum(patch);
    QCOMPARE(m_bulk->storedSet(PS::Patch, PS::User, unsigned(base + 3)), bodies.first().data);
    QCOMPARE(m_bulk->storedSet(PS::Patch, PS::User, unsigned(base + 7)), bodies.first().data);
    QVERIFY(sender.unreadableFiles().isEmpty());
    QVERIFY(sender.checkFailedFiles().isEmpty());
    // Areas 3 and then 7, each with its own name.
    QCOMPARE(receiver.started.size(), 2);
    QVERIFY(receiver.started.at(0).value<BulkSendCommandInfo>().dataName.startsWith(QStringLiteral("Sending \"")));
    QCOMPARE(receiver.started.at(0).value<BulkSendCommandInfo>().number, unsigned(base + 3));
    QCOMPARE(receiver.started.at(1).value<BulkSendCommandInfo>().number, unsigned(base + 7));
}

void tst_BulkCommunicator::packageDamagedMemberIsListed()
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *patch = data::DataCategory::fromPsId(PS::Patch, 0);
    QVERIFY(model && patch);
    const QByteArray fileBytes = patch->emptyData(0);
    QVERIFY2(!fileBytes.isEmpty(), "the empty stage-setting file is compiled in");

    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good") + patch->fileExtension());
    const QString spoilt = dir.filePath(QStringLiteral("spoilt") + patch->fileExtension());
    // Both files get the same valid contents. Each QFile closes at the end of its pass, so the
    // data are on disk before the package takes them in.
    for (const QString &path : {good, spoilt}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(fileBytes), fileBytes.size());
    }
    dman::file::PackageFile package = emptyPackage(model, model->modelName());
    package.setLocalFileData(patch->id(), 3, good);
    package.setLocalFileData(patch->id(), 7, spoilt);
    const QString packagePath = dir.filePath(QStringLiteral("damaged.ZPK"));
    QVERIFY(package.save(packagePath));
    // The archive names its members by area number and extension, so this hits the file of area 7
    // and leaves that of area 3 alone.
    QVERIFY(damageZipMember(packagePath, QStringLiteral("7") + patch->fileExtension()));

    dman::file::PackageFile saved;
    QVERIFY(saved.load(packagePath));
    // The sender lists unreadable files by their display name. It is read from the saved package
    // rather than written out here, so the case does not depend on how such names are formed.
    const QString spoiltName = saved.getDisplayFileName(patch->id(), 7);
    QVERIFY(!spoiltName.isEmpty());

    Receiver receiver;
    PackageSender sender(m_communicator);
    receiver.listenTo(sender);
    QSignalSpy registered(&sender, &PackageSender::newCommandRegistered);
    // An unreadable file does not change the return code. A caller has to look at
    // unreadableFiles() to learn that something was left out.
    QCOMPARE(sender.send(packagePath), int(PackageSender::Done));
    QCOMPARE(sender.unreadableFiles(), QStringList{spoiltName});
    QVERIFY(sender.checkFailedFiles().isEmpty());
    // The readable area still goes.
    QCOMPARE(registered.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 1, kEventWaitMs);
    QCOMPARE(int(receiver.finished.first().value<BulkSendCommandResult>().errorCode), 0);
    const unsigned int base = unsigned(model->getAreaMinNum(patch));
    QCOMPARE(receiver.started.first().value<BulkSendCommandInfo>().number, base + 3);
}

void tst_BulkCommunicator::packageForAnotherModel()
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    QTemporaryDir dir;
    // The categories and areas are those of the current model and only the name differs, so the
    // name alone must cause the refusal.
    dman::file::PackageFile package = emptyPackage(model, QStringLiteral("XX-1"));
    const QString path = dir.filePath(QStringLiteral("other.ZPK"));
    QVERIFY(package.save(path));
    PackageSender sender(m_communicator);
    QCOMPARE(sender.checkPackageFile(path), int(PackageSender::ModelNameMismatch));
    // The name is compared before the keyboard is asked for anything, so a package for another
    // model costs no messages.
    QVERIFY(m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).isEmpty());

    QFile notZip(dir.filePath(QStringLiteral("bad.ZPK")));
    QVERIFY(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a zip archive");
    // Closed before the send so that the text is on disk. The file can then be opened but not read
    // as an archive, which has its own code, apart from that of a missing file.
    notZip.close();
    QCOMPARE(sender.send(notZip.fileName()), int(PackageSender::FileFormatError));
    QCOMPARE(sender.send(dir.filePath(QStringLiteral("missing.ZPK"))), int(PackageSender::FileOpenError));
    PackageSender without(nullptr);
    // The package itself is for another model, so this code also shows that the missing
    // communicator is noticed before the name is compared.
    QCOMPARE(without.send(path), int(PackageSender::NoCommunicator));
}

void tst_BulkCommunicator::packageSizeQueryWithoutAnswer()
{
    // No answer to the size query is a communication failure, not a keyboard
    // with another number of areas.
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    QTemporaryDir dir;
    dman::file::PackageFile package = emptyPackage(model, model->modelName());
    const QString path = dir.filePath(QStringLiteral("silent.ZPK"));
    QVERIFY(package.save(path));
    PackageSender sender(m_communicator);
    m_emulator->setAnswers(0, false);
    // The result is kept and compared only after the keyboard answers again. A failing comparison
    // leaves the function, and the later cases would otherwise meet a silent keyboard.
    const int checked = sender.checkPackageFile(path);
    m_emulator->setAnswers(0, true);
    QCOMPARE(checked, int(PackageSender::CommunicationError));
}

void tst_BulkCommunicator::packageSendThatCannotBeQueued()
{
    // A send that cannot be queued (here: a slot name the receiver lacks)
    // is a failure of the package send, never "done".
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *patch = data::DataCategory::fromPsId(PS::Patch, 0);
    QTemporaryDir dir;
    const QString filePath = dir.filePath(QStringLiteral("stage.") + patch->fileExtension());
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray fileBytes = patch->emptyData(0);
    QCOMPARE(file.write(fileBytes), fileBytes.size());
    // Closed so that the complete file is on disk when the package is saved from it.
    file.close();
    dman::file::PackageFile package = emptyPackage(model, model->modelName());
    package.setLocalFileData(patch->id(), 3, filePath);
    const QString packagePath = dir.filePath(QStringLiteral("unqueued.ZPK"));
    QVERIFY(package.save(packagePath));

    Receiver receiver;
    PackageSender sender(m_communicator);
    // Setting the receiver succeeds even with an unknown slot name, because the names are only
    // resolved when a command is connected. The failure therefore has to come out of send.
    QVERIFY(sender.setSignalReceiver(&receiver, SLOT(onStarted(QVariant)), SLOT(noSuchSlot(QVariant)), nullptr,
                                     nullptr));
    QSignalSpy registered(&sender, &PackageSender::newCommandRegistered);
    // Skips the size queries, so that send goes straight on to queueing and the failure can only
    // arise there.
    sender.setAlreadyChecked(true);
    QCOMPARE(sender.send(packagePath), int(PackageSender::CommunicationError));
    // The signal must not announce a command that was never queued, since a listener would wait
    // for its end in vain.
    QCOMPARE(registered.count(), 0);
    QVERIFY(m_communicator->communicationThread()->queue().isEmpty());
}

void tst_BulkCommunicator::packagePhraseMemoryCheck_data()
{
    QTest::addColumn<int>("shortOfCapacity");
    QTest::addColumn<bool>("alreadyChecked");
    QTest::addColumn<int>("code");
    // The memory counts as full as soon as the total reaches the capacity. With a capacity of 1000
    // bytes, 1000 would be refused and 999 would pass.
    QTest::newRow("exactly the capacity: memory full") << 0 << false << int(PackageSender::MemoryFull);
    QTest::newRow("one byte below: passes") << 1 << false << int(PackageSender::Done);
    QTest::newRow("already checked: send asks no sizes") << 0 << true << int(PackageSender::Done);
}

void tst_BulkCommunicator::packagePhraseMemoryCheck()
{
    QFETCH(int, shortOfCapacity);
    QFETCH(bool, alreadyChecked);
    QFETCH(int, code);
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *phrase = data::DataCategory::fromPsId(PS::PhraseDir, 0);
    QVERIFY(model && phrase && phrase->entireDataSizeCheckingRequired());
    const unsigned int capacity = model->entireDataSizeForPackage(phrase);
    // The package leaves the phrases alone; the keyboard's own fill the
    // memory up to the capacity, or one byte less.
    const int first = model->getAreaMinNum(phrase);
    // A single phrase takes the whole amount, so the total the sender adds up is the capacity less
    // shortOfCapacity.
    m_channel->setSet(PS::PhraseDir, PS::User, first, QStringLiteral("P"), capacity - unsigned(shortOfCapacity));

    QTemporaryDir dir;
    dman::file::PackageFile package = emptyPackage(model, model->modelName());
    const QString path = dir.filePath(QStringLiteral("phrases.ZPK"));
    QVERIFY(package.save(path));
    PackageSender sender(m_communicator);
    if (alreadyChecked) {
        // The send button has checked the package itself: send trusts it
        // and, the package being empty, sends nothing at all.
        sender.setAlreadyChecked(true);
        QCOMPARE(sender.send(path), code);
    } else {
        QCOMPARE(sender.checkPackageFile(path), code);
    }
    QVERIFY(m_emulator->waitUntilDelivered());
    // The log is complete only after the wait above. It must be empty when the check was skipped,
    // and must hold the size queries when it was made.
    QCOMPARE(m_emulator->log(KeyboardEmulator::Direction::ToKeyboard).isEmpty(), alreadyChecked);
    // Init does not remove stored sets, and a phrase of this size would make the package checks of
    // the following rows and cases report a full memory.
    m_channel->removeSet(PS::PhraseDir, PS::User, first);
}

void tst_BulkCommunicator::packageToneBeforeStageSetting()
{
    const data::KeyboardInfo *model = data::KeyboardInfo::sm_nowKeyboard;
    const data::DataCategory *patch = data::DataCategory::fromPsId(PS::Patch, 0);
    const data::DataCategory *melody = data::DataCategory::fromPsId(PS::Melody, 0);
    QVERIFY(model && patch && melody);
    const QByteArray patchFile = patch->emptyData(0);
    const QByteArray melodyFile = melody->emptyData(0);
    QVERIFY2(!patchFile.isEmpty() && !melodyFile.isEmpty(), "the empty user-data files are compiled in");

    QTemporaryDir dir;
    const QString patchPath = dir.filePath(QStringLiteral("stage.") + patch->fileExtension());
    const QString melodyPath = dir.filePath(QStringLiteral("tone.") + melody->fileExtension());
    for (const auto &[path, bytes] : {qMakePair(patchPath, patchFile), qMakePair(melodyPath, melodyFile)}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    dman::file::PackageFile package = emptyPackage(model, model->modelName());
    // The stage setting is put in first; the tone still goes first.
    package.setLocalFileData(patch->id(), 0, patchPath);
    package.setLocalFileData(melody->id(), 0, melodyPath);
    const QString path = dir.filePath(QStringLiteral("mixed.ZPK"));
    QVERIFY(package.save(path));

    Receiver receiver;
    PackageSender sender(m_communicator);
    receiver.listenTo(sender);
    // Both files are for area 0 of their category, so the order of sending can only come from the
    // categories and not from the area numbers.
    QCOMPARE(sender.send(path), 0);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 2, kEventWaitMs);
    QCOMPARE(receiver.started.size(), 2);
    // Checks only that something other than the stage setting goes first; which category the tone
    // is sent as is left open.
    QVERIFY(receiver.started.at(0).value<BulkSendCommandInfo>().category != PS::Patch);
    QCOMPARE(receiver.started.at(1).value<BulkSendCommandInfo>().category, PS::Patch);
    for (const QVariant &r : receiver.finished)
        QCOMPARE(int(r.value<BulkSendCommandResult>().errorCode), 0);
}

// Creates a QCoreApplication without a GUI, which is enough for the event loop the QTRY checks
// run. The moc output is included below because the classes with Q_OBJECT are defined in this
// source and not in a header.
QTEST_GUILESS_MAIN(tst_BulkCommunicator)
#include "tst_bulkcommunicator.moc"
