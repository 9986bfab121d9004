// Bulk sessions end to end against the keyboard emulator: the message order
// of sends and receives, packet cutting, retries and faults, cancel and
// suspension, the checks before a send, the end-of-session and reject
// commands, and the keyboard's one memory behind parameters and sessions.

#include "tests/bulk/BulkFixture.h"

#include "dm/source/comm/MultipleBulkSendEndCommand.h"
#include "dm/source/comm/RejectCommand.h"
#include "dm/source/comm/TedCommands.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "dm/source/records/SetSizeLimits.h"
#include "dm/source/midi/sysex/Encoder.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using namespace kov;
using namespace kov::test;
using namespace kov::dman::comm;
namespace PS = kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;

// The data tables below carry lists of packet sizes, set sizes and parameter ids. QTest stores a
// cell through its meta type, so the list type has to be known to the meta-object system before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Faults a scenario sets up on the emulator.
enum Setup {
    // The tables hold these values as int, so a row writes int(NoFault) and applySetup casts back.
    // A new value needs its own case there, because the switch has no default and would let an
    // unhandled one run as if no fault were set.
    NoFault,
    ErrThriceOnPacket2,
    SilentSbs,
    KeyboardRejectsPacket2,
    KeyboardAlwaysErr,
    LostAckOfPacket3,
    LateAckWithinTimeOut,
    DamagedCrcOnPacket2,
    DamagedCrcOnPacket2OutputGone,
    MissingF7OnPacket1,
    ShortData,
    LongData,
    KeyboardRejectsHbr
};

// Sets up the fault of the row; a command of a row whose keyboard leaves a
// reply out waits it out with the short time-out.
void applySetup(BulkFixture &f, int setup, BulkDumpCommand *command)
{
    // The queued faults are consumed as messages pass, so this has to run before the command
    // starts. Faults belong to the emulator of the fixture, while a shortened time-out belongs to
    // the one command handed in.
    auto &b = *f.bulk;
    switch (Setup(setup)) {
    case NoFault:
        break;
    case ErrThriceOnPacket2:
        // Three ERR in a row make the sender cut its packet three times: 152, 76, 38 and then 32,
        // the size that gets through and stays for the rest of the session.
        b.queueFault(sx::HBS, 2, EmulatorBulk::Fault::Err, 3);
        break;
    case SilentSbs:
        // A muted keyboard gives no reply to SBS at all. Only the sender's own time-out ends each
        // attempt, which is why this row takes the short timings.
        b.queueFault(sx::SBS, 1, EmulatorBulk::Fault::Mute);
        command->setTimings(BulkFixture::silentReplyTimings());
        break;
    case KeyboardRejectsPacket2:
        b.queueFault(sx::HBS, 2, EmulatorBulk::Fault::Rjc);
        break;
    case KeyboardAlwaysErr:
        // The count of 1000 is far above the nine packets the row expects, so the emulator does
        // not run out of ERR before the sender gives up by itself.
        b.queueFault(sx::HBS, 1, EmulatorBulk::Fault::Err, 1000);
        break;
    case LostAckOfPacket3:
        // The third HBS is the last packet of the image (81 bytes). The keyboard takes it and
        // stays quiet, so the sender can't tell a lost reply from a lost packet and has to ask
        // with ERR.
        b.queueFault(sx::HBS, 3, EmulatorBulk::Fault::NoReply);
        command->setTimings(BulkFixture::silentReplyTimings());
        break;
    case LateAckWithinTimeOut:
        // One reply comes 50 late, which is still inside the time-out. The timings stay as they
        // are, since a shorter time-out would turn this row into the lost reply of the row before.
        b.queueFault(sx::HBS, 1, EmulatorBulk::Fault::LateReply, 1, 50);
        break;
    case DamagedCrcOnPacket2:
        b.queuePacketFault(2, EmulatorBulk::PacketFault::DamagedCrc);
        break;
    // The braces give this case a scope of its own. Without them the jump to a later case label
    // would pass the initialised locals, which C++ does not allow.
    case DamagedCrcOnPacket2OutputGone: {
        // The computer's output disappears as the damaged packet arrives, so
        // the ERR that asks for it again cannot leave.
        b.queuePacketFault(2, EmulatorBulk::PacketFault::DamagedCrc);
        // The endpoint's id is known only at run time, so it is looked up by name. It stays 0 when
        // no destination has that name.
        quint64 output = 0;
        for (const kov::platform::MidiEndpoint &e : f.backend->destinations()) {
            if (e.name == BulkFixture::kMorve)
                output = e.id;
        }
        // The observer outlives this function, so the counter is shared with it instead of living
        // on the stack. It is atomic because the observer may run on another thread than the test.
        auto packets = std::make_shared<std::atomic<int>>(0);
        // The lambda copies what it names. Naming the fixture through its reference would ask for
        // a copy of the whole fixture, so only the bare backend pointer goes in, and the fixture
        // has to outlive the observer.
        auto *backend = f.backend.get();
        f.backend->setDispatchObserver([=](quint64, const kov::platform::MidiPacketList &list, auto) {
            for (const QByteArray &m : list) {
                if (m.size() > sx::ACTION_OFFSET && quint8(m.at(0)) == sx::SYSEX_START
                    && quint8(m.at(sx::ACTION_OFFSET)) == sx::HBS && ++*packets == 2)
                    backend->removeDestination(output);
            }
        });
        break;
    }
    case MissingF7OnPacket1:
        // A SysEx message without its F7 is not complete, so there is no CRC to judge and no ERR
        // 2. The receiver notices only by its time-out, which the short timings keep brief.
        b.queuePacketFault(1, EmulatorBulk::PacketFault::MissingF7);
        command->setTimings(BulkFixture::silentReplyTimings());
        break;
    case ShortData:
        // The stored set keeps its size, but the keyboard sends 10 bytes fewer: a set of 1000 is
        // announced as 1000 and arrives as 990. The receive has to notice the difference, as the
        // packets themselves are intact.
        b.setSendLengthDelta(-10);
        break;
    case LongData:
        b.setSendLengthDelta(10);
        break;
    case KeyboardRejectsHbr:
        b.queueFault(sx::HBR, 1, EmulatorBulk::Fault::Rjc);
        break;
    }
}

// Turns the keyboard's auto power-off on and its auto resume off; the key of
// the power-off setting.
KeyboardEmulator::ParameterKey autoPowerOffOn(BulkFixture &f)
{
    // The two settings start out different, 1 and 0, so that a test can see the work-round act:
    // the power-off setting goes to the value of the resume setting, 0, and has to be back at 1
    // afterwards. The returned key lets the caller read that final value.
    KeyboardEmulator::ParameterKey apo;
    apo.category = PS::Spec;
    apo.memType = PS::Work;
    apo.id = PS::Id::Spec::SPEC_APO_MODE;
    // The copy takes over category and memory type, so the two keys differ in the id alone.
    KeyboardEmulator::ParameterKey resume = apo;
    resume.id = PS::Id::Spec::SPEC_AUTO_RESUME;
    f.emulator->setValue(apo, 1);
    f.emulator->setValue(resume, 0);
    return apo;
}

QList<int> repeated(int value, int times)
{
    // The round brackets matter: QList<int>{7, 32} would be a list of the two numbers 7 and 32
    // instead of seven times 32.
    return QList<int>(times, value);
}

// Gives the sizes in the order of arrival, packets the keyboard refused included. A packet sent
// again in a smaller size therefore appears once for each attempt, which is what the expected
// lists of sendSession_data count on.
QList<int> receivedSizes(const BulkFixture &f)
{
    QList<int> sizes;
    for (const EmulatorBulk::Packet &p : f.bulk->receivedPackets())
        sizes.append(p.size);
    return sizes;
}

// A file that can't be opened gives an empty array and no error. Comparisons with the image the
// keyboard received still mean something, because displayImagesAreResources checks that the images
// exist and have their size.
QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expected messages come from the program's own encoders, so a comparison checks which message was
// sent and with which arguments, not its byte layout. The layout is pinned by the literal bytes in
// endOfSessionCommand_data and rejectCommand.
QByteArray encoded(const sx::Encoder &encoder)
{
    QByteArray out;
    encoder.encode(out);
    return out;
}

// Answers the replace question as told and counts the questions.
class ScriptedChecker : public kov::dman::etc::GenericChecker
{
public:
    // Making the command the parent ties the checker's life to it, so a test may read the counters
    // for as long as it holds the command.
    explicit ScriptedChecker(bool answer, QObject *parent = nullptr) : GenericChecker(parent), m_answer(answer) {}
    bool execute(QVariant info) override
    {
        ++asked;
        // Keeps the record the send passed along, so that the test can check what the user would
        // have been asked about. It has no lock of its own and is meant to be read after the run
        // has ended.
        question = info.value<BulkSendCommandResult>();
        return m_answer;
    }
    std::atomic<int> asked{0};
    BulkSendCommandResult question;

private:
    bool m_answer;
};

// Asks for a wait a few times before it answers yes, as the replace question
// does while the user thinks.
class SlowChecker : public kov::dman::etc::GenericChecker
{
public:
    using GenericChecker::GenericChecker;
    // Three signals about 10 ms apart, then yes. The send answers each waitRequired with an EXI,
    // so the number of signals can be counted in the keyboard's log.
    bool execute(QVariant) override
    {
        for (int i = 0; i < kWaits; ++i) {
            Q_EMIT waitRequired();
            QThread::msleep(10);
        }
        return true;
    }
    // Public because the test derives its expectation from it: kWaits keep-alive EXI plus the one
    // that ends the session, 4 together.
    static constexpr int kWaits = 3;
};

// Asks on its own (this test's) thread, as the replace question asks the
// user, and answers as told; Never leaves the question open.
class AskingChecker : public kov::dman::etc::GenericChecker
{
public:
    enum Reply { Yes, No, Never };
    AskingChecker(Reply reply, QObject *parent) : GenericChecker(parent), m_reply(reply) {}
    // The waiting is left to the base class: askAndWait leads to ask() below, and the answer
    // travels back through answer(). The test thus exercises the real waiting code and replaces
    // only the user.
    bool execute(QVariant info) override { return askAndWait(info); }
    std::atomic<bool> asked{false};
    QThread *askedOn = nullptr;

protected:
    void ask(quint64 question, const QVariant &) override
    {
        // The thread is stored before the flag is raised. The test waits for the flag and reads
        // the thread next, so the other order could show it a null pointer.
        askedOn = QThread::currentThread();
        asked = true;
        // The answer carries the number of its question. With Never the number is dropped, and
        // then only the answer limit or a cancel of the send can end the wait.
        if (m_reply != Never)
            answer(question, m_reply == Yes);
    }

private:
    Reply m_reply;
};

// Progress as reported, on the command's thread.
struct ProgressLog {
    QList<QPair<int, int>> steps;
    QMutex mutex;
    void watch(AbstractCommand *command)
    {
        // A direct connection runs the lambda on the thread that reports, at the moment it
        // reports, so the list keeps the true order and needs no event loop. The price is the
        // mutex, and a log that must outlive the run, since the lambda holds a bare pointer to it.
        QObject::connect(command, &AbstractCommand::progress, command, [this](int done, int total) {
            QMutexLocker lock(&mutex);
            steps.append({done, total});
        }, Qt::DirectConnection);
    }
};

} // namespace

