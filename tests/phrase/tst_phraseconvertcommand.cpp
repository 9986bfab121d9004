// The phrase convert command: a Standard MIDI File in, a phrase user-data
// file beside the existing ones out, its outcome as a result record; queued
// through the data manager's communicator without a keyboard.
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/comm/PhraseConvertCommand.h"
#include "dm/source/phrase/PhraseConverter.h"
#include "tests/support/LoopbackCommunicator.h"
#include "tests/phrase/PhraseFixtures.h"
#include "tests/support/Waits.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <sys/resource.h>
#include <zlib.h>

#include <atomic>
#include <csignal>
#include <thread>

using namespace kov::test;
using namespace kov::dman::comm;
using kov::dman::etc::PhraseConverterParameter;
using kov::dman::file::AbstractFile;
using kov::dman::file::JdPhraseDataFile;

namespace {


// The 1700 notes are each one tick long and follow each other without a gap, with keys running
// from 36 to 83 and starting over at every 48th note. The "phrase too long" row of results_data()
// feeds this song to the command and expects code 10.
QByteArray tooManyRecords()
{
    Track t;
    for (int i = 0; i < 1700; ++i)
        t.note(quint64(i), quint64(i) + 1, 36 + i % 48);
    t.end(1700);
    return smf({t}, 96);
}

// QVariant::value() hands back a default-constructed record when the variant holds some other
// type, so a wrong or unset result does not stop here. results() therefore has a second witness in
// the command's own errorCode().
PhraseConvertCommandResult resultOf(const AbstractCommand &command)
{
    return command.result().value<PhraseConvertCommandResult>();
}

// Runs one command on the calling thread, as the communication thread would.
PhraseConvertCommandResult convert(const QString &source, const QString &destination,
                                   const PhraseConverterParameter &parameter = PhraseConverterParameter())
{
    // The command lives on the stack and execute() has returned before its result is read, so no
    // event loop or second thread is needed. Paths and parameter have to be set before execute().
    PhraseConvertCommand command;
    command.setSourcePath(source);
    command.setDestinationPath(destination);
    command.setParameter(parameter);
    command.execute();
    return resultOf(command);
}

// Gives bare file names, not paths, in QDir::Name order. That order puts "song(2).ZPH" before
// "song.ZPH" because '(' has a lower code than '.', which numberedNamesOnClashes() relies on.
QStringList phraseFiles(const QString &folder)
{
    return QDir(folder).entryList({"*.ZPH"}, QDir::Files, QDir::Name);
}

} // namespace

// Stands for a list that queued conversions.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QVariant> started;
    QList<PhraseConvertCommandResult> finished;
    QList<QPair<int, int>> progress;

public Q_SLOTS:
    // The SLOT() strings in ConnectInfo refer to these slots by name and parameter types. Renaming
    // one still compiles and shows up only when the connection is made at run time.
    void onStarted(QVariant info) { started.append(info); }
    void onFinished(QVariant result) { finished.append(result.value<PhraseConvertCommandResult>()); }
    void onProgress(int a, int b) { progress.append({a, b}); }
};

// QtTest calls init() before each test function and also before each row of a data table, so every
// row starts with an empty folder. The communicator, by contrast, is made once and shared by all
// the functions.
class TestPhraseConvertCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void results_data();
    void results();
    void savedFileHoldsTheEnginesPhrase();
    void numberedNamesOnClashes();
    void failedSaveRemovesTheReservedFile();
    void canceledBeforeItRuns();
    void conversionsFromTwoThreadsSerialize();
    void queuedThroughTheCommunicator();
    void misspeltConnectionQueuesNothing_data();
    void misspeltConnectionQueuesNothing();

private:
    // Assigning a new folder in init() destroys the previous QTemporaryDir, which removes that
    // folder with everything the last test left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by this class through a plain pointer: made in initTestCase(), deleted in
    // cleanupTestCase().
    KeyboardCommunicator *m_communicator = nullptr;
};

void TestPhraseConvertCommand::initTestCase()
{
    Phraseconv_settracestream(nullptr);
    // The current keyboard is a static member, so this one assignment holds for the whole process.
    // It is set before the communicator is made.
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
    m_communicator = kov::test::newLoopbackCommunicator();
    QVERIFY(m_communicator);
}

void TestPhraseConvertCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPhraseConvertCommand::cleanupTestCase()
{
    // Deleting a null pointer does nothing, so this also holds when no communicator was made.
    delete m_communicator;
    m_communicator = nullptr;
}

void TestPhraseConvertCommand::results_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("destinationFolder");
    // These are the command's codes, which differ from the return values of the engine's front: a
    // missing source is 6 here and 1 in the converter's own test, a file of the wrong format is 3
    // here and 4 there.
    QTest::addColumn<int>("code");
    // The file the outcome is about: the source when reading or converting fails, the destination
    // when it cannot be written, and empty on success.
    QTest::addColumn<QString>("fileName");

    QTest::newRow("success") << quarterNoteSong() << 0 << "" << 0 << "";
    QTest::newRow("missing source") << QByteArray() << 0 << "" << 6 << "song.mid";
    // The length is given because the text contains NUL bytes. Without it the array would end
    // after "RIFF"; with it all 4 + 4 + 8 = 16 bytes reach the file.
    QTest::newRow("not a Standard MIDI File") << QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) << 0 << "" << 3 << "song.mid";
    QTest::newRow("nothing on the channel") << quarterNoteSong() << 5 << "" << 9 << "song.mid";
    QTest::newRow("phrase too long") << tooManyRecords() << 0 << "" << 10 << "song.mid";
    QTest::newRow("destination folder missing") << quarterNoteSong() << 0 << "no/such" << 7 << "song.ZPH";
}

void TestPhraseConvertCommand::results()
{
    QFETCH(QByteArray, input);
    QFETCH(int, channel);
    QFETCH(QString, destinationFolder);
    QFETCH(int, code);
    QFETCH(QString, fileName);

    const QString source = m_dir->filePath("song.mid");
    // An empty input stands for a source that does not exist: no file is written, so the command
    // gets a path to nothing.
    if (!input.isEmpty())
        QVERIFY(writeFile(source, input));
    const QString folder = destinationFolder.isEmpty() ? m_dir->path() : m_dir->filePath(destinationFolder);
    PhraseConverterParameter parameter;
    parameter.channel = channel;

    PhraseConvertCommand command;
    command.setSourcePath(source);
    command.setDestinationPath(QDir(folder).filePath("song.ZPH"));
    command.setParameter(parameter);
    // The spies have to be connected before execute(), since the signals are emitted while it runs
    // and nothing is replayed afterwards.
    QSignalSpy progress(&command, &AbstractCommand::progress);
    QSignalSpy started(&command, &AbstractCommand::started);
    command.execute();

    const PhraseConvertCommandResult result = resultOf(command);
    QCOMPARE(int(result.errorCode), code);
    QCOMPARE(int(command.errorCode()), code);
    QCOMPARE(result.fileName, fileName);
    // The start is announced exactly once in every row, also when the source is missing or the
    // destination cannot be made.
    QCOMPARE(started.size(), 1);
    // This looks in the temporary folder itself even when the destination lies in "no/such", so a
    // phrase file dropped there as a fallback would be noticed. A failed conversion must leave no
    // phrase file behind.
    QCOMPARE(phraseFiles(m_dir->path()), code == 0 ? QStringList{"song.ZPH"} : QStringList{});
    // Only a success is held to end on 100 of 100; for the failing rows the last progress value is
    // left open.
    if (code == 0)
        QCOMPARE(progress.last(), (QList<QVariant>{100, 100}));
}

