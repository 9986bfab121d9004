// The SD-card file jobs against a temporary folder that stands in for the
// card: plain copies, WAV imports, recorded-audio exports and deletions, run
// on the test thread, and the communicator's operations that queue them.

#include "AudioTestSupport.h"

#include "dm/source/audio/CardAudioDeletionCommand.h"
#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/RecordedAudioExportCommand.h"
#include "dm/source/audio/WaveFileCopyToSdCommand.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/util/DiskInformation.h"
#include "tests/support/LoopbackCommunicator.h"
#include "tests/support/Waits.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <thread>

using namespace kov::dman::comm;
using kov::dman::etc::DiskInformation;
using kov::dman::file::AbstractFile;
using kov::dman::file::CardAudioControlFile;
using kov::dman::file::CardAudioInfo;
using kov::dman::file::WaveFileHeader;
using namespace audiotest;

namespace {

// QVariant hands back a default-constructed value when it holds another type, so the tests compare
// the error code explicitly instead of relying on a result being present.
FileCopyCommandResult resultOf(const AbstractCommand &command)
{
    return command.result().value<FileCopyCommandResult>();
}

// 8-bit mono samples of a sine, offset binary.
QByteArray sine8(int frames, int rate, double frequency)
{
    QByteArray data;
    // The amplitude of 100 around the midpoint 128 keeps the samples between 28 and 228, so
    // nothing wraps in the cast to a byte.
    for (int i = 0; i < frames; ++i)
        data.append(char(128 + int(100 * std::sin(2 * M_PI * frequency * i / rate))));
    return data;
}

// The right channel is the left one negated, so a mix-up of channels shows, and the largest
// positive value in the file reflects the extremes of either half-wave. The amplitude has to stay
// within 16 bits; the tests use at most 20000.
QByteArray sine16Stereo(int frames, int rate, double frequency, int amplitude)
{
    QVector<int> values;
    for (int i = 0; i < frames; ++i) {
        const int v = int(amplitude * std::sin(2 * M_PI * frequency * i / rate));
        values << v << -v;
    }
    return samples16(values);
}

// Two tones and a little noise, in whole numbers so that every machine makes
// the same bytes: triangle waves of unrelated periods, a different pair per
// channel, and a linear congruential draw. Samples are little-endian,
// 8-bit ones offset binary.
QByteArray tones(int frames, int channels, int bits)
{
    // The largest positive sample of the width: 127 for 8 bits, 32767 for 16 and 8388607 for 24.
    // The parts below are fractions of it, and their sum stays below about 0.8 of it, so no sample
    // wraps.
    const qint64 full = (qint64(1) << (bits - 1)) - 1;
    // The phase is folded at half the period, so the value climbs from -amplitude and falls back.
    // With period 146, phase 0 gives -146/146 and phase 73 gives +146/146 of the amplitude. An odd
    // period overshoots a little: with 11, phase 5 folds to 6 and gives 13/11.
    const auto triangle = [](qint64 i, qint64 period, qint64 amplitude) {
        const qint64 phase = i % period;
        const qint64 rise = phase < period / 2 ? phase : period - phase;
        return (4 * rise - period) * amplitude / period;
    };
    // The generator restarts from this value on each call, so equal arguments give equal bytes.
    // The digests in importedAudioStaysTheSame_data depend on it, as they do on every other
    // constant here.
    quint32 noise = 12345;
    QByteArray data;
    data.reserve(frames * channels * (bits / 8));
    for (qint64 i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // One draw per sample and channel, modulo 2^32 through the defined wrap of unsigned
            // arithmetic. Drawing per frame, or swapping the two loops, would change every sample
            // that follows.
            noise = noise * 1103515245u + 12345u;
            // The noise comes from the upper bits of the draw, as the low bits of such a generator
            // repeat quickly. The remainder 0 to 2000 scales to 0 to full/20, and taking off
            // full/40 centres it on zero.
            qint64 v = triangle(i, 109 + 37 * c, full / 2) + triangle(i, 11 + 4 * c, full / 5)
                + qint64((noise >> 16) % 2001) * full / 40000 - full / 40;
            if (bits == 8)
                v += 128;
            // The cast to unsigned keeps the two's complement pattern, so a negative sample gives
            // the right bytes too. The lowest byte goes first, and a 24-bit sample takes three.
            for (int b = 0; b < bits / 8; ++b)
                data.append(char((quint64(v) >> (8 * b)) & 0xFF));
        }
    }
    return data;
}

// Hidden and system entries and folders count too, so that a leftover cannot escape the
// comparisons with an exact list. Sorting by name makes those comparisons independent of the file
// system's order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Receives what the communicator's jobs report, on the GUI thread.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // The slots run while the test spins its event loop, so the lists grow only during such a wait
    // and need no lock.
    QStringList titles;
    QList<FileCopyCommandResult> results;
    QList<QPair<int, int>> progress;

public Q_SLOTS:
    // The communicator finds these slots by the text of their signatures at run time. A renamed
    // slot or a changed parameter type still compiles, but the connection is then refused, which
    // is what misspeltConnectionQueuesNothing checks for.
    void onStarted(QVariant title) { titles.append(title.toString()); }
    void onFinished(QVariant result) { results.append(result.value<FileCopyCommandResult>()); }
    void onProgress(int done, int total) { progress.append({done, total}); }

Q_SIGNALS:
    // The tests emit cancelRequested themselves to stop a running job. The suspend signal is there
    // to be connected and is not emitted.
    void cancelRequested();
    void suspendChangeRequested(bool suspended);
};

} // namespace

// Each test starts with empty audio and PC folders and an empty control file, and must leave the
// work folder empty. Jobs are mostly local objects for that reason: they are destroyed when the
// test returns, before cleanup looks for leftover work files.
class TestAudioJobs : public QObject
{
    Q_OBJECT

private:
    // Owns everything below it: the whole tree is removed when the test object is destroyed.
    QTemporaryDir m_root;
    QString m_work;
    QString m_card;
    QString m_audio;
    QString m_pc;

    QString pcFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_pc).filePath(name);
        writeFile(path, bytes);
        return path;
    }

    // The control file lies in the same folder as the audio it lists, which is why
    // cardAudioFiles() takes it out of the listing.
    QString controlFilePath() const { return QDir(m_audio).filePath(CardAudioControlFile::FileName); }

    // Replaces the whole file with the given records, in their order. A failed QCOMPARE here marks
    // the test as failed but returns only from this helper, not from the test that called it.
    void writeControlFile(const QList<CardAudioInfo> &records)
    {
        CardAudioControlFile file;
        for (const CardAudioInfo &r : records)
            file.append(r);
        QCOMPARE(file.saveToFileWithPermissionControl(controlFilePath()), AbstractFile::Error::None);
    }

    // Reads the file from disk anew at each call, so that the tests judge what a job really saved
    // and not a copy held in memory.
    CardAudioControlFile controlFile() const
    {
        CardAudioControlFile file;
        file.loadFromFile(controlFilePath());
        return file;
    }

    // Whatever else lies in the folder is listed, not just names the jobs would choose, so a
    // half-written or wrongly named file makes a comparison with an empty list fail.
    QStringList cardAudioFiles() const
    {
        QStringList files = entries(m_audio);
        files.removeAll(CardAudioControlFile::FileName);
        return files;
    }

    // A recording as the keyboard leaves it: a canonical file followed by
    // bytes that are not audio.
    QString recording(const QString &name, int rate, int frames, int padding)
    {
        // The amplitude of 4000 used below matters to exportRecording, which derives the expected
        // peak from it. The padding comes after the complete file, so the header does not count
        // it.
        const QString path = QDir(m_audio).filePath(name);
        writeFile(path, wav(quint32(rate), 16, 2, sine16Stereo(frames, rate, 440, 4000)) + QByteArray(padding, '\x55'));
        return path;
    }