// QTest runs the private slots in the order declared here and calls a function once for each row
// of its _data partner. Nearly every test builds a BulkFixture of its own, so rows share no
// keyboard memory; what they do share is the static current model, which init() sets again, and
// the count of running commands, which has to return to zero.
class tst_BulkSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void sendSession_data();
    void sendSession();
    void receiveSession_data();
    void receiveSession();
    void sendPreparation_data();
    void sendPreparation();
    void receivePreparation_data();
    void receivePreparation();
    void replaceQuestionKeepsSessionAlive();
    void replaceQuestionWaitIsBounded_data();
    void replaceQuestionWaitIsBounded();
    void blocksThatTakeNoPart_data();
    void blocksThatTakeNoPart();
    void cancelWhileWaiting();
    void cancelEndsSuspension();
    void suspensionKeepsSessionAlive();
    void zoneNumberRewrite_data();
    void zoneNumberRewrite();
    void autoPowerOffWorkRound_data();
    void autoPowerOffWorkRound();
    void autoPowerOffRestoredAfterCancel();
    void commandKeepsModelOfItsCreation_data();
    void commandKeepsModelOfItsCreation();
    void runningCount();
    void endOfSessionCommand_data();
    void endOfSessionCommand();
    void rejectCommand();
    void complexCommandRunsInOrder();
    void displayImagesAreResources();
    void oneMemoryBehindBothChannels_data();
    void oneMemoryBehindBothChannels();
    void zoneSendsFollowWholeSets_data();
    void zoneSendsFollowWholeSets();
    void keyboardDerivesFromOneWrite_data();
    void keyboardDerivesFromOneWrite();
};

// Runs before each test and each data row. Some tests switch the static current model and don't
// put it back, so without this a later test would run on whatever model came before it.
void tst_BulkSession::init()
{
    // This is the model without the auto power-off work-round, so the message sequences of the
    // other tests contain no additional Spec reads and writes around SBS.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
}

// A row names the fault, the size of the set and what both ends must have seen. The errSent and
// rjcSent columns count messages of the computer; an ERR or RJC of the keyboard shows only in the
// packet list and the error code.
void tst_BulkSession::sendSession_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("error");
    QTest::addColumn<QList<int>>("packets"); // data sizes the keyboard saw, image first
    QTest::addColumn<int>("errSent");
    QTest::addColumn<int>("rjcSent");
    QTest::addColumn<bool>("committed");

    // A packet holds at most 152 data bytes. The image has 385, which makes 152 + 152 + 81.
    const QList<int> image{152, 152, 81};
    // The 500 bytes of the set make 3 * 152 = 456 and a rest of 44. The set starts a packet of its
    // own and does not fill up the last one of the image.
    const QList<int> set{152, 152, 152, 44};
    QTest::newRow("500 bytes: image 152/152/81, set 152/152/152/44")
        << int(NoFault) << 500 << 0 << image + set << 0 << 0 << true;
    // The image adds up as 152 + 7 * 32 + 9 = 385, where the 152, 76 and 38 after the first packet
    // were refused and don't count. The set follows in the reduced size: 15 * 32 + 20 = 500.
    // Halving 38 would give 19, so 32 is the lower bound.
    QTest::newRow("ERR on packet 2 thrice: 76, 38, then 32 for the rest")
        << int(ErrThriceOnPacket2) << 500 << 0
        << QList<int>{152, 152, 76, 38} + repeated(32, 7) + QList<int>{9} + repeated(32, 15) + QList<int>{20} << 0
        << 0 << true;
    // An empty packet list means that it isn't compared. The session opening is repeated by ERR,
    // not by a second SBS, which sendSession checks by counting exactly one SBS in every row.
    QTest::newRow("silent SBS: three ERR, then RJC and error 4")
        << int(SilentSbs) << 500 << int(CommandErrorCode::RetryOver) << QList<int>{} << 3 << 1 << false;
    // The second 152 is the refused packet itself. An RJC is final, unlike an ERR: no smaller
    // packet follows, and the computer sends no RJC in return.
    QTest::newRow("RJC from the keyboard ends at once with error 1")
        << int(KeyboardRejectsPacket2) << 500 << int(CommandErrorCode::Communication) << QList<int>{152, 152} << 0
        << 0 << false;
    // Nine attempts at the first packet: 152, 76, 38 and six times 32. Reaching the smallest size
    // does not end the retries at once, but they are bounded, and the sender then closes the
    // session with one RJC.
    QTest::newRow("keyboard that keeps answering ERR: bounded, error 4")
        << int(KeyboardAlwaysErr) << 500 << int(CommandErrorCode::RetryOver)
        << QList<int>{152, 76, 38} + repeated(32, 6) << 0 << 1 << false;
    // The packet list is the same as without a fault. The ERR makes the keyboard repeat its reply,
    // so the third packet is not transferred twice and the data don't shift.
    QTest::newRow("lost ACK: ERR 0, the keyboard answers again")
        << int(LostAckOfPacket3) << 500 << 0 << image + set << 1 << 0 << true;
    QTest::newRow("late ACK within the time-out") << int(LateAckWithinTimeOut) << 500 << 0 << image + set << 0 << 0
                                                  << true;
    // A set of exactly one full packet must not be followed by an empty one, the edge case of
    // cutting 152 bytes at 152.
    QTest::newRow("set of one packet") << int(NoFault) << 152 << 0 << image + QList<int>{152} << 0 << 0 << true;
}

void tst_BulkSession::sendSession()
{
    QFETCH(int, setup);
    QFETCH(int, size);
    QFETCH(int, error);
    QFETCH(QList<int>, packets);
    QFETCH(int, errSent);
    QFETCH(int, rjcSent);
    QFETCH(bool, committed);

    BulkFixture f;
    const QByteArray data = patternData(size);
    auto command = f.makeSend(PS::Patch, PS::User, 5, data);
    // The fault and the shorter timings have to be in place before the run, since the first
    // messages leave as soon as the queue takes the command.
    applySetup(f, setup, command.data());
    ProgressLog progress;
    progress.watch(command.data());

    const QVariant result = f.run(command, CommandQueue::Heavy);
    QVERIFY(result.canConvert<BulkSendCommandResult>());
    const BulkSendCommandResult r = result.value<BulkSendCommandResult>();
    QCOMPARE(int(r.errorCode), error);
    QCOMPARE(r.category, PS::Patch);
    QCOMPARE(r.memType, PS::User);
    QCOMPARE(r.number, 5u);

    // Rows that leave the list empty check the messages and the error alone.
    if (!packets.isEmpty())
        QCOMPARE(receivedSizes(f), packets);
    // The command may be finished while its last message is still on the way to the emulator.
    // Counting before delivery could miss the closing EXI or RJC.
    QVERIFY(f.emulator->waitUntilDelivered());
    QCOMPARE(f.sentToKeyboard(sx::ERR).size(), errSent);
    // Every fault of a send is a reply that did not come: ERR 0.
    for (const QByteArray &err : f.sentToKeyboard(sx::ERR))
        QCOMPARE(err, encoded(sx::ERREncoder(sx::NoReply)));
    QCOMPARE(f.sentToKeyboard(sx::RJC).size(), rjcSent);
    QCOMPARE(f.sentToKeyboard(sx::SBS).size(), 1);
    // The area starts out empty, so one comparison serves both cases: the whole set is there after
    // a successful session, and a failed one has not left it there.
    QCOMPARE(f.bulk->storedSet(PS::Patch, PS::User, 5) == data, committed);

    // Progress counts the image on both sides: never past the total, and
    // complete exactly when the session is.
    QMutexLocker lock(&progress.mutex);
    for (const auto &step : progress.steps)
        QVERIFY2(step.first <= step.second, qPrintable(QStringLiteral("%1/%2").arg(step.first).arg(step.second)));
    // A failed send ends in different ways depending on its fault, so the picture, the closing EXI
    // and the full progress are checked for a completed session only.
    if (committed) {
        QCOMPARE(f.bulk->lastImage(), resource(QStringLiteral(":/lcd/loading.lcd")));
        QCOMPARE(f.sentToKeyboard().last(), encoded(sx::EXIEncoder()));
        QVERIFY(!progress.steps.isEmpty());
        // The total is the set plus the 385 bytes of the image, so 500 bytes end at 885 of 885 and
        // 152 bytes at 537 of 537.
        QCOMPARE(progress.steps.last(), qMakePair(size + 385, size + 385));
    }
}

// In this table errSent counts the ERR that reached the keyboard and errCode is the reason they
// carry. With a count of 0 the reason is not looked at.
void tst_BulkSession::receiveSession_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("mainSize");
    QTest::addColumn<QList<int>>("appendixSizes");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<int>("errSent");
    QTest::addColumn<int>("errCode");

    QTest::newRow("one set of 1000 bytes") << int(NoFault) << 1000 << QList<int>{} << 0 << true << 0 << 0;
    // The appendix sizes become a Tone set of 200 bytes and a Drum set of 500, received before the
    // 300 bytes of the main set.
    QTest::newRow("two appendix sets, main last")
        << int(NoFault) << 300 << QList<int>{200, 500} << 0 << true << 0 << 0;
    QTest::newRow("damaged CRC: ERR 2, packet sent again")
        << int(DamagedCrcOnPacket2) << 1000 << QList<int>{} << 0 << true << 1 << int(sx::CrcMismatch);
    // The packet is damaged as in the row before, but no ERR gets through. The receive has to end
    // with the failed send of the ERR instead of waiting for a packet nobody was asked to repeat.
    QTest::newRow("damaged CRC, output gone: the ERR cannot leave, error 1 at once")
        << int(DamagedCrcOnPacket2OutputGone) << 1000 << QList<int>{} << 1 << false << 0 << 0;
    QTest::newRow("missing F7: time-out, ERR 0, packet sent again")
        << int(MissingF7OnPacket1) << 1000 << QList<int>{} << 0 << true << 1 << int(sx::NoReply);
    // The short data are run with and without an appendix, since the check of the length has to
    // hold for each set of a session and not just for a session of one.
    QTest::newRow("10 bytes short, one set") << int(ShortData) << 1000 << QList<int>{} << 1 << false << 0 << 0;
    QTest::newRow("10 bytes short, appendix session")
        << int(ShortData) << 300 << QList<int>{200} << 1 << false << 0 << 0;
    // A keyboard that sends more than it announced must not make the buffer grow past the
    // announced size; the receive fails even though the first 1000 bytes are complete.
    QTest::newRow("10 bytes long is capped and fails")
        << int(LongData) << 1000 << QList<int>{} << 1 << false << 0 << 0;
    QTest::newRow("RJC from the keyboard ends at once")
        << int(KeyboardRejectsHbr) << 1000 << QList<int>{} << 1 << false << 0 << 0;
    // A set of size 0 exists and is received successfully. Its session consists of the picture
    // alone, so it makes no HBR.
    QTest::newRow("size 0: the image only, empty data") << int(NoFault) << 0 << QList<int>{} << 0 << true << 0 << 0;
}