void TestPhraseConvertCommand::savedFileHoldsTheEnginesPhrase()
{
    Track t;
    // The song mixes event kinds: a name, a time signature, a controller change at tick 240 inside
    // the note held from 0 to 480, a second note up to 900 and the track's end at 960.
    t.name(0, "Saved Song").timeSignature(0, 3, 2).noteOn(0, 60).cc(240, 7, 99).noteOff(480, 60).note(480, 900, 64).end(960);
    const QByteArray song = smf({t});
    QVERIFY(writeFile(m_dir->filePath("saved.mid"), song));
    QCOMPARE(int(convert(m_dir->filePath("saved.mid"), m_dir->filePath("saved.ZPH")).errorCode), 0);

    const QByteArray image = readFile(m_dir->filePath("saved.ZPH"));
    // The engine run directly on the same bytes gives the reference, so the comparisons below show
    // that the command puts a header in front and leaves the phrase itself unchanged.
    const EngineRun direct = runEngine(song);
    QCOMPARE(direct.result, 0);
    // The file is the header followed by the phrase and nothing else. With the sizes named in
    // failedSaveRemovesTheReservedFile(), 77 bytes of file less 49 of phrase leave 28 for the
    // header.
    QCOMPARE(image.size(), JdPhraseDataFile::kHeaderSize + direct.output.size());
    const QByteArray body = image.mid(JdPhraseDataFile::kHeaderSize);
    QCOMPARE(body, direct.output);
    // The CRC of the header, against zlib's own.
    const quint32 crc = quint32(::crc32(0L, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size())));
    // The stored checksum covers the body alone, not the header that contains it.
    QCOMPARE(kov::dman::file::JdFile::extractCrc32(image), crc);
    // Reading the file back through its own class checks that what the command writes is also
    // accepted on loading, and that the header is split off at the same place.
    JdPhraseDataFile file;
    QCOMPARE(file.loadFromFile(m_dir->filePath("saved.ZPH")), AbstractFile::Error::None);
    QCOMPARE(file.body(), direct.output);
}

void TestPhraseConvertCommand::numberedNamesOnClashes()
{
    QVERIFY(writeFile(m_dir->filePath("song.mid"), quarterNoteSong()));
    // The existing file holds plain text instead of a phrase, so any overwriting would show in the
    // comparison with "keep" below.
    QVERIFY(writeFile(m_dir->filePath("song.ZPH"), "keep"));
    // Both rounds ask for song.ZPH. The first finds it taken and gets song(2).ZPH, the second
    // finds both taken and gets song(3).ZPH; numbering starts at 2.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(int(convert(m_dir->filePath("song.mid"), m_dir->filePath("song.ZPH")).errorCode), 0);
    QCOMPARE(phraseFiles(m_dir->path()), (QStringList{"song(2).ZPH", "song(3).ZPH", "song.ZPH"}));
    QCOMPARE(readFile(m_dir->filePath("song.ZPH")), QByteArray("keep"));
    // The same song gives the same bytes whatever number the file name received.
    QCOMPARE(readFile(m_dir->filePath("song(2).ZPH")), readFile(m_dir->filePath("song(3).ZPH")));
}

void TestPhraseConvertCommand::failedSaveRemovesTheReservedFile()
{
    QVERIFY(writeFile(m_dir->filePath("song.mid"), quarterNoteSong()));
    // The phrase (49 bytes) fits under the limit, the phrase file (77 bytes)
    // does not.
    struct rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the command can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from a copy keeps the hard limit as it was. Only the soft limit is lowered, and a
    // process may raise that again up to the hard limit without special rights.
    struct rlimit limit = saved;
    // 60 lies between the 49 bytes of the phrase and the 77 of the phrase file, so the conversion
    // gets through and only the save fails.
    limit.rlim_cur = 60;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const PhraseConvertCommandResult result = convert(m_dir->filePath("song.mid"), m_dir->filePath("song.ZPH"));
    // Limit and signal handler belong to the whole process, so both are put back before anything
    // is checked. A failing QCOMPARE returns at once and would leave them in force for the later
    // tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(int(result.errorCode), int(CommandErrorCode::FileWrite));
    QCOMPARE(result.fileName, QStringLiteral("song.ZPH"));
    // Neither an empty nor a half-written song.ZPH may stay behind under the name that was asked
    // for.
    QCOMPARE(phraseFiles(m_dir->path()), QStringList());
}

void TestPhraseConvertCommand::canceledBeforeItRuns()
{
    QVERIFY(writeFile(m_dir->filePath("song.mid"), quarterNoteSong()));
    PhraseConvertCommand command;
    command.setSourcePath(m_dir->filePath("song.mid"));
    command.setDestinationPath(m_dir->filePath("song.ZPH"));
    QSignalSpy finished(&command, qOverload<QVariant>(&AbstractCommand::finished));
    // Canceling comes before execute(), yet finished is still emitted, and exactly once. A caller
    // that counts finished commands depends on that.
    command.cancel();
    command.execute();
    QCOMPARE(finished.size(), 1);
    const auto result = finished.first().first().value<PhraseConvertCommandResult>();
    // No file was made: the result says so instead of reading as a success.
    QCOMPARE(int(result.errorCode), int(CommandErrorCode::Canceled));
    // A canceled conversion has no output to name, so the result carries the source's file name.
    QCOMPARE(result.fileName, QStringLiteral("song.mid"));
    QCOMPARE(int(command.errorCode()), int(CommandErrorCode::Canceled));
    QCOMPARE(phraseFiles(m_dir->path()), QStringList());
}