private Q_SLOTS:
    // Runs once, ahead of every test. If a check fails here, Qt Test skips the tests themselves.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Work files of the jobs go here, so that the tests see them go.
        m_work = m_root.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(m_work));
        // On Unix, Qt takes its temporary folder from this variable. It has to be set before the
        // first job creates a work file, or the check in cleanup() would look at a folder nobody
        // uses.
        qputenv("TMPDIR", QFile::encodeName(m_work));
        m_card = m_root.filePath(QStringLiteral("CARD"));
        m_audio = QDir(m_card).filePath(QStringLiteral("MUSICDAT"));
        m_pc = m_root.filePath(QStringLiteral("pc"));
        QVERIFY(QDir().mkpath(m_audio));
        QVERIFY(QDir().mkpath(m_pc));
    }

    // Runs before each test and each data row, so that no row sees the files of the one before.
    // QFile::remove does not remove folders, so a test that makes one inside the card has to clear
    // it away itself.
    void init()
    {
        // Files of a protected card are made writable first, then cleared.
        for (const QString &name : entries(m_audio)) {
            // Imported audio has no write permission at all. Some platforms refuse to delete such
            // a file, hence the permission is given back first.
            const QString path = QDir(m_audio).filePath(name);
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
            QFile::remove(path);
        }
        for (const QString &name : entries(m_pc))
            QFile::remove(QDir(m_pc).filePath(name));
        // An import needs an existing control file: missingSourceAndCard shows it ending with
        // FileRead without one. The list must be written after the clearing above, which removes
        // the old file as well.
        writeControlFile({});
    }

    // Runs after each test, also after a failed one, when the test's own local objects are gone.
    void cleanup()
    {
        // Comes before the check, because a failed QCOMPARE returns at once and would leave the
        // probe to the next test. The probes also capture locals of their test by reference, which
        // no longer exist by now.
        DiskInformation::setSpaceProbe({});
        QCOMPARE(entries(m_work), QStringList());
    }

    // --- the plain copy ---

    void fileCopy_data()
    {
        // The limit of 204801 is one byte more than 200 KiB, so the copy has to end off any round
        // boundary. The row with limit 0 shows that zero means nothing is copied and is not taken
        // for "no limit".
        QTest::addColumn<int>("size");
        QTest::addColumn<quint64>("limit");
        QTest::addColumn<int>("copied");
        QTest::newRow("whole file") << 300000 << FileCopyCommand::NoLimit << 300000;
        QTest::newRow("limit inside the file") << 300000 << quint64(204801) << 204801;
        QTest::newRow("empty file") << 0 << FileCopyCommand::NoLimit << 0;
        QTest::newRow("limit 0") << 1000 << quint64(0) << 0;
    }

    void fileCopy()
    {
        QFETCH(int, size);
        QFETCH(quint64, limit);
        QFETCH(int, copied);
        // The pattern i * 7 runs through all 256 byte values before it repeats, as 7 and 256 share
        // no factor. A part of the file that is lost or shifted by less than 256 bytes thus shows
        // in the comparison.
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7);
        const QString source = QDir(m_audio).filePath(QStringLiteral("_0000001.WV7"));
        writeFile(source, bytes);
        // The blanks around the name are there to be trimmed: the file is expected as "My
        // Song.wav".
        FileCopyCommand copy(source, QStringLiteral(" My Song "), QStringLiteral(".wav"), QDir(m_pc), limit);
        // The spies have to be attached before execute(), which does the whole copy on this thread
        // before it returns.
        QSignalSpy fractions(&copy, &FileCopyCommand::progressByDouble);
        QSignalSpy progress(&copy, &AbstractCommand::progress);
        copy.execute();
        const FileCopyCommandResult r = resultOf(copy);
        QCOMPARE(r.errorCode, CommandErrorCode::NoError);
        QCOMPARE(r.destinationPath, QDir(m_pc).filePath(QStringLiteral("My Song.wav")));
        QCOMPARE(readFile(r.destinationPath), bytes.left(copied));
        // The last fraction is 1 for the empty file and for limit 0 too, where done and total are
        // both 0 and a plain division would give no number.
        QCOMPARE(fractions.last().at(0).toDouble(), 1.0);
        // The total is the number of bytes to copy and not the size of the file: with the limit of
        // 204801 the last report is 204801 of 204801, though the source has 300000 bytes.
        QCOMPARE(progress.last().at(0).toInt(), copied);
        QCOMPARE(progress.last().at(1).toInt(), copied);
    }

    void fileCopyNames()
    {
        const QString source = pcFile(QStringLiteral("src.bin"), "abc");
        // The copies stay in the folder from one call to the next. That is what makes the second
        // and third request for the same name meet a taken one.
        const auto copyAs = [&](const QString &base) {
            FileCopyCommand copy(source, base, QStringLiteral(".wav"), QDir(m_pc), FileCopyCommand::NoLimit);
            copy.execute();
            return QFileInfo(resultOf(copy).destinationPath).fileName();
        };
        // Each character that a FAT file name cannot hold becomes one underscore. The numbering
        // starts at (2), since the first file counts as number one.
        QCOMPARE(copyAs(QStringLiteral("a:b*c")), QStringLiteral("a_b_c.wav"));
        QCOMPARE(copyAs(QStringLiteral("a:b*c")), QStringLiteral("a_b_c(2).wav"));
        QCOMPARE(copyAs(QStringLiteral("a:b*c")), QStringLiteral("a_b_c(3).wav"));
        // A name of blanks alone is trimmed to nothing, and a single underscore takes its place so
        // that the file is not called just ".wav".
        QCOMPARE(copyAs(QStringLiteral("    ")), QStringLiteral("_.wav"));
    }

    void fileCopyFailures()
    {
        FileCopyCommand missing(QDir(m_pc).filePath(QStringLiteral("absent")), QStringLiteral("x"),
                                QStringLiteral(".wav"), QDir(m_pc), FileCopyCommand::NoLimit);
        // The command emits cancelRequested itself when it fails, and it must do so exactly once.
        QSignalSpy alarm(&missing, &AbstractCommand::cancelRequested);
        missing.execute();
        QCOMPARE(resultOf(missing).errorCode, CommandErrorCode::FileRead);
        QCOMPARE(alarm.count(), 1);
        // The name it reserved is gone again.
        QCOMPARE(entries(m_pc), QStringList());

        const QString source = pcFile(QStringLiteral("src.bin"), "abc");
        FileCopyCommand queued(source, QStringLiteral("x"), QStringLiteral(".wav"), QDir(m_pc),
                               FileCopyCommand::NoLimit);
        // A cancel that arrives before the job starts has to stick: execute() must not reset it.
        // The job then ends before it picks a destination, so the path in the result is empty.
        queued.cancel();
        queued.execute();
        QCOMPARE(resultOf(queued).errorCode, CommandErrorCode::Canceled);
        QVERIFY(resultOf(queued).destinationPath.isEmpty());
        QCOMPARE(entries(m_pc), QStringList{QStringLiteral("src.bin")});
    }

    void cancelEndsASuspendedCopy()
    {
        const QString source = pcFile(QStringLiteral("big.bin"), QByteArray(1 << 20, 'x'));
        FileCopyCommand copy(source, QStringLiteral("copy"), QStringLiteral(".bin"), QDir(m_pc),
                             FileCopyCommand::NoLimit);
        // Only the first report suspends the copy. The flag is used on the runner thread alone, so
        // it needs no lock.
        bool suspendedOnce = false;
        // The connection is direct because the command reports from the runner thread while this
        // object lives on the test thread. An automatic connection would queue the call, and the
        // copy could be finished before it was suspended.
        connect(
            &copy, &FileCopyCommand::progressByDouble, this,
            [&](double) {
                if (!suspendedOnce) {
                    suspendedOnce = true;
                    copy.setSuspended(true);
                }
            },
            Qt::DirectConnection);
        std::thread runner([&] { copy.execute(); });
        QTRY_VERIFY_WITH_TIMEOUT(copy.isSuspended(), kov::test::kEventWaitMs);
        // The cancel has to wake the suspended copy. If it did not, the join below would wait for
        // ever.
        copy.cancel();
        runner.join();
        QCOMPARE(resultOf(copy).errorCode, CommandErrorCode::Canceled);
        // Only the source is left: the part that was already copied is removed by the cancelled
        // job.
        QCOMPARE(entries(m_pc), QStringList{QStringLiteral("big.bin")});
    }

    void progressFitsAboveTwoGigabytes_data()
    {
        // An int ends at 2147483647. 3 GiB is 3221225472, and the "just over" row has 2147483648
        // of 2147483649, the first values that no longer fit.
        QTest::addColumn<quint64>("done");
        QTest::addColumn<quint64>("total");
        QTest::newRow("small") << quint64(5) << quint64(10);
        QTest::newRow("3 of 4 GiB") << (quint64(3) << 30) << (quint64(4) << 30);
        QTest::newRow("all of 3 GiB") << (quint64(3) << 30) << (quint64(3) << 30);
        QTest::newRow("just over") << quint64(0x80000000u) << quint64(0x80000001u);
    }

    void progressFitsAboveTwoGigabytes()
    {
        QFETCH(quint64, done);
        QFETCH(quint64, total);
        // The starting values are out of range, so the check below fails if an output is not
        // written.
        int d = -1;
        int t = -1;
        FileCopyCommand::progressUnits(done, total, &d, &t);
        QVERIFY(d >= 0 && t > 0 && d <= t);
        // Scaling may round the pair but must keep the ratio. For the "just over" row even d equal
        // to t passes, as the true ratio is less than 1 by about 5e-10.
        QVERIFY(std::abs(double(d) / t - double(done) / double(total)) < 1e-6);
    }

    // --- the WAV import ---

    void importEightBitMono()
    {
        // 11025 frames are half a second at 22050 Hz.
        const int frames = 22050 / 2;
        const QString source = pcFile(QStringLiteral("Piano.take.1.wav"), wav(22050, 8, 1, sine8(frames, 22050, 440)));
        // The index -1 appends a new record; replaceARecord passes an index from 0 up to overwrite
        // one.
        WaveFileCopyToSdCommand job(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        QList<int> percents;
        connect(&job, &WaveFileCopyToSdCommand::progress2, this, [&](int p, int total) {
            QCOMPARE(total, 100);
            percents.append(p);
        });
        job.execute();
        const FileCopyCommandResult r = resultOf(job);
        QCOMPARE(r.errorCode, CommandErrorCode::NoError);
        // All the stages share one scale from 0 to 100, so the percentage must not fall back when
        // one stage hands over to the next.
        QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
        QCOMPARE(percents.last(), 100);

        const QStringList files = cardAudioFiles();
        QCOMPARE(files.size(), 1);
        // An underscore, seven hexadecimal digits in capitals and the suffix make up a name of the
        // 8.3 form.
        QVERIFY(QRegularExpression(QStringLiteral("^_[0-9A-F]{7}\\.WV7$")).match(files.first()).hasMatch());
        QCOMPARE(r.destinationPath, QDir(m_audio).absoluteFilePath(files.first()));
        WaveFileHeader card;
        QCOMPARE(card.parse(r.destinationPath), WaveFileHeader::ParseResult::Success);
        QVERIFY(card.availableInRk472());
        QCOMPARE(card.sampleRate(), 44100u);
        // Doubling the rate doubles the frames exactly, 11025 to 22050. The space check in
        // freeSpaceCountsTheConversion allows for one frame more than that.
        QCOMPARE(card.frames(), quint32(2 * frames));
        QCOMPARE(card.dataStart(), 44u);
        // Protected: nobody may write it.
        QCOMPARE(QFile::permissions(r.destinationPath) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup
                                                          | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        const CardAudioControlFile cacf = controlFile();
        QCOMPARE(cacf.count(), 1);
        const CardAudioInfo info = cacf.records().first();
        QCOMPARE(info.fullFileName(), files.first());
        QCOMPARE(info.type, int(CardAudioInfo::PlayOnly441));
        QCOMPARE(info.dataSize, card.dataSize());
        // Whole seconds, rounded down, at 4 bytes per stereo frame: 22050 frames are 88200 bytes,
        // and 88200 / 4 / 44100 gives 0 for this half second.
        QCOMPARE(info.playTime, card.dataSize() / 4 / 44100);
        // The display name stops at the first dot of the file name and is filled with blanks to
        // twelve characters: "Piano" and seven blanks.
        QCOMPARE(info.displayName, QStringLiteral("Piano       "));
    }

    void importOfTheCardFormatKeepsTheAudio()
    {
        // Already 16-bit stereo at 44100 Hz, with a chunk after the audio.
        const QByteArray audio = sine16Stereo(3000, 44100, 1000, 20000);
        const QByteArray file =
            riff(pcmFmt(2, 44100, 16) + chunk("data", audio) + chunk("LIST", QByteArray(100, 'L')));
        const QString source = pcFile(QStringLiteral("ready.wav"), file);
        WaveFileCopyToSdCommand job(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        QList<int> percents;
        connect(&job, &WaveFileCopyToSdCommand::progress2, this, [&](int p, int) { percents.append(p); });
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::NoError);
        // Nothing to convert: the percentage jumps from the copy to the card.
        for (int p : percents)
            QVERIFY2(p <= 10 || p >= 85, qPrintable(QString::number(p)));
        // The file on the card equals a newly built canonical one, so the LIST chunk is dropped
        // while the samples stay bit for bit.
        QCOMPARE(readFile(resultOf(job).destinationPath), wav(44100, 16, 2, audio));
    }

    // What lands on the card, byte for byte, as the converters made it when
    // this table was written: a faster conversion must not change a sample.
    // The lengths cross the converters' windows, blocks and progress points
    // and end inside them; the narrowing's random offsets come from a fixed
    // seed.
    void importedAudioStaysTheSame_data()
    {
        // The digests cover the whole file, header included. They also depend on tones(), so a
        // change there would alter them without any change in the converters.
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("sha1");
        QTest::newRow("48000 Hz stereo 24-bit, down and narrowed")
            << wav(48000, 24, 2, tones(4 * 48000 + 7, 2, 24)) << QByteArray("af09a7cda31847aa464bf0e9684f2d7df2d4d18c");
        QTest::newRow("22050 Hz mono 8-bit, up, stereo and widened")
            << wav(22050, 8, 1, tones(3 * 22050 + 5, 1, 8)) << QByteArray("b76b866b2c59b6eb34d6742034881ad96274fae1");
        QTest::newRow("44100 Hz stereo 16-bit, the card's format")
            << wav(44100, 16, 2, tones(2 * 44100 + 3, 2, 16)) << QByteArray("65fb9171fb8a042118d19c5a22457a9683ff41b1");
    }

    void importedAudioStaysTheSame()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, sha1);
        WaveFileCopyToSdCommand job(pcFile(QStringLiteral("take.wav"), source), QDir(m_audio), -1,
                                    FileCopyCommand::NoLimit);
        // The seed has to be set before execute(), since the conversion draws its random offsets
        // while it runs. Without it the narrowed 24-bit row would not have a fixed digest.
        job.waveConverter()->seed(20261213);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::NoError);
        const QByteArray card = readFile(resultOf(job).destinationPath);
        QCOMPARE(QCryptographicHash::hash(card, QCryptographicHash::Sha1).toHex(), sha1);
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("display");
        QTest::newRow("several dots") << "my.song.v2.wav" << QStringList{} << "my          ";
        // Each character outside the range becomes one underscore, not one per encoded byte: two
        // letters are replaced, which leaves "Gr__e" and seven blanks.
        QTest::newRow("outside printable ASCII") << QStringLiteral("Gr\u00fc\u00dfe.wav") << QStringList{}
                                                 << "Gr__e       ";
        QTest::newRow("cut to twelve") << "ABCDEFGHIJKLMNOP.wav" << QStringList{} << "ABCDEFGHIJKL";
        // The number counts towards the twelve characters: "Piano(2)" takes eight and four blanks
        // follow. The taken name belongs to a recordable record, so names are compared across both
        // kinds.
        QTest::newRow("taken") << "Piano.wav" << QStringList{"Piano"} << "Piano(2)    ";
    }

    void displayNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, existing);
        QFETCH(QString, display);
        QList<CardAudioInfo> records;
        for (const QString &name : existing)
            records.append(CardAudioInfo(QStringLiteral("REC00001"), QStringLiteral("WV7"), 0, 0, 0, name));
        writeControlFile(records);
        const QString source = pcFile(fileName, wav(44100, 16, 2, sine16Stereo(100, 44100, 440, 100)));
        WaveFileCopyToSdCommand job(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::NoError);
        // With index -1 the new record goes to the end of the list, behind those written above.
        QCOMPARE(controlFile().records().last().displayName, display);
        // The recordable records stay as they were (read back with their
        // padding).
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(controlFile().records().at(i).displayName.trimmed(), records.at(i).displayName);
    }

    void recordLimit_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("code");
        // The two rows sit on either side of the limit: 998 records become 999, and 999 allow no
        // more.
        QTest::newRow("998 take one more") << 998 << int(CommandErrorCode::NoError);
        QTest::newRow("999 are full") << 999 << int(CommandErrorCode::FileWrite);
    }

    void recordLimit()
    {
        QFETCH(int, records);
        QFETCH(int, code);
        // The names count up in hexadecimal, so the last of 999 records, number 998, is
        // "_00003E6". None of these audio files exists, and the import of the 998 row succeeds all
        // the same.
        QList<CardAudioInfo> list;
        for (int i = 0; i < records; ++i)
            list.append(CardAudioInfo(QStringLiteral("_%1").arg(i, 7, 16, QLatin1Char('0')).toUpper(),
                                      QStringLiteral("WV7"), 2, 4, 0, QStringLiteral("N%1").arg(i)));
        writeControlFile(list);
        // Keeps the raw bytes, as a refused import must not even rewrite the control file with the
        // same records.
        const QByteArray before = readFile(controlFilePath());
        const QString source = pcFile(QStringLiteral("one.wav"), wav(22050, 8, 1, sine8(100, 22050, 440)));
        WaveFileCopyToSdCommand job(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        QSignalSpy percents(&job, &WaveFileCopyToSdCommand::progress2);
        job.execute();
        QCOMPARE(int(resultOf(job).errorCode), code);
        if (code == CommandErrorCode::NoError) {
            QCOMPARE(controlFile().count(), records + 1);
        } else {
            QCOMPARE(percents.count(), 0); // refused before any conversion
            QCOMPARE(readFile(controlFilePath()), before);
            QCOMPARE(cardAudioFiles(), QStringList());
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("code");
        QTest::newRow("not a WAV file") << QByteArray("hello") << int(CommandErrorCode::FileFormat);
        // Format tag 3 stands for floating-point samples. The other fields agree with each other,
        // 8000 frames of 4 bytes being 32000 bytes a second, so the tag and the sample type are
        // what the refusal is about.
        QTest::newRow("float samples") << riff(chunk("fmt ", fmtBody(3, 1, 8000, 32000, 4, 32)) + chunk("data", "abcd"))
                                       << int(CommandErrorCode::FileFormat);
        QTest::newRow("12-bit samples") << wav(8000, 12, 1, "abcd") << int(CommandErrorCode::FileFormat);
    }

    void refusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, code);
        WaveFileCopyToSdCommand job(pcFile(QStringLiteral("bad.wav"), file), QDir(m_audio), -1,
                                    FileCopyCommand::NoLimit);
        job.execute();
        QCOMPARE(int(resultOf(job).errorCode), code);
        // A refusal leaves neither audio nor a record, so the two lists on the card cannot drift
        // apart.
        QCOMPARE(cardAudioFiles(), QStringList());
        QCOMPARE(controlFile().count(), 0);
    }

    void sixThousandSecondsAreTooLong()
    {
        // A sparse file: 6000 s of 16-bit stereo at 44100 Hz.
        const QString path = QDir(m_pc).filePath(QStringLiteral("long.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 6000 s x 44100 frames are 264600000, and 4 bytes each make 1058400000, which still fits
        // the 32-bit size field of the header.
        const quint32 size = 264600000u * 4;
        f.write(WaveFileHeader::createHeader(size, 44100, 16, 2));
        // Resizing extends the file to the length the header promises without writing a gigabyte
        // of samples. The 44 bytes are the header itself.
        QVERIFY(f.resize(qint64(size) + 44));
        f.close();
        WaveFileCopyToSdCommand job(path, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::FileFormat);
    }

    void missingSourceAndCard()
    {
        // The code tells which side failed: an unreadable source gives FileRead, a card folder
        // that does not exist gives FileWrite, and a missing control file, which has to be read
        // first, gives FileRead again.
        WaveFileCopyToSdCommand noSource(QDir(m_pc).filePath(QStringLiteral("absent.wav")), QDir(m_audio), -1,
                                         FileCopyCommand::NoLimit);
        noSource.execute();
        QCOMPARE(resultOf(noSource).errorCode, CommandErrorCode::FileRead);

        // Four bytes are exactly one frame of 16-bit stereo, the shortest audio there is in this
        // format.
        const QString source = pcFile(QStringLiteral("a.wav"), wav(44100, 16, 2, "abcd"));
        WaveFileCopyToSdCommand noCard(source, QDir(m_root.filePath(QStringLiteral("gone"))), -1,
                                       FileCopyCommand::NoLimit);
        noCard.execute();
        QCOMPARE(resultOf(noCard).errorCode, CommandErrorCode::FileWrite);

        QFile::remove(controlFilePath());
        WaveFileCopyToSdCommand noControlFile(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        noControlFile.execute();
        QCOMPARE(resultOf(noControlFile).errorCode, CommandErrorCode::FileRead);
        QCOMPARE(cardAudioFiles(), QStringList());
    }

    // The check counts the converted size, which at twice the rate is about
    // twice the input, and the work files beside it.
    void freeSpaceCountsTheConversion()
    {
        const int frames = 20000;
        const QString source = pcFile(QStringLiteral("up.wav"), wav(22050, 16, 2, sine16Stereo(frames, 22050, 440, 100)));
        // Enough for the input's own frames x 4 + 44, not for its output.
        const quint64 tooLittle = quint64(frames) * 4 + 44 + 1000;
        // The first number is the free space, here 81044 bytes, while the converted file alone
        // needs 160048. A check against the size of the input would let the job start.
        DiskInformation::setSpaceProbe([&](const QDir &) { return DiskInformation::Space{tooLittle, 1ull << 40}; });
        WaveFileCopyToSdCommand job(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        QSignalSpy percents(&job, &WaveFileCopyToSdCommand::progress2);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::FileWrite);
        // No percentage was reported, so the refusal came before any work was done.
        QCOMPARE(percents.count(), 0);

        const WaveFileCopyToSdCommand::SpaceNeed needs = [&] {
            WaveFileHeader h;
            h.parse(source);
            // The subclass is there to reach spaceNeeded(), which is not accessible from the test
            // itself. The probe job is not executed, so its limit of 0 has no effect.
            struct Probe : WaveFileCopyToSdCommand {
                using WaveFileCopyToSdCommand::WaveFileCopyToSdCommand;
                SpaceNeed need(const WaveFileHeader &h) const { return spaceNeeded(h); }
            } probe(source, QDir(m_audio), -1, 0);
            return probe.need(h);
        }();
        // A 44-byte header and 4 bytes per frame, with one frame to spare for rounding in the rate
        // conversion: 44 + 4 x 40001 = 160048.
        QCOMPARE(needs.output, quint64(44 + 4 * (2 * frames + 1)));
        QVERIFY(needs.work > needs.output);
        // The probe gives the same answer for every folder, as if card and work files shared one
        // disk, so both needs are added up. The space is exactly enough, and the job must accept
        // equality.
        const quint64 enough = needs.output + needs.work;
        DiskInformation::setSpaceProbe([&](const QDir &) { return DiskInformation::Space{enough, 1ull << 40}; });
        WaveFileCopyToSdCommand again(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        again.execute();
        QCOMPARE(resultOf(again).errorCode, CommandErrorCode::NoError);
    }

    void cancelLeavesNothingBehind_data()
    {
        // Each value has to fall inside the stage that its row names. If the shares of the stages
        // move, these numbers have to move with them, or a row would cancel in another stage and
        // still pass.
        QTest::addColumn<int>("atPercent");
        QTest::newRow("canonical copy") << 5;
        QTest::newRow("stereo") << 15;
        QTest::newRow("16 bits") << 25;
        QTest::newRow("44100 Hz") << 50;
        QTest::newRow("copy to the card") << 90;
    }

    void cancelLeavesNothingBehind()
    {
        QFETCH(int, atPercent);
        writeControlFile({CardAudioInfo(QStringLiteral("REC00001"), QStringLiteral("WV7"), 0, 8, 0,
                                        QStringLiteral("KEEP"))});
        const QByteArray before = readFile(controlFilePath());
        // Long enough for every stage to report: 8-bit mono at 22050 Hz.
        const QString source = pcFile(QStringLiteral("long.wav"), wav(22050, 8, 1, sine8(5 << 20, 22050, 440)));
        // The job lives on the heap so that the test can destroy it at a chosen point, after the
        // checks on the card.
        auto *job = new WaveFileCopyToSdCommand(source, QDir(m_audio), -1, FileCopyCommand::NoLimit);
        // The cancel comes from inside the job's own report, on the same thread, so it takes
        // effect at a known place. The comparison is "at least" because a stage may skip the exact
        // percentage.
        connect(job, &WaveFileCopyToSdCommand::progress2, this, [job, atPercent](int p, int) {
            if (p >= atPercent)
                job->cancel();
        });
        job->execute();
        QCOMPARE(resultOf(*job).errorCode, CommandErrorCode::Canceled);
        QCOMPARE(cardAudioFiles(), QStringList());
        // The existing record survives byte for byte: a cancelled import does not write the
        // control file, not even in the last stage.
        QCOMPARE(readFile(controlFilePath()), before);
        delete job; // its work files go with it
    }

    void failureAfterProtectionLiftsIt()
    {
        // The card fills up once the audio is on it: the control file cannot
        // be written any more.
        DiskInformation::setSpaceProbe([this](const QDir &) {
            // The free space drops from 1 TiB to 0 as soon as a WV7 file appears on the card. The
            // check before the job passes that way, and the one for the control file fails. Hidden
            // files are included so that the switch does not depend on attributes.
            const bool audioThere = !QDir(m_audio).entryList({QStringLiteral("*.WV7")}, QDir::Files | QDir::Hidden).isEmpty();
            return DiskInformation::Space{audioThere ? 0 : (1ull << 40), 1ull << 40};
        });
        const QByteArray before = readFile(controlFilePath());
        WaveFileCopyToSdCommand job(pcFile(QStringLiteral("a.wav"), wav(44100, 16, 2, sine16Stereo(500, 44100, 440, 100))),
                                    QDir(m_audio), -1, FileCopyCommand::NoLimit);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::FileWrite);
        // The path is set although the file is gone again, which shows that the job got past
        // choosing and writing its audio file.
        QVERIFY(!resultOf(job).destinationPath.isEmpty());
        // The audio was already write-protected at that moment, so the job has to lift the
        // protection before it can take the file back.
        QCOMPARE(cardAudioFiles(), QStringList());
        QCOMPARE(readFile(controlFilePath()), before);
    }

    void replaceARecord()
    {
        const QString old = QDir(m_audio).filePath(QStringLiteral("_0000001.WV7"));
        writeFile(old, "old audio");
        // The record to be replaced stands second in the file, behind a recordable one of type 0,
        // so that an index into the whole file and one into the importable records differ.
        writeControlFile({CardAudioInfo(QStringLiteral("REC00001"), QStringLiteral("WV7"), 0, 8, 0, QStringLiteral("R")),
                          CardAudioInfo(QStringLiteral("_0000001"), QStringLiteral("WV7"), 2, 9, 0, QStringLiteral("OLD"))});
        // Index 0 leaves the recordable records out of the count. It means "_0000001" here, at
        // position 1 of the file, and not REC00001 at position 0.
        WaveFileCopyToSdCommand job(pcFile(QStringLiteral("New.wav"), wav(44100, 16, 2, sine16Stereo(500, 44100, 440, 100))),
                                    QDir(m_audio), 0, FileCopyCommand::NoLimit);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::NoError);
        const CardAudioControlFile cacf = controlFile();
        QCOMPARE(cacf.count(), 2);
        QCOMPARE(cacf.records().at(0).fileName, QStringLiteral("REC00001"));
        // The record keeps its position but points to a newly named file. The old audio is
        // removed, so nothing on the card is left without a record.
        QCOMPARE(cacf.records().at(1).fullFileName(), job.cardFileName());
        QCOMPARE(cacf.records().at(1).displayName, QStringLiteral("New         "));
        QVERIFY(!QFile::exists(old));
    }

    // --- the recorded-audio export ---

    void exportRecording_data()
    {
        // The first rate needs a conversion, the second does not. The expectations on percentages
        // and on the exact frame count hold for 44100 Hz alone.
        QTest::addColumn<int>("rate");
        QTest::newRow("42819 Hz") << 42819;
        QTest::newRow("44100 Hz") << 44100;
    }

    void exportRecording()
    {
        QFETCH(int, rate);
        const int frames = 4000;
        const QString card = recording(QStringLiteral("REC00001.WV7"), rate, frames, 3000);
        const QString display = QStringLiteral("REC 1       ");
        QStringList names;
        // The second round meets the file of the first, so it has to pick a numbered name.
        for (int round = 0; round < 2; ++round) {
            RecordedAudioExportCommand job(card, display, QDir(m_pc), FileCopyCommand::NoLimit);
            QList<int> percents;
            connect(&job, &WaveFileCopyToSdCommand::progress2, this, [&](int p, int) { percents.append(p); });
            job.execute();
            const FileCopyCommandResult r = resultOf(job);
            QCOMPARE(r.errorCode, CommandErrorCode::NoError);
            QCOMPARE(percents.last(), 100);
            // Without a rate conversion the percentages in between are skipped: the reports go
            // from 5 at most to 75 at least.
            if (rate == 44100) {
                for (int p : percents)
                    QVERIFY2(p <= 5 || p >= 75, qPrintable(QString::number(p)));
            }
            names.append(QFileInfo(r.destinationPath).fileName());
            WaveFileHeader h;
            QCOMPARE(h.parse(r.destinationPath), WaveFileHeader::ParseResult::Success);
            QVERIFY(h.availableInRk472());
            QCOMPARE(h.sampleRate(), 44100u);
            // Only the audio, not the bytes the card kept after it.
            QCOMPARE(QFileInfo(r.destinationPath).size(), qint64(44 + h.dataSize()));
            if (rate == 44100)
                QCOMPARE(h.frames(), quint32(frames));
            // A peak of about 4000 is raised by the largest gain, 3.5.
            const QVector<int> values = readSamples16(r.destinationPath);
            const int peak = *std::max_element(values.cbegin(), values.cend());
            // 4000 x 3.5 is 14000, the upper bound. The margin of 100 below it covers what
            // rounding and the rate conversion take off the peak.
            QVERIFY2(peak > 13900 && peak <= 14000, qPrintable(QString::number(peak)));
        }
        // The blanks that pad the display name to twelve characters are trimmed, so the file is
        // "REC 1.WAV" and not a name with blanks before the suffix.
        QCOMPARE(names, (QStringList{QStringLiteral("REC 1.WAV"), QStringLiteral("REC 1(2).WAV")}));
        // The card is left as it was.
        QVERIFY(QFile::exists(card));
    }

    void exportCancelLeavesNothing()
    {
        // 2097152 frames are about 49 s. The odd rate matters: it makes the job go through the
        // rate conversion, where the percentage of 40 falls.
        const QString card = recording(QStringLiteral("REC00002.WV7"), 42819, 2 << 20, 0);
        RecordedAudioExportCommand job(card, QStringLiteral("LONG"), QDir(m_pc), FileCopyCommand::NoLimit);
        connect(&job, &WaveFileCopyToSdCommand::progress2, this, [&job](int p, int) {
            if (p >= 40)
                job.cancel();
        });
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::Canceled);
        QCOMPARE(entries(m_pc), QStringList());
    }

    void exportRefusesWhatIsNotARecording()
    {
        const QString mono = QDir(m_audio).filePath(QStringLiteral("MONO.WV7"));
        // A complete WAV file with one channel too few, so the refusal is about the format and not
        // about a damaged file.
        writeFile(mono, wav(44100, 16, 1, "abcd"));
        RecordedAudioExportCommand job(mono, QStringLiteral("M"), QDir(m_pc), FileCopyCommand::NoLimit);
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::FileFormat);
        QCOMPARE(entries(m_pc), QStringList());
    }

    // --- deletion ---

    void deletion()
    {
        for (const char *name : {"_0000001.WV7", "_0000002.WV7", "REC00001.WV7"})
            writeFile(QDir(m_audio).filePath(QLatin1String(name)), "x");
        writeControlFile({CardAudioInfo(QStringLiteral("_0000001"), QStringLiteral("WV7"), 2, 1, 0, QStringLiteral("A")),
                          CardAudioInfo(QStringLiteral("REC00001"), QStringLiteral("WV7"), 0, 1, 0, QStringLiteral("R")),
                          CardAudioInfo(QStringLiteral("_0000002"), QStringLiteral("WV7"), 1, 1, 0, QStringLiteral("B"))});
        // One of the two names is a recording made by the keyboard. The job leaves it alone, both
        // file and record, and still ends without an error.
        CardAudioDeletionCommand job(QDir(m_audio), {QStringLiteral("_0000002.WV7"), QStringLiteral("REC00001.WV7")});
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::NoError);
        // Capital R sorts before the underscore, hence the order of this list.
        QCOMPARE(cardAudioFiles(), (QStringList{QStringLiteral("REC00001.WV7"), QStringLiteral("_0000001.WV7")}));
        const CardAudioControlFile cacf = controlFile();
        QCOMPARE(cacf.count(), 2);
        // The record between the two importable ones closes up to position 1 and keeps its place
        // behind "_0000001".
        QCOMPARE(cacf.records().at(1).fileName, QStringLiteral("REC00001"));
    }

    void deletionNeedsTheWholeControlFile()
    {
        writeFile(QDir(m_audio).filePath(QStringLiteral("_0000001.WV7")), "x");
        // A good record, then a bad one: a partial load would write the
        // first back without the rest.
        QByteArray image = CardAudioInfo(QStringLiteral("_0000001"), QStringLiteral("WV7"), 2, 1, 0,
                                         QStringLiteral("A")).toByteArray();
        image += QByteArray(32, '\x09');
        // The plain write below needs the owner's write permission, whatever the last save of the
        // control file left set.
        QFile::setPermissions(controlFilePath(), QFile::permissions(controlFilePath()) | QFileDevice::WriteOwner);
        writeFile(controlFilePath(), image);
        CardAudioDeletionCommand job(QDir(m_audio), {QStringLiteral("_0000001.WV7")});
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::FileFormat);
        QVERIFY(QFile::exists(QDir(m_audio).filePath(QStringLiteral("_0000001.WV7"))));
        // The refusal comes before any change: the audio file is still there, and the damaged list
        // keeps its bytes, the bad record included.
        QCOMPARE(readFile(controlFilePath()), image);
    }

    void deletionStopsAtTheFirstFailure()
    {
        // The file of the second name is an ordinary one that could be deleted, so its survival
        // shows that the job stopped and did not go on to it.
        writeFile(QDir(m_audio).filePath(QStringLiteral("_0000002.WV7")), "x");
        // A folder where the first file should be: it cannot be removed.
        QVERIFY(QDir().mkpath(QDir(m_audio).filePath(QStringLiteral("_0000001.WV7/inside"))));
        writeControlFile({CardAudioInfo(QStringLiteral("_0000001"), QStringLiteral("WV7"), 2, 1, 0, QStringLiteral("A")),
                          CardAudioInfo(QStringLiteral("_0000002"), QStringLiteral("WV7"), 2, 1, 0, QStringLiteral("B"))});
        // The order of the names matters: the one that cannot be removed comes first.
        CardAudioDeletionCommand job(QDir(m_audio), {QStringLiteral("_0000001.WV7"), QStringLiteral("_0000002.WV7")});
        job.execute();
        QCOMPARE(resultOf(job).errorCode, CommandErrorCode::FileWrite);
        QVERIFY(QFile::exists(QDir(m_audio).filePath(QStringLiteral("_0000002.WV7"))));
        // Both records stay, also the one whose removal failed, so the list still matches what
        // lies on the card.
        QCOMPARE(controlFile().count(), 2);
        // init() removes files only, so the folder has to go here, or later tests would find it
        // among the card's audio.
        QDir(QDir(m_audio).filePath(QStringLiteral("_0000001.WV7"))).removeRecursively();
    }

    // --- through the communicator ---

    void communicatorQueuesTheJobs()
    {
        QPointer<KeyboardCommunicator> communicator = kov::test::newLoopbackCommunicator();
        QVERIFY(communicator);
        // Counts one signal for each job that the communicator accepts, at the time of queueing
        // and not when the job runs.
        QSignalSpy heavy(communicator.data(), &BaseKeyboardCommunicator::newHeavyCommandRegistered);
        Receiver receiver;

        const QString wave = pcFile(QStringLiteral("Tune.wav"), wav(22050, 8, 1, sine8(2000, 22050, 440)));
        QVERIFY(communicator->beginWaveFileCopyToSd(
            wave, QDir(m_audio), -1, FileCopyCommand::NoLimit, QStringLiteral("Importing \"Tune.wav\""), &receiver,
            SLOT(onStarted(QVariant)), SLOT(onFinished(QVariant)), SLOT(onProgress(int,int)), &receiver,
            SIGNAL(cancelRequested()), &receiver, SIGNAL(suspendChangeRequested(bool))));
        const QString card = recording(QStringLiteral("REC00003.WV7"), 44100, 1000, 10);
        QVERIFY(communicator->beginRecordedAudioExport(
            card, QStringLiteral("TAKE"), QDir(m_pc), FileCopyCommand::NoLimit, QStringLiteral("Exporting \"TAKE\""),
            &receiver, SLOT(onStarted(QVariant)), SLOT(onFinished(QVariant)), SLOT(onProgress(int,int)), &receiver,
            SIGNAL(cancelRequested()), &receiver, SIGNAL(suspendChangeRequested(bool))));
        // The limit of 44 bytes cuts the copy down to the header of the recording, which makes
        // both the last progress report and the content easy to predict.
        QVERIFY(communicator->beginFileCopy(card, QStringLiteral("COPY"), QStringLiteral(".wav"), QDir(m_pc), 44,
                                            QStringLiteral("Exporting \"COPY\""), &receiver, SLOT(onStarted(QVariant)),
                                            SLOT(onFinished(QVariant)), SLOT(onProgress(int,int)), &receiver,
                                            SIGNAL(cancelRequested()), &receiver,
                                            SIGNAL(suspendChangeRequested(bool))));
        QCOMPARE(heavy.count(), 3);
        // The wait runs the event loop, through which the reports reach the receiver. A sleep
        // would keep them from being delivered.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.results.size(), 3, kov::test::kEventWaitMs);
        // The titles arrive in the order of the calls, so the jobs start one after another as
        // queued.
        QCOMPARE(receiver.titles, (QStringList{QStringLiteral("Importing \"Tune.wav\""),
                                               QStringLiteral("Exporting \"TAKE\""),
                                               QStringLiteral("Exporting \"COPY\"")}));
        for (const FileCopyCommandResult &r : receiver.results)
            QCOMPARE(r.errorCode, CommandErrorCode::NoError);
        QCOMPARE(receiver.progress.last(), qMakePair(44, 44));
        QCOMPARE(QFileInfo(receiver.results.at(1).destinationPath).fileName(), QStringLiteral("TAKE.WAV"));
        QCOMPARE(readFile(receiver.results.at(2).destinationPath), readFile(card).left(44));
        // Only the import adds a record. The helper recording() puts a file on the card without
        // listing it, and the two exports leave the list alone.
        QCOMPARE(controlFile().count(), 1);

        // The caller's cancel reaches a running conversion at once.
        receiver.results.clear();
        const QString big = pcFile(QStringLiteral("Big.wav"), wav(22050, 8, 1, sine8(4 << 20, 22050, 440)));
        QVERIFY(communicator->beginWaveFileCopyToSd(
            big, QDir(m_audio), -1, FileCopyCommand::NoLimit, QStringLiteral("Importing"), &receiver,
            SLOT(onStarted(QVariant)), SLOT(onFinished(QVariant)), SLOT(onProgress(int,int)), &receiver,
            SIGNAL(cancelRequested()), &receiver, SIGNAL(suspendChangeRequested(bool))));
        QTRY_VERIFY_WITH_TIMEOUT(!receiver.progress.isEmpty() && receiver.progress.last().first >= 40, kov::test::kEventWaitMs);
        Q_EMIT receiver.cancelRequested();
        QTRY_COMPARE_WITH_TIMEOUT(receiver.results.size(), 1, kov::test::kEventWaitMs);
        QCOMPARE(receiver.results.first().errorCode, CommandErrorCode::Canceled);
        // The cancelled import added no record, so the one from "Tune.wav" is still the only one,
        // and it is the one deleted next.
        QCOMPARE(controlFile().count(), 1);

        QSignalSpy deleted(communicator.data(), &BaseKeyboardCommunicator::newHeavyCommandRegistered);
        // The deletion takes its connections in a structure. Only the receiver and the finished
        // slot are filled in, and the job is accepted: the other connections may be left out.
        KeyboardCommunicator::ConnectInfo info;
        info.receiver = &receiver;
        info.finishedSlot = SLOT(onFinished(QVariant));
        QVERIFY(communicator->beginCardAudioDeletion(QDir(m_audio), {controlFile().records().first().fullFileName()},
                                                     QStringLiteral("Deleting"), info));
        // Two results, because the cancelled import's is still in the list.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.results.size(), 2, kov::test::kEventWaitMs);
        QCOMPARE(receiver.results.last().errorCode, CommandErrorCode::NoError);
        QCOMPARE(controlFile().count(), 0);
        QCOMPARE(deleted.count(), 1);
        // The QPointer does not own the communicator, so it is deleted by hand, while the receiver
        // still exists.
        delete communicator.data();
    }

    void misspeltConnectionQueuesNothing_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<int>("misspelt"); // which name is wrong
        const QStringList jobs{QStringLiteral("copy"), QStringLiteral("import"), QStringLiteral("export")};
        // The order is tied to the numbers that the test compares misspelt with, from 0 for the
        // started slot to 4 for the suspend signal.
        const char *const names[] = {"started slot", "finished slot", "progress slot", "cancel signal",
                                     "suspend signal"};
        for (const QString &job : jobs) {
            for (int i = 0; i < 5; ++i)
                QTest::addRow("%s: %s", qPrintable(job), names[i]) << job << i;
        }
        // The deletion gets only these two rows because the test passes it no other names. With
        // any other number its connections would all be right and the job would be accepted.
        QTest::newRow("deletion: finished slot") << QStringLiteral("deletion") << 1;
        QTest::newRow("deletion: cancel signal") << QStringLiteral("deletion") << 3;
    }

    void misspeltConnectionQueuesNothing()
    {
        // A job whose caller would never hear of its end, or could not cancel
        // it, is refused before it touches a file.
        QFETCH(QString, job);
        QFETCH(int, misspelt);
        std::unique_ptr<KeyboardCommunicator> communicator(kov::test::newLoopbackCommunicator());
        QVERIFY(communicator);
        QSignalSpy heavy(communicator.get(), &BaseKeyboardCommunicator::newHeavyCommandRegistered);
        Receiver receiver;
        // SLOT and SIGNAL produce plain strings, so the wrong names compile and can fail only when
        // the connection is made. Some rows use an unknown name, others a known name with other
        // parameters.
        const char *started = misspelt == 0 ? SLOT(onBegun(QVariant)) : SLOT(onStarted(QVariant));
        const char *finished = misspelt == 1 ? SLOT(onFinished(QString)) : SLOT(onFinished(QVariant));
        const char *progress = misspelt == 2 ? SLOT(onProgress(int)) : SLOT(onProgress(int,int));
        const char *cancel = misspelt == 3 ? SIGNAL(cancelPressed()) : SIGNAL(cancelRequested());
        const char *suspend =
            misspelt == 4 ? SIGNAL(suspendChangeRequested(int)) : SIGNAL(suspendChangeRequested(bool));
        // Qt warns about the failed connection, and the row expects it: Qt Test fails a test whose
        // announced message does not appear, so this also proves that the connection was
        // attempted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect: No such")));

        // Nothing runs, so the files need not exist.
        const QString wave = QDir(m_pc).filePath(QStringLiteral("Refused.wav"));
        // Starts as true, so a branch that did not store its answer would fail the check at the
        // end.
        bool queued = true;
        if (job == QLatin1String("copy")) {
            queued = communicator->beginFileCopy(wave, QStringLiteral("COPY"), QStringLiteral(".wav"), QDir(m_pc),
                                                 FileCopyCommand::NoLimit, QStringLiteral("Copying"), &receiver,
                                                 started, finished, progress, &receiver, cancel, &receiver, suspend);
        } else if (job == QLatin1String("import")) {
            queued = communicator->beginWaveFileCopyToSd(wave, QDir(m_audio), -1, FileCopyCommand::NoLimit,
                                                         QStringLiteral("Importing"), &receiver, started, finished,
                                                         progress, &receiver, cancel, &receiver, suspend);
        } else if (job == QLatin1String("export")) {
            queued = communicator->beginRecordedAudioExport(QDir(m_audio).filePath(QStringLiteral("REC00009.WV7")),
                                                            QStringLiteral("TAKE"), QDir(m_pc),
                                                            FileCopyCommand::NoLimit, QStringLiteral("Exporting"),
                                                            &receiver, started, finished, progress, &receiver,
                                                            cancel, &receiver, suspend);
        } else {
            KeyboardCommunicator::ConnectInfo info;
            info.receiver = &receiver;
            info.finishedSlot = finished;
            info.cancelSender = &receiver;
            info.cancelSignal = cancel;
            queued = communicator->beginCardAudioDeletion(QDir(m_audio), {QStringLiteral("_0000003.WV7")},
                                                          QStringLiteral("Deleting"), info);
        }
        QVERIFY(!queued);
        // A refusal has to be complete: no registration is announced, and nothing waits in the
        // thread's queue to run later.
        QCOMPARE(heavy.count(), 0);
        QVERIFY(communicator->communicationThread()->queue().isEmpty());
    }
};

// The jobs need an event loop but no windows, so the tests run without a display.
QTEST_GUILESS_MAIN(TestAudioJobs)
#include "tst_audiojobs.moc"