void tst_BulkSession::receiveSession()
{
    QFETCH(int, setup);
    QFETCH(int, mainSize);
    QFETCH(QList<int>, appendixSizes);
    QFETCH(int, error);
    QFETCH(bool, succeeded);
    QFETCH(int, errSent);
    QFETCH(int, errCode);

    BulkFixture f;
    // The second argument varies the pattern. Main set and appendix sets use 3, 10, 11 and so on,
    // so data delivered under the wrong set would not compare equal.
    const QByteArray mainData = patternData(mainSize, 3);
    f.bulk->setStoredSet(PS::Patch, PS::User, 3, mainData, QStringLiteral("Main Set"));
    QList<BulkDumpData> appendix;
    QList<QByteArray> appendixData;
    for (int i = 0; i < appendixSizes.size(); ++i) {
        // Categories whose structs hold the sizes the rows ask for.
        const PS::Category category = i % 2 ? PS::Drum : PS::Tone;
        appendixData.append(patternData(appendixSizes.at(i), 10 + i));
        f.bulk->setStoredSet(category, PS::User, unsigned(i + 1), appendixData.last(), QString());
        appendix.append(BulkDumpData(category, PS::User, unsigned(i + 1)));
    }
    auto command = f.makeReceive(PS::Patch, PS::User, 3);
    command->setAppendix(appendix);
    applySetup(f, setup, command.data());
    // The selection check further down reads the channel's writes from the start of its log.
    // Clearing it here leaves only what this command writes.
    f.channel->clearCounters();

    ProgressLog progress;
    progress.watch(command.data());
    const QVariant result = f.run(command, CommandQueue::Heavy);
    QVERIFY(result.canConvert<BulkReceiveCommandResult>());
    const BulkReceiveCommandResult r = result.value<BulkReceiveCommandResult>();
    QCOMPARE(int(r.errorCode), error);
    QCOMPARE(r.succeeded, succeeded);
    QVERIFY(f.emulator->waitUntilDelivered());
    QCOMPARE(f.sentToKeyboard(sx::ERR).size(), errSent);
    for (const QByteArray &err : f.sentToKeyboard(sx::ERR))
        QCOMPARE(err, encoded(sx::ERREncoder(sx::ErrorCode(errCode))));
    // The command's device has to be closed after success and failure alike, so this comes before
    // the branch for failed rows.
    QVERIFY(!command->device()->isOpen());

    // A failed receive hands out nothing, not even the sets of the session that did arrive whole.
    // A caller can't mistake part of a session for the result.
    if (!succeeded) {
        QVERIFY(r.data.isEmpty());
        QVERIFY(r.others.isEmpty());
        return;
    }
    QCOMPARE(r.category, PS::Patch);
    QCOMPARE(r.memType, PS::User);
    QCOMPARE(r.number, 3u);
    QCOMPARE(r.data, mainData);
    // Names have a fixed width of 16 characters, so "Main Set" comes back with 8 spaces behind it.
    // The record keeps them, and code that shows or compares names has to allow for that.
    QCOMPARE(r.name, QStringLiteral("Main Set").leftJustified(16, QLatin1Char(' ')));
    QCOMPARE(r.others.size(), appendix.size());
    // The appendix results stand in the order in which the sets were asked for, so index i serves
    // both lists.
    for (int i = 0; i < appendix.size(); ++i) {
        QCOMPARE(r.others.at(i).category, appendix.at(i).category);
        QCOMPARE(r.others.at(i).number, appendix.at(i).number);
        QCOMPARE(r.others.at(i).data, appendixData.at(i));
    }
    // Selections in order: the main set for its existence, each set for its
    // size in session order (appendix first, main last), the main set for
    // its name at the end.
    QList<int> categoriesSelected;
    // The writes are pairs of a parameter and its value. Those to 167 carry the category of the
    // set being selected, and their order shows the sequence the command went through.
    for (const auto &w : f.channel->channelWrites()) {
        if (w.first == 167)
            categoriesSelected.append(int(w.second));
    }
    // For the row with two appendix sets the list becomes Patch, Tone, Drum, Patch, Patch. Without
    // an appendix it is Patch three times, also when the main set has size 0.
    QList<int> expectedSelections{PS::Patch};
    for (const BulkDumpData &d : appendix)
        expectedSelections.append(d.category);
    expectedSelections << PS::Patch << PS::Patch;
    QCOMPARE(categoriesSelected, expectedSelections);
    // One SBS for the image and one per set that takes part.
    const int sets = (mainSize > 0 ? 1 : 0) + int(appendix.size());
    // With two appendix sets there are 3 sets, so 4 SBS and 3 HBR. A send differs here: it puts
    // its blocks into one session under a single SBS.
    QCOMPARE(f.sentToKeyboard(sx::SBS).size(), 1 + sets);
    QCOMPARE(f.sentToKeyboard(sx::HBR).size(), sets);
    QCOMPARE(f.bulk->lastImage(), resource(QStringLiteral(":/lcd/saving.lcd")));
    QMutexLocker lock(&progress.mutex);
    for (const auto &step : progress.steps)
        QVERIFY(step.first <= step.second);
    // last() needs a report to be there; even the row of size 0 has one, from the picture it
    // sends.
    QCOMPARE(progress.steps.last().first, progress.steps.last().second);
}

// Each row brings the keyboard or the command into one situation by name. The sbsSent column
// separates what is refused before a session is opened from what goes through, and questions tells
// how often the user was asked.
void tst_BulkSession::sendPreparation_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("sbsSent");
    QTest::addColumn<int>("questions");

    QTest::newRow("bulk sessions disabled") << "disabled" << 12 << false << 0;
    QTest::newRow("empty area as listed: no question") << "empty as listed" << 0 << true << 0;
    // The two mismatches end with error 8 before any question. What the user saw in the list is no
    // longer what the area holds, so a yes based on it would be worth nothing.
    QTest::newRow("name changed since listing") << "name changed" << 8 << false << 0;
    QTest::newRow("size changed since listing") << "size changed" << 8 << false << 0;
    // A no is a decision and not a failure: the error stays 0, and only the missing SBS shows that
    // nothing was written. Code that looks at the error alone can't tell a refusal from a
    // completed send.
    QTest::newRow("user answers no") << "answer no" << 0 << false << 1;
    QTest::newRow("user answers yes") << "answer yes" << 0 << true << 1;
    // This row and the next pin the limit: 2000 bytes fail against 1999 and go through against
    // exactly 2000.
    QTest::newRow("2000 bytes against 1999 available") << "1999 free" << 2 << false << 0;
    QTest::newRow("2000 bytes against 2000 available") << "2000 free" << 0 << true << 0;
    QTest::newRow("second set too large") << "appendix too large" << 2 << false << 0;
    QTest::newRow("user tone for another model entry") << "tone other model" << 1 << false << 0;
    QTest::newRow("nothing to transfer") << "nothing" << 3 << false << 0;
    // Without anyone to ask, an occupied area counts as refused, with the same result as a no. The
    // default thus protects what is stored.
    QTest::newRow("occupied area, no checker: refused") << "no checker" << 0 << false << 0;
}

void tst_BulkSession::sendPreparation()
{
    QFETCH(QString, situation);
    QFETCH(int, error);
    QFETCH(bool, sbsSent);
    QFETCH(int, questions);

    BulkFixture f;
    PS::Category category = PS::Patch;
    QByteArray data = patternData(2000);
    if (situation == QLatin1String("tone other model"))
        category = PS::Tone;
    auto command = f.makeSend(category, PS::User, 7, situation == QLatin1String("nothing") ? QByteArray() : data);
    // Every row but "answer no" would answer yes, so a question asked in the wrong place lets the
    // send go on and shows in the count as well.
    auto *checker = new ScriptedChecker(situation != QLatin1String("answer no"), command.data());
    command->setChecker(checker);

    const QString listedName = QStringLiteral("Listed");
    if (situation == QLatin1String("disabled")) {
        f.channel->setBulkSessionEnable(0);
    } else if (situation == QLatin1String("empty as listed")) {
        // Expects an area listed as empty, and the area is empty. With the expectation met and
        // nothing to overwrite, the send goes on without a question.
        command->setExpectedUserData(UserDataCompareInfo{true, false, QString(), 0});
    } else if (situation == QLatin1String("name changed") || situation == QLatin1String("size changed")) {
        f.bulk->setStoredSet(category, PS::User, 7, patternData(400), QStringLiteral("Renamed"));
        const bool nameChanged = situation == QLatin1String("name changed");
        // Exactly one property differs in each of the two rows. With a changed name the listing is
        // "Renamed" at 400 bytes against an expected "Listed" at 400; with a changed size it is
        // "Listed" at 401 against 400. Changing both would not show which of the checks works.
        f.channel->setSet(category, PS::User, 7, nameChanged ? QStringLiteral("Renamed") : listedName,
                          nameChanged ? 400u : 401u);
        command->setExpectedUserData(
            UserDataCompareInfo{true, true, listedName.leftJustified(16, QLatin1Char(' ')), 400});
    } else if (situation.startsWith(QLatin1String("answer"))) {
        f.bulk->setStoredSet(category, PS::User, 7, patternData(400), listedName);
    } else if (situation == QLatin1String("no checker")) {
        f.bulk->setStoredSet(category, PS::User, 7, patternData(400), listedName);
        command->setChecker(nullptr);
    } else if (situation == QLatin1String("1999 free")) {
        f.bulk->setAvailableSize(1999);
    } else if (situation == QLatin1String("2000 free")) {
        f.bulk->setAvailableSize(2000);
    } else if (situation == QLatin1String("appendix too large")) {
        f.bulk->setAvailableSize(1999);
        // The main set is cut to 100 bytes below and fits into the 1999, so the 2000 bytes of the
        // appendix are the only reason left for error 2.
        command->setAppendix({BulkDumpData(PS::Melody, PS::User, 1, patternData(2000))});
        auto *buffer = qobject_cast<QBuffer *>(command->device());
        // QBuffer ignores setData while it is open, so the data are exchanged before the run opens
        // the device. The cast relies on the command reading its main set from a QBuffer.
        buffer->setData(patternData(100));
    } else if (situation == QLatin1String("tone other model")) {
        f.emulator->setFirmwareRevision(35000);
    } else if (situation == QLatin1String("nothing")) {
        // Empty data alone are not enough for error 3, because the picture would still be a block
        // to send. Only without both is there nothing to transfer.
        command->setLcdResourcePath(QString());
    }

    const QVariant result = f.run(command, CommandQueue::Heavy);
    QVERIFY(result.canConvert<BulkSendCommandResult>());
    QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), error);
    QCOMPARE(!f.sentToKeyboard(sx::SBS).isEmpty(), sbsSent);
    QCOMPARE(checker->asked.load(), questions);
    // At the time of the question the send has not happened, which the record says with
    // NotExecuted. Category and number tell the checker which area would be overwritten.
    if (questions > 0) {
        QCOMPARE(int(checker->question.errorCode), int(CommandErrorCode::NotExecuted));
        QCOMPARE(checker->question.category, category);
        QCOMPARE(checker->question.number, 7u);
    }
    // The rows that get this far send the full 2000 bytes; the ones that shortened or emptied the
    // main set end without an SBS.
    if (sbsSent && error == 0)
        QCOMPARE(f.bulk->storedSet(category, PS::User, 7), data);
}

void tst_BulkSession::receivePreparation_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");

    QTest::newRow("area does not exist") << "missing" << 1;
    QTest::newRow("bulk sessions disabled") << "disabled" << 12;
    QTest::newRow("no answer to the first read") << "silent" << 1;
    QTest::newRow("canceled before it ran") << "canceled" << 5;
    QTest::newRow("listed name differs") << "name changed" << 8;
    QTest::newRow("Patch work area: renew-arpeggio write first") << "patch work" << 0;
    // A set is never larger than its category's struct: a larger size is a
    // damaged answer, refused before the session starts.
    QTest::newRow("size one byte past the stage setting's struct") << "oversized" << 1;
    QTest::newRow("size of the whole stage setting's struct") << "full size" << 0;
}

// Covers what a receive checks before it opens a session. The failing rows have to end without a
// single SBS, so that the keyboard never enters a session that is then given up.
void tst_BulkSession::receivePreparation()
{
    QFETCH(QString, situation);
    QFETCH(int, error);

    BulkFixture f;
    const PS::MemType memType = situation == QLatin1String("patch work") ? PS::Work : PS::User;
    // The row with the differing name lists 600 as well, so that the name is the only thing that
    // doesn't match.
    int size = 600;
    if (situation == QLatin1String("oversized"))
        size = int(PS::maxSetImageSize(PS::Patch)) + 1;
    else if (situation == QLatin1String("full size"))
        size = int(PS::maxSetImageSize(PS::Patch));
    // Leaving the area unfilled is the whole setup of the "missing" row.
    if (situation != QLatin1String("missing"))
        f.bulk->setStoredSet(PS::Patch, memType, 2, patternData(size), QStringLiteral("Stage"));
    auto command = f.makeReceive(PS::Patch, memType, 2);
    if (situation == QLatin1String("disabled")) {
        f.channel->setBulkSessionEnable(0);
    } else if (situation == QLatin1String("silent")) {
        f.emulator->queueFault(KeyboardEmulator::Fault::Silence);
        // The silent keyboard is noticed by the time-out of the parameter read, a different one
        // from the reply time-out of the session. It is shortened so that the row doesn't wait out
        // the default.
        command->setReplyTimeout(BulkFixture::kSilentReadMs);
    } else if (situation == QLatin1String("canceled")) {
        // Canceled before it is queued. The command still has to go through the queue and deliver
        // a record, or a caller waiting for its end would hang.
        command->cancel();
    } else if (situation == QLatin1String("name changed")) {
        command->setExpectedUserData(UserDataCompareInfo{true, true, QStringLiteral("Other"), 600});
    }

    const QVariant result = f.run(command, CommandQueue::Heavy);
    // Every receive ends with a record, a failed one carrying its error.
    QVERIFY(result.canConvert<BulkReceiveCommandResult>());
    const BulkReceiveCommandResult r = result.value<BulkReceiveCommandResult>();
    QCOMPARE(int(r.errorCode), error);
    QCOMPARE(r.succeeded, error == 0);
    if (error != 0) {
        QVERIFY(f.sentToKeyboard(sx::SBS).isEmpty());
        return;
    }
    QCOMPARE(r.data, patternData(size));
    // Only the row for the work area goes on: the write looked for below is made for the working
    // stage setting.
    if (memType != PS::Work)
        return;
    // System 202 := 0 is the last message before the first SBS.
    const QList<QByteArray> all = f.sentToKeyboard();
    // Finds the first SBS; the loop condition stops it there. The session of the set has an SBS of
    // its own later, which is not of interest.
    int sbs = -1;
    for (int i = 0; i < all.size() && sbs < 0; ++i) {
        if (quint8(all.at(i).at(sx::ACTION_OFFSET)) == sx::SBS)
            sbs = i;
    }
    // Covers two cases at once: no SBS found (-1) and an SBS without a message before it (0).
    // Either would make the index sbs - 1 invalid.
    QVERIFY(sbs > 0);
    const QByteArray before = all.at(sbs - 1);
    QCOMPARE(quint8(before.at(sx::ACTION_OFFSET)), quint8(sx::IPS));
    // MIDI data bytes carry 7 bits, so the id is split with its low half first: 202 = 74 + 1 * 128
    // is sent as 74 and 1.
    QCOMPARE((quint8(before.at(18)) | (quint8(before.at(19)) << 7)), 202);
}