void TestPhraseConvertCommand::conversionsFromTwoThreadsSerialize()
{
    Track a;
    Track b;
    // File a holds only notes, one every 8 ticks lasting 4, and file b only changes of controller
    // 1. Their phrases differ, so output that ends up in the wrong file is caught. The last note
    // ends at 1199 * 8 + 4 = 9596, before the end at 9600.
    for (int i = 0; i < 1200; ++i) {
        a.note(quint64(i) * 8, quint64(i) * 8 + 4, 40 + i % 30);
        b.cc(quint64(i) * 8, 1, i % 128);
    }
    a.end(9600);
    b.end(9600);
    QVERIFY(writeFile(m_dir->filePath("a.mid"), smf({a})));
    QVERIFY(writeFile(m_dir->filePath("b.mid"), smf({b})));
    // The references are made one after the other on this thread before the workers start, so no
    // other conversion runs beside them.
    const QByteArray expectedA = runEngine(smf({a})).output;
    const QByteArray expectedB = runEngine(smf({b})).output;

    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> failures{0};
    // The worker only counts what goes wrong; the QCOMPARE checks follow on the test's own thread
    // once both workers have ended.
    auto work = [&](const QString &name) {
        for (int round = 0; round < 4; ++round) {
            PhraseConvertCommand command;
            command.setSourcePath(m_dir->filePath(name + ".mid"));
            command.setDestinationPath(m_dir->filePath(name + ".ZPH"));
            // With a direct connection the lambda runs inside the progress call, while that
            // conversion is still going on. The worker threads run no event loop that could
            // deliver a queued call.
            QObject::connect(&command, &AbstractCommand::progress, &command,
                             [&](int current, int) {
                                 // fetch_add() returns the value before the addition. A start that
                                 // finds 0 is alone; one that finds 1 has begun before the other
                                 // conversion reported 100, and counts as an overlap.
                                 if (current == 0 && running.fetch_add(1) != 0)
                                     overlaps.fetch_add(1);
                                 if (current == 100)
                                     running.fetch_sub(1);
                             },
                             Qt::DirectConnection);
            command.execute();
            if (resultOf(command).errorCode != CommandErrorCode::NoError)
                failures.fetch_add(1);
        }
    };
    std::thread first(work, QStringLiteral("a"));
    std::thread second(work, QStringLiteral("b"));
    // Both threads use this function's locals by reference, so they must be joined before the
    // counters are read and before the function returns.
    first.join();
    second.join();
    QCOMPARE(overlaps.load(), 0);
    QCOMPARE(failures.load(), 0);
    const QStringList files = phraseFiles(m_dir->path());
    // Two threads times four rounds give eight files. The four conversions of each thread ask for
    // the same name, so this also checks that no numbered name is given out twice.
    QCOMPARE(files.size(), 8);
    for (const QString &f : files) {
        JdPhraseDataFile file;
        QCOMPARE(file.loadFromFile(m_dir->filePath(f)), AbstractFile::Error::None);
        QCOMPARE(file.body(), f.startsWith('a') ? expectedA : expectedB);
    }
}