// The send finds the area occupied and asks. While the question is open the keyboard must be kept
// from leaving its state, which the EXI messages do.
void tst_BulkSession::replaceQuestionKeepsSessionAlive()
{
    BulkFixture f;
    f.bulk->setStoredSet(PS::Patch, PS::User, 7, patternData(100), QStringLiteral("Occupied"));
    auto command = f.makeSend(PS::Patch, PS::User, 7, patternData(300));
    command->setChecker(new SlowChecker(command.data()));
    ted::comm::FinishWaiter waiter;
    // Started without blocking, unlike the other tests that use run(). The wait below processes
    // events, and the signals of the checker need that to reach this thread.
    QVERIFY(f.start(command, waiter));
    // The keep-alive EXI are sent on the command's own (this) thread, so
    // events must flow here while the question is open.
    QTRY_VERIFY_WITH_TIMEOUT(waiter.isFinished(), kov::test::kEventWaitMs);
    QCOMPARE(int(waiter.result().value<BulkSendCommandResult>().errorCode), 0);
    // One EXI per wait, and the one that ends the session.
    QTRY_COMPARE_WITH_TIMEOUT(f.sentToKeyboard(sx::EXI).size(), SlowChecker::kWaits + 1, kov::test::kEventWaitMs);
    QCOMPARE(f.bulk->storedSet(PS::Patch, PS::User, 7), patternData(300));
}

// The rows cover the ways a question can end. A limit that runs out gives the same result as a no,
// error 0 with nothing written, while a cancel reports Canceled.
void tst_BulkSession::replaceQuestionWaitIsBounded_data()
{
    QTest::addColumn<int>("reply");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("written");
    QTest::newRow("answered yes on the checker's thread") << int(AskingChecker::Yes) << false << 0 << true;
    QTest::newRow("answered no") << int(AskingChecker::No) << false << 0 << false;
    QTest::newRow("never answered: taken as no after the limit") << int(AskingChecker::Never) << false << 0 << false;
    QTest::newRow("canceled while the question is open")
        << int(AskingChecker::Never) << true << int(CommandErrorCode::Canceled) << false;
}

void tst_BulkSession::replaceQuestionWaitIsBounded()
{
    // The question is open on another thread while the communication thread
    // waits: the wait ends with the answer, the answer limit or a cancel of
    // the send, and keeps the session alive meanwhile.
    QFETCH(int, reply);
    QFETCH(bool, cancel);
    QFETCH(int, error);
    QFETCH(bool, written);
    BulkFixture f;
    f.bulk->setStoredSet(PS::Patch, PS::User, 7, patternData(100), QStringLiteral("Occupied"));
    auto command = f.makeSend(PS::Patch, PS::User, 7, patternData(300));
    auto *checker = new AskingChecker(AskingChecker::Reply(reply), command.data());
    // A limit only the question left open reaches; a cancel ends the wait
    // long before the default one.
    if (!cancel)
        checker->setAnswerLimit(3 * kov::dman::etc::GenericChecker::WAIT_SIGNAL_INTERVAL_MS);
    // The raised limit of three signal intervals is long enough for at least one keep-alive and
    // short enough for the test. The row that answers finishes well before it.
    command->setChecker(checker);
    ted::comm::FinishWaiter waiter;
    QVERIFY(f.start(command, waiter));
    QTRY_VERIFY_WITH_TIMEOUT(checker->asked, kov::test::kEventWaitMs);
    // The send waits on the communication thread, but the question arrives here, on the thread the
    // checker lives on. A dialog would depend on this, as widgets may only be used on the GUI
    // thread.
    QCOMPARE(checker->askedOn, QThread::currentThread());
    if (cancel) {
        // The first EXI proves that the send is already inside its wait. Without it the cancel
        // could land earlier and test a different path.
        QTRY_VERIFY_WITH_TIMEOUT(!f.sentToKeyboard(sx::EXI).isEmpty(), kov::test::kEventWaitMs);
        command->cancel();
    }
    QTRY_VERIFY_WITH_TIMEOUT(waiter.isFinished(), kov::test::kEventWaitMs);
    QCOMPARE(int(waiter.result().value<BulkSendCommandResult>().errorCode), error);
    // Whatever the outcome, the area holds one of the two sets in full: the new 300 bytes or the
    // old 100.
    QCOMPARE(f.bulk->storedSet(PS::Patch, PS::User, 7), written ? patternData(300) : patternData(100));
    if (reply == AskingChecker::Never)
        QVERIFY(!f.sentToKeyboard(sx::EXI).isEmpty()); // kept alive while it waited
    if (!written)
        QVERIFY(f.sentToKeyboard(sx::SBS).isEmpty());
}

// Counts the blocks that actually take part: essCount has one ESS for the image, if there is one,
// and one for each set that isn't skipped.
void tst_BulkSession::blocksThatTakeNoPart_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<int>("mainSize");
    QTest::addColumn<int>("essCount");
    QTest::addColumn<int>("firstCategory");

    // Both appendix entries drop out, one for its category and one for its empty data. Image and
    // main set remain, which makes 2 ESS.
    QTest::newRow("category 49 and empty data skipped") << true << 300 << 2 << int(PS::LcdController);
    QTest::newRow("no image: starts with the set") << false << 300 << 1 << int(PS::Patch);
    QTest::newRow("no data: the image alone") << true << 0 << 1 << int(PS::LcdController);
}

void tst_BulkSession::blocksThatTakeNoPart()
{
    QFETCH(bool, withImage);
    QFETCH(int, mainSize);
    QFETCH(int, essCount);
    QFETCH(int, firstCategory);

    BulkFixture f;
    auto command = f.makeSend(PS::Patch, PS::User, 1, patternData(mainSize));
    // A path that leads to no file means a send without a picture, not an error.
    if (!withImage)
        command->setLcdResourcePath(QStringLiteral(":/lcd/absent.lcd"));
    command->setAppendix({BulkDumpData(PS::CategoryNone, PS::User, 2, patternData(50)),
                          BulkDumpData(PS::Melody, PS::User, 4, QByteArray())});
    const QVariant result = f.run(command, CommandQueue::Heavy);
    QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), 0);
    // The number of SBS stays 1 however many blocks take part, while the ESS are counted for each
    // block.
    QCOMPARE(f.sentToKeyboard(sx::SBS).size(), 1);
    QCOMPARE(f.sentToKeyboard(sx::ESS).size(), essCount);
    QCOMPARE(f.bulk->receivedPackets().first().category, firstCategory);
    for (const EmulatorBulk::Packet &p : f.bulk->receivedPackets())
        QVERIFY(p.category == PS::LcdController || p.category == PS::Patch);
}

void tst_BulkSession::cancelWhileWaiting()
{
    BulkFixture f;
    // The keyboard takes the second packet of the image and then says nothing more. That holds the
    // command in its wait for a reply, the place where the cancel is to land.
    f.bulk->queueFault(sx::HBS, 2, EmulatorBulk::Fault::Mute);
    auto command = f.makeSend(PS::Patch, PS::User, 5, patternData(500));

    ted::comm::FinishWaiter waiter;
    QVERIFY(f.start(command, waiter));
    // Two HBS counted at the keyboard mean that the command is now waiting for the muted reply.
    QTRY_VERIFY_WITH_TIMEOUT(f.bulk->count(sx::HBS) >= 2, kov::test::kEventWaitMs);
    QVERIFY(BulkDumpCommand::existRunningBulkDumpCommand());
    command->cancel();
    // Well below the reply time-out: a cancel ends the wait at once.
    QVERIFY(waiter.wait(kov::test::kEventWaitMs / 2));
    QCOMPARE(int(waiter.result().value<BulkSendCommandResult>().errorCode), int(CommandErrorCode::Canceled));
    QVERIFY(f.emulator->waitUntilDelivered());
    const QList<QByteArray> all = f.sentToKeyboard();
    // RJC for the block being sent (the image), nothing after it.
    QCOMPARE(all.last(), encoded(sx::RJCEncoder(PS::LcdController, PS::Work, 0)));
    // Once canceled, the wait must not be taken for a time-out, which would send ERR and start the
    // retries.
    QVERIFY(f.sentToKeyboard(sx::ERR).isEmpty());
    QVERIFY(!BulkDumpCommand::existRunningBulkDumpCommand());
}

// A suspended command repeats EXI and waits to be resumed. The cancel has to end that wait too,
// and no resume follows here that could hide it if it didn't.
void tst_BulkSession::cancelEndsSuspension()
{
    BulkFixture f;
    auto command = f.makeSend(PS::Patch, PS::User, 5, patternData(500));
    command->setSuspended(true);
    ted::comm::FinishWaiter waiter;
    QVERIFY(f.start(command, waiter));
    // The first EXI shows that the command has reached its suspended state before the cancel
    // comes.
    QTRY_VERIFY_WITH_TIMEOUT(f.bulk->count(sx::EXI) >= 1, kov::test::kEventWaitMs);
    command->cancel();
    QVERIFY(waiter.wait(kov::test::kEventWaitMs));
    QCOMPARE(int(waiter.result().value<BulkSendCommandResult>().errorCode), int(CommandErrorCode::Canceled));
    QVERIFY(f.sentToKeyboard(sx::SBS).isEmpty());
}

void tst_BulkSession::suspensionKeepsSessionAlive()
{
    BulkFixture f;
    auto command = f.makeSend(PS::Patch, PS::User, 5, patternData(500));
    // A resume pause longer than the keep-alive interval, so that the pause
    // shows between the last EXI and SBS.
    BulkTimings timings = BulkFixture::timings();
    // The interval of 60 and the pause of 200 are far enough apart that a pause left out would
    // show: SBS would then follow the last EXI after an interval at most.
    timings.suspendExiIntervalMs = 60;
    timings.resumeDelayMs = 200;
    command->setTimings(timings);
    const int interval = timings.suspendExiIntervalMs;
    command->setSuspended(true);
    ted::comm::FinishWaiter waiter;
    QVERIFY(f.start(command, waiter));
    QTRY_VERIFY_WITH_TIMEOUT(f.bulk->count(sx::EXI) >= 3, kov::test::kEventWaitMs);
    command->setSuspended(false);
    QVERIFY(waiter.wait(kov::test::kEventWaitMs));
    QCOMPARE(int(waiter.result().value<BulkSendCommandResult>().errorCode), 0);
    QCOMPARE(f.bulk->storedSet(PS::Patch, PS::User, 5), patternData(500));

    // The EXI before SBS come one interval apart.
    QList<qint64> exiTimes;
    qint64 sbsTime = -1;
    // The log's times are in microseconds, the timings in milliseconds, hence the factor of 1000
    // below. The loop stops at the first SBS so that the EXI which closes the session is not
    // counted as a keep-alive.
    for (const auto &e : f.emulator->log(KeyboardEmulator::Direction::ToKeyboard)) {
        const quint8 action = quint8(e.message.at(sx::ACTION_OFFSET));
        if (action == sx::SBS) {
            sbsTime = e.timeUs;
            break;
        }
        if (action == sx::EXI)
            exiTimes.append(e.timeUs);
    }
    // At least three EXI give two gaps to measure, and last() below needs a non-empty list.
    QVERIFY(exiTimes.size() >= 3);
    // Allows 10 ms of jitter, so 50 ms are enough for the interval of 60. Only a gap that is too
    // short fails; a busy machine may stretch one.
    for (int i = 1; i < exiTimes.size(); ++i)
        QVERIFY2(exiTimes.at(i) - exiTimes.at(i - 1) >= qint64(interval - 10) * 1000,
                 qPrintable(QString::number(exiTimes.at(i) - exiTimes.at(i - 1))));
    // The session goes on only after the resume pause.
    QVERIFY(sbsTime > 0);
    // The same allowance applies here: 190 of the 200 ms have to lie between the last EXI and SBS.
    QVERIFY2(sbsTime - exiTimes.last() >= qint64(timings.resumeDelayMs - 10) * 1000,
             qPrintable(QString::number(sbsTime - exiTimes.last())));
}

// The lists hold two rounds of writes because the session has two blocks, the image and the set,
// and each has its ESS. Writing by address takes two messages a round, 48 and then 51.
void tst_BulkSession::zoneNumberRewrite_data()
{
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<bool>("byAddress");
    QTest::addColumn<QList<int>>("writtenIds");

    QTest::newRow("option 0 unset: nothing") << false << false << QList<int>{};
    QTest::newRow("option 0: System 201 before each ESS") << true << false << QList<int>{201, 201};
    QTest::newRow("option 0 and 1: address, then word") << true << true << QList<int>{48, 51, 48, 51};
}

void tst_BulkSession::zoneNumberRewrite()
{
    QFETCH(bool, rewrite);
    QFETCH(bool, byAddress);
    QFETCH(QList<int>, writtenIds);

    BulkFixture f;
    auto command = f.makeSend(PS::Tone, PS::Work, 0, patternData(200));
    BulkDumpOptions options;
    // The values go into the options by key, and byAddress has meaning only together with rewrite.
    // The address and the zone number are given in every row, so that the row with rewrite off
    // shows that they have no effect alone.
    options.insert(BulkDumpEtcParameterId::RewriteZoneNumber, rewrite);
    options.insert(BulkDumpEtcParameterId::RewriteByMemAddress, byAddress);
    options.insert(BulkDumpEtcParameterId::MemAddress, 0x1234u);
    options.insert(BulkDumpEtcParameterId::ZoneNumber, 2u);
    command->setOptions(options);
    f.channel->clearCounters();
    QCOMPARE(int(f.run(command, CommandQueue::Heavy).value<BulkSendCommandResult>().errorCode), 0);

    // Each run of zone writes comes right before an ESS.
    QList<int> ids;
    const QList<QByteArray> all = f.sentToKeyboard();
    for (int i = 0; i < all.size(); ++i) {
        const QByteArray &m = all.at(i);
        // The id sits in bytes 18 and 19, low half first, so 201 arrives as 73 and 1. Shorter
        // messages have no id and get -1, which matches none of the ids looked for.
        const int id = m.size() > 20 ? (quint8(m.at(18)) | (quint8(m.at(19)) << 7)) : -1;
        if (quint8(m.at(sx::ACTION_OFFSET)) != sx::IPS || quint8(m.at(6)) != PS::System
            || (id != int(PS::Id::System::SYSTEM_UIM_CURRENT_ZONE) && id != int(PS::Id::System::SYSTEM_MEM_ADRS) && id != int(PS::Id::System::SYSTEM_MEM_WORD_DATA)))
            continue;
        ids.append(id);
        // Looks past the writes that follow directly. In the address row 48 is followed by 51 and
        // then the ESS, so both writes of a round end at the same ESS; any other message in
        // between fails the test.
        int next = i + 1;
        while (next < all.size() && quint8(all.at(next).at(sx::ACTION_OFFSET)) == sx::IPS)
            ++next;
        QVERIFY(next < all.size());
        QCOMPARE(quint8(all.at(next).at(sx::ACTION_OFFSET)), quint8(sx::ESS));
    }
    QCOMPARE(ids, writtenIds);
    // The last write counts: with the address method the value lands in 51, otherwise in 201.
    // Either has to hold the zone number 2 from the options.
    if (rewrite) {
        KeyboardEmulator::ParameterKey key;
        key.category = PS::System;
        key.memType = PS::Work;
        key.id = byAddress ? 51 : 201;
        QCOMPARE(f.emulator->value(key), 2u);
    }
}

// The flag belongs to the keyboard model. A receive opens a session for the picture and another
// for the set, so it has to repeat the work-round for both.
void tst_BulkSession::autoPowerOffWorkRound_data()
{
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<bool>("receive");
    QTest::newRow("send, model with the flag") << true << false;
    QTest::newRow("send, model without it") << false << false;
    QTest::newRow("receive, model with the flag: every SBS") << true << true;
}

void tst_BulkSession::autoPowerOffWorkRound()
{
    QFETCH(bool, flagged);
    QFETCH(bool, receive);

    BulkFixture f;
    // Both branches are cast to the base class so that the conditional expression has one type.
    // init() puts the usual model back before the next row.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard =
        flagged ? static_cast<kov::dman::data::KeyboardInfo *>(kov::dman::data::rk586Info())
                : static_cast<kov::dman::data::KeyboardInfo *>(kov::dman::data::rk586v0110Info());
    const KeyboardEmulator::ParameterKey apo = autoPowerOffOn(f);

    QVariant result;
    if (receive) {
        f.bulk->setStoredSet(PS::Patch, PS::User, 1, patternData(300), QStringLiteral("X"));
        result = f.run(f.makeReceive(PS::Patch, PS::User, 1), CommandQueue::Heavy);
        QCOMPARE(int(result.value<BulkReceiveCommandResult>().errorCode), 0);
    } else {
        result = f.run(f.makeSend(PS::Patch, PS::User, 1, patternData(300)), CommandQueue::Heavy);
        QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), 0);
    }

    // Around each SBS: read 18, read 19, write 18 := resume, SBS, write 18 := old.
    const QList<QByteArray> all = f.sentToKeyboard();
    int sbsCount = 0;
    for (int i = 0; i < all.size(); ++i) {
        if (quint8(all.at(i).at(sx::ACTION_OFFSET)) != sx::SBS)
            continue;
        ++sbsCount;
        // On a model without the flag the message before an SBS must not be for the Spec category.
        // An SBS that comes first has nothing before it to look at.
        if (!flagged) {
            QVERIFY(i == 0 || quint8(all.at(i - 1).at(6)) != PS::Spec);
            continue;
        }
        // Three messages have to come before the SBS and one after it, or the indexes below would
        // leave the list.
        QVERIFY(i >= 3 && i + 1 < all.size());
        // Byte 18 is the low half of the id. That is enough here, as 18 and 19 are both below 128.
        auto isSpec = [](const QByteArray &m, quint8 action, int id) {
            return quint8(m.at(sx::ACTION_OFFSET)) == action && quint8(m.at(6)) == PS::Spec
                && quint8(m.at(18)) == id;
        };
        QVERIFY(isSpec(all.at(i - 3), sx::IPR, 18));
        QVERIFY(isSpec(all.at(i - 2), sx::IPR, 19));
        QVERIFY(isSpec(all.at(i - 1), sx::IPS, 18));
        // Byte 24 holds the value written. The power-off setting takes over the 0 of the resume
        // setting for the SBS and gets its old 1 back right behind it.
        QCOMPARE(quint8(all.at(i - 1).at(24)), quint8(0));
        QVERIFY(isSpec(all.at(i + 1), sx::IPS, 18));
        QCOMPARE(quint8(all.at(i + 1).at(24)), quint8(1));
    }
    // The loop would also pass with no SBS at all, so their number is checked: 2 for a receive
    // (picture and set), 1 for a send.
    QCOMPARE(sbsCount, receive ? 2 : 1);
    if (!flagged)
        QVERIFY(f.parameterMessages(sx::IPS, PS::Spec, PS::Id::Spec::SPEC_APO_MODE).isEmpty());
    QCOMPARE(f.emulator->value(apo), 1u);
}

void tst_BulkSession::autoPowerOffRestoredAfterCancel()
{
    // A cancel that lands after the keyboard's setting was changed must not
    // turn the write that puts it back into RJC.
    BulkFixture f;
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586Info();
    const KeyboardEmulator::ParameterKey apo = autoPowerOffOn(f);

    auto command = f.makeSend(PS::Patch, PS::User, 1, patternData(300));
    // The lambda gets a bare pointer, which stays valid because the shared pointer above lives
    // until the end of the test.
    BulkSendCommand *raw = command.data();
    // Runs on the communication thread right after the change has left.
    QObject::connect(
        f.handler.get(), &kov::dman::midi::DeviceHandler::sent, f.handler.get(),
        [raw](const QByteArray &m) {
            // Byte 24 is read, so the message needs more than 24 bytes. Only the write of 0
            // matches; the restoring write carries 1 and doesn't trigger a second cancel.
            if (m.size() > 24 && quint8(m.at(sx::ACTION_OFFSET)) == sx::IPS && quint8(m.at(6)) == PS::Spec
                && quint8(m.at(18)) == 18 && quint8(m.at(24)) == 0)
                raw->cancel();
        },
        Qt::DirectConnection);
    const QVariant result = f.run(command, CommandQueue::Heavy);
    QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), int(CommandErrorCode::Canceled));

    const QList<QByteArray> writes = f.parameterMessages(sx::IPS, PS::Spec, PS::Id::Spec::SPEC_APO_MODE);
    // Exactly the change and its way back. A missing second write would leave the keyboard with
    // its auto power-off switched off.
    QCOMPARE(writes.size(), 2);
    QCOMPARE(quint8(writes.at(1).at(24)), quint8(1));
    QVERIFY(f.emulator->waitUntilDelivered());
    QCOMPARE(f.emulator->value(apo), 1u);
    // The session still has to be rejected. The restoring write comes in addition to the RJC, not
    // in its place.
    QVERIFY(!f.sentToKeyboard(sx::RJC).isEmpty());
}

void tst_BulkSession::commandKeepsModelOfItsCreation_data()
{
    QTest::addColumn<bool>("createdFlagged");
    QTest::newRow("made on a model with the work-round") << true;
    QTest::newRow("made on a model without it") << false;
}

// Whether the command reads the power-off setting before its SBS tells which model it follows, so
// counting those reads is enough.
void tst_BulkSession::commandKeepsModelOfItsCreation()
{
    // The current model is switched on the GUI thread while a command waits
    // in the queue: the command runs for the model it was made for.
    QFETCH(bool, createdFlagged);
    using kov::dman::data::KeyboardInfo;
    KeyboardInfo *flagged = kov::dman::data::rk586Info();
    KeyboardInfo *plain = kov::dman::data::rk586v0110Info();
    BulkFixture f;
    KeyboardInfo::sm_nowKeyboard = createdFlagged ? flagged : plain;
    auto command = f.makeSend(PS::Patch, PS::User, 1, patternData(300));
    // The switch goes the opposite way of the creation. A command that looked up the current model
    // when it runs would get the wrong number of reads in both rows, 0 for 1 and 1 for 0.
    KeyboardInfo::sm_nowKeyboard = createdFlagged ? plain : flagged;
    const QVariant result = f.run(command, CommandQueue::Heavy);
    QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), 0);
    QCOMPARE(f.parameterMessages(sx::IPR, PS::Spec, PS::Id::Spec::SPEC_APO_MODE).size(), createdFlagged ? 1 : 0);
}