void TestPhraseConvertCommand::queuedThroughTheCommunicator()
{
    QVERIFY(writeFile(m_dir->filePath("first.mid"), quarterNoteSong()));
    QVERIFY(writeFile(m_dir->filePath("second.mid"), quarterNoteSong()));
    Receiver receiver;
    KeyboardCommunicator::ConnectInfo info;
    info.receiver = &receiver;
    info.startedSlot = SLOT(onStarted(QVariant));
    info.finishedSlot = SLOT(onFinished(QVariant));
    info.progressSlot = SLOT(onProgress(int,int));
    QSignalSpy heavy(m_communicator, &BaseKeyboardCommunicator::newHeavyCommandRegistered);

    PhraseConverterParameter parameter;
    QVERIFY(m_communicator->registerPhraseConvertCommand(m_dir->filePath("first.mid"), m_dir->filePath("first.ZPH"),
                                                         parameter, info));
    // A change after queuing does not reach the queued conversion.
    parameter.channel = 9;
    // The second conversion asks for the first one's destination but fails, because the song has
    // nothing on channel 9. The first still succeeds, which shows that it kept the channel it was
    // queued with.
    QVERIFY(m_communicator->registerPhraseConvertCommand(m_dir->filePath("second.mid"),
                                                         m_dir->filePath("first.ZPH"), parameter, info));
    // This is checked before the event loop has run, so the signal has to be emitted within the
    // register call itself.
    QCOMPARE(heavy.size(), 2);
    // The macro keeps processing events while it waits, which lets signals coming from the
    // communication thread reach the receiver on this thread.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.finished.size(), 2, kEventWaitMs);

    // The start report carries the full source path, and the order is the order of queuing.
    QCOMPARE(receiver.started, (QList<QVariant>{m_dir->filePath("first.mid"), m_dir->filePath("second.mid")}));
    QCOMPARE(int(receiver.finished.at(0).errorCode), 0);
    QCOMPARE(int(receiver.finished.at(1).errorCode), int(CommandErrorCode::PhraseConvert));
    QCOMPARE(receiver.finished.at(1).fileName, QStringLiteral("second.mid"));
    QVERIFY(receiver.progress.contains(qMakePair(100, 100)));
    // The failed second conversion leaves no first(2).ZPH behind.
    QCOMPARE(phraseFiles(m_dir->path()), QStringList{"first.ZPH"});
}

void TestPhraseConvertCommand::misspeltConnectionQueuesNothing_data()
{
    QTest::addColumn<QByteArray>("started");
    QTest::addColumn<QByteArray>("finished");
    QTest::addColumn<QByteArray>("progress");
    QTest::newRow("started slot") << QByteArray(SLOT(onBegun(QVariant))) << QByteArray(SLOT(onFinished(QVariant)))
                                  << QByteArray(SLOT(onProgress(int,int)));
    // The slot name is right here and only the parameter type is wrong. The whole signature has to
    // match, so this is refused like a misspelt name.
    QTest::newRow("finished slot") << QByteArray(SLOT(onStarted(QVariant))) << QByteArray(SLOT(onFinished(QString)))
                                   << QByteArray(SLOT(onProgress(int,int)));
    QTest::newRow("progress slot") << QByteArray(SLOT(onStarted(QVariant))) << QByteArray(SLOT(onFinished(QVariant)))
                                   << QByteArray(SLOT(onProgres(int,int)));
}

void TestPhraseConvertCommand::misspeltConnectionQueuesNothing()
{
    // A conversion whose caller would never hear of its start, end or
    // progress is refused, not run unseen.
    QFETCH(QByteArray, started);
    QFETCH(QByteArray, finished);
    QFETCH(QByteArray, progress);
    QVERIFY(writeFile(m_dir->filePath("song.mid"), quarterNoteSong()));
    Receiver receiver;
    KeyboardCommunicator::ConnectInfo info;
    info.receiver = &receiver;
    // These pointers lead into the local byte arrays, which live until the end of the function and
    // so outlast the register call.
    info.startedSlot = started.constData();
    info.finishedSlot = finished.constData();
    info.progressSlot = progress.constData();
    QSignalSpy heavy(m_communicator, &BaseKeyboardCommunicator::newHeavyCommandRegistered);
    // Has to come before the call that warns. It also makes the test fail if the warning never
    // appears, so it checks that the connection was really tried.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect: No such slot")));
    QVERIFY(!m_communicator->registerPhraseConvertCommand(m_dir->filePath("song.mid"), m_dir->filePath("song.ZPH"),
                                                          PhraseConverterParameter(), info));
    QCOMPARE(heavy.size(), 0);
    // An empty queue shows that the refused conversion was not left waiting to run later without a
    // listener.
    QVERIFY(m_communicator->communicationThread()->queue().isEmpty());
    QVERIFY(phraseFiles(m_dir->path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPhraseConvertCommand)
#include "tst_phraseconvertcommand.moc"