// The count is static and shared by the bulk commands of the whole program. It has to go back on
// every way out, the cancel included, or later checks for a running command would stay true.
void tst_BulkSession::runningCount()
{
    BulkFixture f;
    QVERIFY(!BulkDumpCommand::existRunningBulkDumpCommand());
    // Without a reply to the SBS the command stays in its wait, so the test can look at the count
    // while it runs.
    f.bulk->queueFault(sx::SBS, 1, EmulatorBulk::Fault::Mute);
    auto command = f.makeSend(PS::Patch, PS::User, 5, patternData(100));
    ted::comm::FinishWaiter waiter;
    QVERIFY(f.start(command, waiter));
    QTRY_VERIFY_WITH_TIMEOUT(f.bulk->count(sx::SBS) == 1, kov::test::kEventWaitMs);
    QVERIFY(BulkDumpCommand::existRunningBulkDumpCommand());
    command->cancel();
    QVERIFY(waiter.wait(kov::test::kEventWaitMs));
    QVERIFY(!BulkDumpCommand::existRunningBulkDumpCommand());
}

// The expected messages are written out as bytes. After the action 0e come the category (02 or
// 2a), the memory type (01 User, 03 Work) and two bytes for the number, so the rows differ only
// where the memory type is chosen.
void tst_BulkSession::endOfSessionCommand_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("memType");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("Patch, none: User, since Patch has user areas")
        << int(PS::Patch) << int(PS::MemTypeNone) << QByteArray::fromHex("f07d17027f0e02010000f7");
    QTest::newRow("Spec, none: Work, no user areas")
        << int(PS::Spec) << int(PS::MemTypeNone) << QByteArray::fromHex("f07d17027f0e2a030000f7");
    QTest::newRow("Patch, Work given") << int(PS::Patch) << int(PS::Work)
                                       << QByteArray::fromHex("f07d17027f0e02030000f7");
}

void tst_BulkSession::endOfSessionCommand()
{
    QFETCH(int, category);
    QFETCH(int, memType);
    QFETCH(QByteArray, expected);

    BulkFixture f;
    QSharedPointer<MultipleBulkSendEndCommand> command(
        new MultipleBulkSendEndCommand(f.handler.get(), PS::Category(category), 0));
    command->setMemType(PS::MemType(memType));
    // The command has no record to deliver, so its result is an invalid QVariant. Success or
    // failure is read from errorCode() instead.
    QVERIFY(!f.run(command, CommandQueue::BulkSessionEnd).isValid());
    QCOMPARE(int(command->errorCode()), 0);
    QVERIFY(f.emulator->waitUntilDelivered());
    QCOMPARE(f.sentToKeyboard(), QList<QByteArray>{expected});
}

// Two messages for one command: an EXI, a pause, then the RJC for the area. The action 0b is
// followed by category 05, memory type 01 and the number 12 as 0c 00.
void tst_BulkSession::rejectCommand()
{
    BulkFixture f;
    QSharedPointer<RejectCommand> command(new RejectCommand(f.handler.get(), PS::Melody, 12));
    QVERIFY(!f.run(command, CommandQueue::BulkSessionEnd).isValid());
    QVERIFY(f.emulator->waitUntilDelivered());
    const auto log = f.emulator->log(KeyboardEmulator::Direction::ToKeyboard);
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).message, encoded(sx::EXIEncoder()));
    QCOMPARE(log.at(1).message, QByteArray::fromHex("f07d17027f0b05010c00f7"));
    // The pause is measured at the keyboard in microseconds and has to be there in full; a shorter
    // gap fails.
    QVERIFY(log.at(1).timeUs - log.at(0).timeUs >= qint64(BulkFixture::timings().rejectPauseMs) * 1000);

    // Without a device neither is sent: error 1 before any message.
    f.handler->close();
    QSharedPointer<RejectCommand> closed(new RejectCommand(f.handler.get(), PS::Melody, 12));
    f.run(closed, CommandQueue::BulkSessionEnd);
    QCOMPARE(int(closed->errorCode()), int(CommandErrorCode::Communication));
    // The log still holds the two messages of the first command, so the closed device has let
    // nothing more through.
    QCOMPARE(f.sentToKeyboard().size(), 2);
}

void tst_BulkSession::complexCommandRunsInOrder()
{
    BulkFixture f;
    QSharedPointer<ComplexCommand> complex(new ComplexCommand);
    // Bare pointers on purpose: append() makes the complex command their parent, as checked below,
    // and it deletes them. A shared pointer here would be a second owner.
    auto *first = new MultipleBulkSendEndCommand(f.handler.get(), PS::Patch, 1);
    auto *second = new RejectCommand(f.handler.get(), PS::Patch, 2);
    QList<int> order;
    // finished is overloaded, so the signal with the QVariant has to be picked. The direct
    // connection notes the number at the moment a command ends, not when events are processed
    // later.
    QObject::connect(first, qOverload<QVariant>(&AbstractCommand::finished), first, [&order] { order.append(1); },
                     Qt::DirectConnection);
    QObject::connect(second, qOverload<QVariant>(&AbstractCommand::finished), second, [&order] { order.append(2); },
                     Qt::DirectConnection);
    complex->append(first);
    complex->append(second);
    QCOMPARE(first->parent(), complex.data());
    const QVariant result = f.run(complex);
    QCOMPARE(order, (QList<int>{1, 2}));
    // The result is a list with one entry for each part, also for commands whose own result is
    // empty.
    QCOMPARE(result.toList().size(), 2);
    QVERIFY(f.emulator->waitUntilDelivered());
    const QList<QByteArray> all = f.sentToKeyboard();
    // One EBS from the first command, then the EXI and the RJC of the second. With the reject
    // last, the two commands have not mixed their messages.
    QCOMPARE(all.size(), 3);
    QCOMPARE(quint8(all.at(0).at(sx::ACTION_OFFSET)), quint8(sx::EBS));
    QCOMPARE(quint8(all.at(2).at(sx::ACTION_OFFSET)), quint8(sx::RJC));
}

// Other tests compare received pictures with these resources and add 385 to their totals. This one
// fails first if an image is left out of the resources or has another size.
void tst_BulkSession::displayImagesAreResources()
{
    for (const char *path : {":/lcd/loading.lcd", ":/lcd/saving.lcd", ":/lcd/deleting.lcd"}) {
        const QByteArray image = resource(QString::fromLatin1(path));
        QCOMPARE(image.size(), 385);
        QCOMPARE(image.at(384), '\0');
        // The 384 bytes before the closing zero must not all be zero, so an image that was never
        // drawn is noticed.
        QVERIFY(image.left(384).count('\0') < 384);
    }
}

namespace {

// A key has three parts, divided by bars: the block, the parameter and the index of the value.
// Parameters that belong to the whole set leave the first part empty and start with a bar, as the
// name does.
const QString kRevSendOfPart1 = QStringLiteral("1|PATCH_PART_REV_SEND|0");
// The name of the keyboard's empty stage setting in this test.
const QString kEmptyStageName = QStringLiteral("INIT STAGE");
const QString kEmptyToneName = QStringLiteral("INIT TONE");
// Part 1's tone: user melody 7, whose set the tests store as "User tone".
constexpr unsigned int kToneOfPart1 = 377;
constexpr int kToneArea = 7;
// The tone number of user layer tone 0.
constexpr int kFirstUserLayerTone = 570;

// Writes one character to each of 16 indexes. The spaces are needed because a missing key is
// stored as 0: "Old" becomes three letters and 13 spaces, as a name of the keyboard does. The
// table comes in by value, so the caller's own is left alone.
QHash<QString, unsigned int> withName(QHash<QString, unsigned int> values, const QString &nameKey, const QString &name)
{
    const QString padded = name.leftJustified(16, QLatin1Char(' '));
    for (int i = 0; i < padded.size(); ++i)
        values.insert(nameKey.arg(i), padded.at(i).unicode());
    return values;
}

// A stage setting as the program's codec lays it out: the name, part 1's Rev
// Send and tone, and the tone "Carried" inside it for part 1, marked as
// carried when asked; everything else 0.
QByteArray stageSetting(const QString &name, unsigned int revSend, bool carried = false)
{
    // The tone number points to user tone 7, while the name "Carried" belongs to the tone inside
    // the set. Which of the two a zone gets after a selection can thus be told by name.
    QHash<QString, unsigned int> values{{kRevSendOfPart1, revSend},
                                        {QStringLiteral("1|PATCH_PART_TONE_NUM|0"), kToneOfPart1},
                                        {QStringLiteral("1|PATCH_ETC_ZONE_TONEDATA_SAVED|0"), carried ? 1u : 0u}};
    values = withName(values, QStringLiteral("|PATCH_ETC_NAME|%1"), name);
    values = withName(values, QStringLiteral("1|PATCH_TONE_NAME|%1"), QStringLiteral("Carried"));
    return kov::ted::data::BitPlaceCsvHandler::psTableToBinary(PS::Patch, values);
}

// The way back from withName: one value for each character, with the spaces of the fixed width cut
// off.
QString text(const QVector<quint32> &values)
{
    QString s;
    for (quint32 v : values)
        s.append(QChar(char(v)));
    return s.trimmed();
}

quint32 readParameter(BulkFixture &f, PS::Category category, PS::MemType type, unsigned int number,
                      const QVector<unsigned short> &blocks, unsigned int id)
{
    sx::IPREncoder ipr(category, type);
    ipr.setParameterSetNumber(quint16(number));
    // value() gives 0 for a missing place, so the path {1} is sent as 1, 0, 0, 0 and an empty path
    // as four zeros.
    ipr.setBlockNumbers(blocks.value(0), blocks.value(1), blocks.value(2), blocks.value(3));
    ipr.setParameterID(quint16(id));
    const QVariant read = f.run(QSharedPointer<kov::ted::comm::IprExecuteCommand>::create(f.handler.get(), ipr));
    // A failed read, with no values, turns into 0xFFFFFFFF. That is none of the values the tests
    // expect, whereas 0 could pass for a real one.
    return read.value<kov::ted::comm::IprExecuteCommandResult>().value(0, ~0u);
}

// The outcome of the write is not checked here. The tests read the value back, so a write that
// failed shows there.
void writeParameter(BulkFixture &f, PS::Category category, PS::MemType type, unsigned int number,
                    const QVector<quint16> &blocks, unsigned int id, unsigned int value)
{
    sx::IPSEncoder ips(category, type);
    ips.setParameterSetNumber(quint16(number));
    if (!blocks.isEmpty())
        ips.setBlockNumber(blocks);
    ips.setParameterID(quint16(id));
    ips.setData(value);
    f.run(QSharedPointer<kov::ted::comm::IpsExecuteCommand>::create(f.handler.get(), ips));
}

} // namespace

// The keyboard's one memory behind both channels: a working copy exists from
// the start, a parameter write changes what a bulk read of the set returns, a
// set stored whole answers the parameter reads and is named by its data, a
// set that is the category's empty data empties its area whatever picture
// came with it, any other set is kept, and a working copy stored whole is no
// longer edited. A zone's part sends and its working tone's are one value;
// the zone plays the tone its number names, loaded when the number is
// written and when a stage setting is selected, which comes as its area now
// reads. A user area nothing was stored in holds its category's empty data.
void tst_BulkSession::oneMemoryBehindBothChannels_data()
{
    QTest::addColumn<int>("memType");
    QTest::addColumn<bool>("filled");     // the area held "Old" before
    QTest::addColumn<QString>("sent");    // name of the stage setting sent; null: none
    QTest::addColumn<QString>("picture"); // the display image of the send
    QTest::addColumn<bool>("write");      // part 1's Rev Send := 41 by a parameter message
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("name");    // as the keyboard lists the area
    QTest::addColumn<int>("revSend");     // as a bulk read and a parameter read give it
    QTest::addColumn<bool>("edited");     // the stage setting's edit flag, raised before the send
    QTest::addColumn<int>("toneRevSend"); // written to zone 1's working tone afterwards; -1: none
    QTest::addColumn<int>("toneNumber");  // written to part 1's tone number afterwards; -1: none
    QTest::addColumn<bool>("select");     // the set's stage setting is selected last; the
                                          // checks then read the working copy
    QTest::addColumn<bool>("carried");    // "Old" marks the tone it carries for zone 1
    QTest::addColumn<QString>("zoneTone"); // the name of zone 1's working tone; null: unchecked
    QTest::addColumn<int>("zoneRevSend");  // its Rev Send; -1: unchecked

    const QString loading = QStringLiteral(":/lcd/loading.lcd");
    const QString deleting = QStringLiteral(":/lcd/deleting.lcd");
    const QString unchecked;
    QTest::newRow("working copy from the start, default") << int(PS::Work) << false << QString() << QString()
                                                          << false << true << QString() << 40 << true << -1 << -1
                                                          << false << false << unchecked << 40;
    // The part's send is written as 41 and also read at zone 1's working tone, because the two are
    // one value.
    QTest::newRow("working copy takes a parameter write, its zone's tone too")
        << int(PS::Work) << false << QString() << QString() << true << true << QString() << 41 << true << -1 << -1
        << false << false << unchecked << 41;
    QTest::newRow("set sent to the working copy: no longer edited")
        << int(PS::Work) << false << QStringLiteral("Fresh Stage") << loading << false << true
        << QStringLiteral("Fresh Stage") << 30 << false << -1 << -1 << false << false << unchecked << -1;
    QTest::newRow("set sent to an empty area: named by its data")
        << int(PS::User) << false << QStringLiteral("Fresh Stage") << loading << false << true
        << QStringLiteral("Fresh Stage") << 30 << true << -1 << -1 << false << false << unchecked << -1;
    QTest::newRow("set sent over a named one: named by its data")
        << int(PS::User) << true << QStringLiteral("Fresh Stage") << loading << false << true
        << QStringLiteral("Fresh Stage") << 30 << true << -1 << -1 << false << false << unchecked << -1;
    QTest::newRow("stored set takes a parameter write")
        << int(PS::User) << true << QString() << QString() << true << true << QStringLiteral("Old") << 41 << true
        << -1 << -1 << false << false << unchecked << -1;
    QTest::newRow("set sent behind the DELETING picture is kept")
        << int(PS::User) << true << QString(QLatin1String("")) << deleting << false << true << QString() << 30
        << true << -1 << -1 << false << false << unchecked << -1;
    QTest::newRow("the empty data sent behind the DELETING picture empty the area")
        << int(PS::User) << true << kEmptyStageName << deleting << false << false << QString() << 30 << true << -1
        << -1 << false << false << unchecked << -1;
    QTest::newRow("the empty data empty the area behind any picture")
        << int(PS::User) << true << kEmptyStageName << loading << false << false << QString() << 30 << true << -1
        << -1 << false << false << unchecked << -1;
    QTest::newRow("an area nothing was stored in holds the empty data")
        << int(PS::User) << false << QString() << QString() << false << false << QString() << 30 << true << -1
        << -1 << false << false << unchecked << -1;
    // The part gets 41 first and the tone 42 after it. Both read 42, so the later write wins
    // whichever side it comes from.
    QTest::newRow("zone tone's send reaches its part")
        << int(PS::Work) << false << QString() << QString() << true << true << QString() << 42 << true << 42 << -1
        << false << false << unchecked << 42;
    // The 41 written before does not survive: tone 5 brings its own Rev Send of 40, and the part
    // takes it over.
    QTest::newRow("tone number of a preset: its defaults and name, the part takes its sends")
        << int(PS::Work) << false << QString() << QString() << true << true << QString() << 40 << true << -1 << 5
        << false << false << QStringLiteral("PNO Tone 05") << 40;
    // The user tone is stored with a Rev Send of 33, which replaces the 40 the part starts with.
    QTest::newRow("tone number of a user area: its set")
        << int(PS::Work) << false << QString() << QString() << false << true << QString() << 33 << true << -1
        << int(kToneOfPart1) << false << false << QStringLiteral("User tone") << 33;
    // A switch replaces the working copy: its edit flag falls.
    QTest::newRow("selected stage setting: the tone its zone names, with the part's sends")
        << int(PS::User) << true << QString() << QString() << false << true << QStringLiteral("Old") << 20 << false
        << -1 << -1 << true << false << QStringLiteral("User tone") << 20;
    // The same stage setting as in the row before apart from the mark. With it the zone plays the
    // tone inside the set, and the one its tone number names is left out.
    QTest::newRow("selected stage setting: the tone it carries")
        << int(PS::User) << true << QString() << QString() << false << true << QStringLiteral("Old") << 20 << false
        << -1 << -1 << true << true << QStringLiteral("Carried") << 20;
    // The write goes to the user area and the selection comes after it. The working copy shows 41
    // and not the 20 the set was stored with.
    QTest::newRow("selected stage setting comes with its parameter writes")
        << int(PS::User) << true << QString() << QString() << true << true << QStringLiteral("Old") << 41 << false
        << -1 << -1 << true << false << QStringLiteral("User tone") << 41;
    // The empty data name the same tone as the other stage settings of this test, so zone 1 gets
    // "User tone", but with the 30 of the part instead of the 33 it was stored with.
    QTest::newRow("selected stage setting nothing was stored in: its empty data")
        << int(PS::User) << false << QString() << QString() << false << true << kEmptyStageName << 30 << false
        << -1 << -1 << true << false << QStringLiteral("User tone") << 30;
    // One number further is the next user tone area, which nothing was stored in. The zone gets
    // "INIT TONE" and its send of 25.
    QTest::newRow("tone number of a user area nothing was stored in: its empty data")
        << int(PS::Work) << false << QString() << QString() << false << true << QString() << 25 << true << -1
        << int(kToneOfPart1) + 1 << false << false << kEmptyToneName << 25;
    QTest::newRow("tone number of a user layer tone nothing was stored in: its tone's empty data")
        << int(PS::Work) << false << QString() << QString() << false << true << QString() << 25 << true << -1
        << kFirstUserLayerTone + 3 << false << false << kEmptyToneName << 25;
}

void tst_BulkSession::oneMemoryBehindBothChannels()
{
    QFETCH(int, memType);
    QFETCH(bool, filled);
    QFETCH(QString, sent);
    QFETCH(QString, picture);
    QFETCH(bool, write);
    QFETCH(bool, exists);
    QFETCH(QString, name);
    QFETCH(int, revSend);
    QFETCH(bool, edited);
    QFETCH(int, toneRevSend);
    QFETCH(int, toneNumber);
    QFETCH(bool, select);
    QFETCH(bool, carried);
    QFETCH(QString, zoneTone);
    QFETCH(int, zoneRevSend);

    BulkFixture f;
    const QByteArray emptyTone = kov::ted::data::BitPlaceCsvHandler::psTableToBinary(
        PS::Tone, withName({{QStringLiteral("|TONE_TONE_SYS_FX_SEND_REV_SEND|0"), 25u}},
                           QStringLiteral("|TONE_TONE_NAME|%1"), kEmptyToneName));
    // The callback stands for the content of user areas nothing was stored in. It ignores the
    // area's number, as the empty data are the same for the whole category, and has to be set
    // before anything is read or selected. An empty array means that there are no such data.
    f.emulator->setEmptySets([emptyTone](int category, int type, int) {
        if (type != PS::User)
            return QByteArray();
        return category == PS::Patch ? stageSetting(kEmptyStageName, 30)
                                     : category == PS::Tone ? emptyTone : QByteArray();
    });
    PS::MemType type = PS::MemType(memType);
    // The working copy has the number 0, the user area is 7. Both variables are changed further
    // down once the stage setting is selected, so that the same checks then read the working copy.
    unsigned int number = type == PS::Work ? 0 : 7;
    const QHash<QString, unsigned int> userTone =
        withName({{QStringLiteral("|TONE_TONE_SYS_FX_SEND_REV_SEND|0"), 33u}}, QStringLiteral("|TONE_TONE_NAME|%1"),
                 QStringLiteral("User tone"));
    f.bulk->setStoredSet(PS::Tone, PS::User, kToneArea, kov::ted::data::BitPlaceCsvHandler::psTableToBinary(PS::Tone, userTone),
                         QString());
    if (filled)
        f.bulk->setStoredSet(PS::Patch, type, int(number), stageSetting(QStringLiteral("Old"), 20, carried), QString());
    // The program marks the stage setting edited; it never lowers the flag.
    sx::IPSEncoder raise(PS::System, PS::Work);
    // The flag is raised first in every row. A 0 at the end therefore means that the keyboard
    // lowered it, through a set stored in the working copy or through a selection.
    raise.setParameterID(quint16(PS::Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG));
    raise.setData(1u);
    f.run(QSharedPointer<kov::ted::comm::IpsExecuteCommand>::create(f.handler.get(), raise));
    if (!sent.isNull()) {
        auto send = f.makeSend(PS::Patch, type, number, stageSetting(sent, 30));
        send->setLcdResourcePath(picture);
        const QVariant result = f.run(send, CommandQueue::Heavy);
        QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), 0);
    }
    // The order of the three writes matters for the expected values: part send, tone send, then
    // tone number. A later one replaces the send an earlier one left.
    if (write)
        writeParameter(f, PS::Patch, type, number, {1}, PS::Id::Patch::PATCH_PART_REV_SEND, 41);
    if (toneRevSend >= 0)
        writeParameter(f, PS::Tone, PS::Work, 1, {}, PS::Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND, unsigned(toneRevSend));
    if (toneNumber >= 0)
        writeParameter(f, PS::Patch, type, number, {1}, PS::Id::Patch::PATCH_PART_TONE_NUM, unsigned(toneNumber));
    if (select) {
        // Bank select 112/0 and a program change on the basic channel.
        for (const char *message : {"b00070", "b02000", "c007"})
            QVERIFY(f.handler->send(QByteArray::fromHex(message)));
        // From here on the checks concern the working copy, which the selection has filled from
        // area 7.
        type = PS::Work;
        number = 0;
    }
    sx::IPREncoder flag(PS::System, PS::Work);
    flag.setParameterID(quint16(PS::Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG));
    QCOMPARE(f.run(QSharedPointer<kov::ted::comm::IprExecuteCommand>::create(f.handler.get(), flag))
                 .value<kov::ted::comm::IprExecuteCommandResult>(),
             kov::ted::comm::IprExecuteCommandResult{edited ? 1u : 0u});

    const QVariant result = f.run(f.makeReceive(PS::Patch, type, number), CommandQueue::Heavy);
    const BulkReceiveCommandResult r = result.value<BulkReceiveCommandResult>();
    // An area with the empty data reads as not existing: the receive fails and the keyboard lists
    // nothing, though the area still has content.
    QCOMPARE(r.succeeded, exists);
    QCOMPARE(f.bulk->hasStoredSet(PS::Patch, type, int(number)), exists);
    if (!exists) {
        // The area reads empty but holds the empty data, sent or there from
        // the start, for both channels.
        QCOMPARE(f.bulk->storedSet(PS::Patch, type, int(number)), stageSetting(kEmptyStageName, 30));
        QCOMPARE(readParameter(f, PS::Patch, type, number, {1}, PS::Id::Patch::PATCH_PART_REV_SEND), unsigned(revSend));
        return;
    }
    // The record's name is padded to 16 characters and the table's names are not, so the spaces
    // are cut off before comparing.
    QCOMPARE(r.name.trimmed(), name);
    QCOMPARE(kov::ted::data::BitPlaceCsvHandler::binaryToPsTableHash(PS::Patch, r.data).value(kRevSendOfPart1),
             unsigned(revSend));
    QCOMPARE(readParameter(f, PS::Patch, type, number, {1}, PS::Id::Patch::PATCH_PART_REV_SEND), unsigned(revSend));
    if (!zoneTone.isNull())
        QCOMPARE(text(f.emulator->setName(PS::Tone, PS::Work, 1)), zoneTone);
    if (zoneRevSend >= 0)
        QCOMPARE(readParameter(f, PS::Tone, PS::Work, 1, {}, PS::Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND),
                 unsigned(zoneRevSend));
}

namespace {

// The chorus, reverb and delay sends, as a part's and as a tone's.
constexpr unsigned int kSendIds[][2] = {
    {PS::Id::Patch::PATCH_PART_CHO_SEND, PS::Id::Tone::TONE_TONE_SYS_FX_SEND_CHO_SEND},
    {PS::Id::Patch::PATCH_PART_REV_SEND, PS::Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND},
    {PS::Id::Patch::PATCH_PART_DEL_SEND, PS::Id::Tone::TONE_TONE_SYS_FX_SEND_DEL_SEND},
};

} // namespace

// A set sent whole into a working copy joins the sends as parameter writes
// do: the working stage setting gives each zone's tone its part's sends, a
// zone's working tone gives its part the tone's. Other areas join nothing.
void tst_BulkSession::zoneSendsFollowWholeSets_data()
{
    // One list serves part and tone, because the two have to agree in every row. Only the two
    // working sets that belong to zone 1 change it from 41, 42, 43 to 31, 32, 33.
    QTest::addColumn<int>("category"); // of the set sent; its sends are 31, 32 and 33
    QTest::addColumn<int>("memType");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("sends"); // zone 1's part and working tone afterwards, from 41, 42, 43

    const QList<int> sent{31, 32, 33};
    const QList<int> kept{41, 42, 43};
    QTest::newRow("stage setting sent to the working copy: the zones' tones take their parts' sends")
        << int(PS::Patch) << int(PS::Work) << 0 << sent;
    QTest::newRow("tone sent to a zone's working tone: its part takes the tone's sends")
        << int(PS::Tone) << int(PS::Work) << 1 << sent;
    QTest::newRow("stage setting sent to a user area: the zones keep theirs")
        << int(PS::Patch) << int(PS::User) << 7 << kept;
    // The working tone of number 2 belongs to another zone, so this row shows that the join goes
    // by the number and does not reach all zones.
    QTest::newRow("tone sent to another zone's working tone: this zone keeps its sends")
        << int(PS::Tone) << int(PS::Work) << 2 << kept;
    QTest::newRow("tone sent to a user area: the zone keeps its sends") << int(PS::Tone) << int(PS::User) << 7 << kept;
}

void tst_BulkSession::zoneSendsFollowWholeSets()
{
    QFETCH(int, category);
    QFETCH(int, memType);
    QFETCH(int, number);
    QFETCH(QList<int>, sends);

    BulkFixture f;
    // none
    for (int i = 0; i < 3; ++i)
        writeParameter(f, PS::Patch, PS::Work, 0, {1}, kSendIds[i][0], unsigned(41 + i));
    // Builds the table for whichever kind of set is sent: the stage setting has its sends under
    // block 1, the tone has no block and starts its keys with the bar.
    QHash<QString, unsigned int> values;
    for (int i = 0; i < 3; ++i) {
        const QString key = category == PS::Patch
            ? QStringLiteral("1|%1|0").arg(PS::PsUtility::idToString(PS::Patch, kSendIds[i][0]))
            : QStringLiteral("|%1|0").arg(PS::PsUtility::idToString(PS::Tone, kSendIds[i][1]));
        values.insert(key, unsigned(31 + i));
    }
    values = category == PS::Patch ? withName(values, QStringLiteral("|PATCH_ETC_NAME|%1"), QStringLiteral("Sent"))
                                   : withName(values, QStringLiteral("|TONE_TONE_NAME|%1"), QStringLiteral("Sent"));
    const QByteArray image = kov::ted::data::BitPlaceCsvHandler::psTableToBinary(PS::Category(category), values);
    const QVariant result =
        f.run(f.makeSend(PS::Category(category), PS::MemType(memType), unsigned(number), image), CommandQueue::Heavy);
    QCOMPARE(int(result.value<BulkSendCommandResult>().errorCode), 0);

    // Both sides are read back as parameters, not from the sets, so a join that reached only one
    // of the two is noticed.
    QList<int> part;
    QList<int> tone;
    for (int i = 0; i < 3; ++i) {
        part.append(int(readParameter(f, PS::Patch, PS::Work, 0, {1}, kSendIds[i][0])));
        tone.append(int(readParameter(f, PS::Tone, PS::Work, 1, {}, kSendIds[i][1])));
    }
    QCOMPARE(part, sends);
    QCOMPARE(tone, sends);
}

namespace {

// One parameter write of a working set (number 0): its category, block
// path, id and value.
struct WorkWrite {
    // Serves in both directions: as a write to make, and as the value a read at the same place has
    // to give.
    PS::Category category;
    QVector<quint16> blocks;
    unsigned int id;
    unsigned int value;
};

} // namespace

// Stands outside the namespaces because the macro specialises a template of Qt's global namespace.
// The list type is what the two columns carry.
Q_DECLARE_METATYPE(QList<WorkWrite>)

// The keyboard derives more from one parameter write than the value the
// program sends: a chorus or reverb type loads its preset into its
// sub-parameters, a zone's part bend range sets both bend limits of the
// zone, a zone's bend limits set the part's bend range to the larger, and a
// wave chosen for a layer tone's oscillator with Init By Wave on gives the
// oscillator its split's initial settings. The checks then read back what
// the keyboard holds.
void tst_BulkSession::keyboardDerivesFromOneWrite_data()
{
    using namespace PS::Id::Patch;
    using namespace PS::Id::LayerTone;
    QTest::addColumn<QList<WorkWrite>>("writes");
    QTest::addColumn<QList<WorkWrite>>("holds");
    const PS::Category stage = PS::Patch;
    // Feedback and return are first set to 20 and 10, values the preset does not have. Reading 112
    // and 64 afterwards proves that the type written last has replaced them.
    QTest::newRow("chorus type loads its preset over the dials")
        << QList<WorkWrite>{{stage, {}, PATCH_SYS_CHO_FEEDBACK, 20}, {stage, {}, PATCH_CHORUS_RETURN, 10},
                            {stage, {}, PATCH_SYS_CHO_TYPE, 3}}
        << QList<WorkWrite>{{stage, {}, PATCH_SYS_CHO_RATE, 1},   {stage, {}, PATCH_SYS_CHO_FEEDBACK, 112},
                            {stage, {}, PATCH_SYS_CHO_TONE, 127}, {stage, {}, PATCH_SYS_CHO_DELAY, 0},
                            {stage, {}, PATCH_CHORUS_RETURN, 64}};
    QTest::newRow("reverb type loads its preset")
        << QList<WorkWrite>{{stage, {}, PATCH_SYS_REV_TYPE, 0}}
        << QList<WorkWrite>{{stage, {}, PATCH_SYS_REV_FEEDBACK, 44}, {stage, {}, PATCH_SYS_REV_ER_LEVEL, 79},
                            {stage, {}, PATCH_SYS_REV_DAMP, 111},    {stage, {}, PATCH_SYS_REV_TONE, 110}};
    // The upper limit is 7 before the range is written. Both limits then read 12, so the range
    // overrides a limit set earlier.
    QTest::newRow("part bend range sets its zone's limits")
        << QList<WorkWrite>{{stage, {2}, PATCH_ETC_ZONE_BENDRANGE_HI, 7}, {stage, {2}, PATCH_PART_BEND_RANGE, 12}}
        << QList<WorkWrite>{{stage, {2}, PATCH_ETC_ZONE_BENDRANGE_HI, 12}, {stage, {2}, PATCH_ETC_ZONE_BENDRANGE_LOW, 12}};
    // The larger of 5 and 12 becomes the range. The upper limit must stay at 5: the derived range
    // is not applied to the limits again, or they would both turn into 12.
    QTest::newRow("zone limits set the part's bend range to the larger")
        << QList<WorkWrite>{{stage, {1}, PATCH_ETC_ZONE_BENDRANGE_HI, 5}, {stage, {1}, PATCH_ETC_ZONE_BENDRANGE_LOW, 12}}
        << QList<WorkWrite>{{stage, {1}, PATCH_PART_BEND_RANGE, 12}, {stage, {1}, PATCH_ETC_ZONE_BENDRANGE_HI, 5}};
    // After the 9 the range stands at 9. With the lower limit at 0 and the upper at 4 it has to
    // come down to 4, so it follows the present limits and not the highest seen so far.
    QTest::newRow("a lowered limit lowers the part's bend range")
        << QList<WorkWrite>{{stage, {0}, PATCH_ETC_ZONE_BENDRANGE_HI, 9}, {stage, {0}, PATCH_ETC_ZONE_BENDRANGE_LOW, 0},
                            {stage, {0}, PATCH_ETC_ZONE_BENDRANGE_HI, 4}}
        << QList<WorkWrite>{{stage, {0}, PATCH_PART_BEND_RANGE, 4}};
    // Undo and redo of a limit send the part's range the limits gave after
    // them: the two unequal limits stay.
    QTest::newRow("the range the limits give, sent again, keeps them")
        << QList<WorkWrite>{{stage, {3}, PATCH_ETC_ZONE_BENDRANGE_LOW, 3}, {stage, {3}, PATCH_PART_BEND_RANGE, 3}}
        << QList<WorkWrite>{{stage, {3}, PATCH_ETC_ZONE_BENDRANGE_LOW, 3}, {stage, {3}, PATCH_ETC_ZONE_BENDRANGE_HI, 2},
                            {stage, {3}, PATCH_PART_BEND_RANGE, 3}};
    // A wave plays the split the model's wave list names for it: wave 0,
    // GrPiano1-L, plays split 6, whose row has pitch rates 512, amp rates
    // 100, 96, 74, 84, 116, 422, 400 and levels 16256 first.
    const PS::Category layer = PS::LayerTone;
    // Wave 5 comes first so that wave 0 is a real change. The last entry reads oscillator 0, which
    // was given no wave and has to keep its 0. The level of 16256 reads back as 127, which is
    // 16256 / 128.
    QTest::newRow("a wave chosen with Init By Wave on plays its split and takes its settings")
        << QList<WorkWrite>{{layer, {1}, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, 5},
                            {layer, {1}, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, 0}}
        << QList<WorkWrite>{{layer, {1}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 6},
                            {layer, {1, 0}, LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME, 14},
                            {layer, {1, 2}, LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_ENVELOPE_TIME, 14},
                            {layer, {1, 1}, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, 108},
                            {layer, {1, 5}, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, 27},
                            {layer, {1, 0}, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_LEVEL, 127},
                            {layer, {0, 1}, LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME, 0}};
    // Every wave sent is a choice, the one the oscillator holds included:
    // a split number it is to keep goes after its wave.
    QTest::newRow("the wave it holds, sent again, plays its split again")
        << QList<WorkWrite>{{layer, {2}, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, 8},
                            {layer, {2}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 1},
                            {layer, {2}, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, 8}}
        << QList<WorkWrite>{{layer, {2}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 591}};
    // The oscillator is moved to split 1 without a change of its wave. Sending wave 0, the one it
    // already had, still has to bring split 6 back.
    QTest::newRow("the wave it started on, sent, plays that wave's split")
        << QList<WorkWrite>{{layer, {4}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 1},
                            {layer, {4}, LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER, 0}}
        << QList<WorkWrite>{{layer, {4}, LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER, 6}};
}

void tst_BulkSession::keyboardDerivesFromOneWrite()
{
    QFETCH(QList<WorkWrite>, writes);
    QFETCH(QList<WorkWrite>, holds);
    BulkFixture f;
    // The writes go out in the order of the row, since the later ones act on what the earlier ones
    // left. The reads start after the last of them.
    for (const WorkWrite &w : writes)
        writeParameter(f, w.category, PS::Work, 0, w.blocks, w.id, w.value);
    for (const WorkWrite &h : holds)
        QCOMPARE(readParameter(f, h.category, PS::Work, 0, h.blocks, h.id), quint32(h.value));
}

// Provides a main() with a core application and no GUI. The class is declared in this source file,
// so the generated moc code has to be included behind it.
QTEST_GUILESS_MAIN(tst_BulkSession)
#include "tst_bulksession.moc"
