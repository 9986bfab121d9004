/*
 * Checks how WAV headers are written and parsed. The parsed files come from byte builders such as
 * wav() and riff(), from the sox program, and from sparse files of long playing time. Rows for the
 * chunk walk state the expected result and, for accepted files, where the data starts and how long
 * it is. A header object can be parsed into repeatedly, and two tests rely on that: a failed parse
 * keeps the old fields, and a file without a smpl chunk keeps the old loops. The sox tests are
 * skipped when the tools are not installed.
 */
#include "AudioTestSupport.h"

#include "dm/source/audio/WaveFileHeader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

using kov::dman::file::WaveFileHeader;
using namespace audiotest;
using Parse = WaveFileHeader::ParseResult;

class TestWaveFileHeader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Parses from memory, so odd files need no disk. The buffer is gone when the call returns, so
    // the header must not refer to it later.
    static WaveFileHeader::ParseResult::E parseBytes(const QByteArray &bytes, WaveFileHeader *header)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return header->parse(buffer);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void createHeaderBytes()
    {
        // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
        // the data chunk's header make 36 when there is no data. The byte rate is 44100 x 4 =
        // 176400.
        const QByteArray expected = QByteArray("RIFF") + le32(36) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(2)
            + le32(44100) + le32(176400) + le16(4) + le16(16) + "data" + le32(0);
        QCOMPARE(WaveFileHeader::createHeader(0, 44100, 16, 2), expected);
        // 12 bits take two bytes, 24 bits three.
        const QByteArray twelve = WaveFileHeader::createHeader(10, 8000, 12, 1);
        QCOMPARE(qFromLittleEndian<quint32>(twelve.constData() + 28), 16000u);
        QCOMPARE(qFromLittleEndian<quint16>(twelve.constData() + 32), quint16(2));
        // riffHeader() takes the size of the whole file and states 8 less, as the tag and the size
        // field are not counted.
        QCOMPARE(WaveFileHeader::riffHeader(100), QByteArray("RIFF") + le32(92) + "WAVE");
    }

    void canonicalRoundTrip()
    {
        const QByteArray file = wav(22050, 24, 3, QByteArray(9 * 5, '\x11'));
        QVERIFY(writeFile(path("canonical.wav"), file));
        WaveFileHeader h;
        QCOMPARE(h.parse(path("canonical.wav")), Parse::Success);
        QCOMPARE(h.dataSize(), 45u);
        QCOMPARE(h.sampleRate(), 22050u);
        QCOMPARE(h.bitsPerSample(), quint16(24));
        QCOMPARE(h.blockAlign(), quint16(9));
        QCOMPARE(h.channels(), quint16(3));
        QCOMPARE(h.dataStart(), 44u);
        // dataEnd() is the last data byte, not the one after it: 44 + 45 - 1 = 88.
        QCOMPARE(h.dataEnd(), 44u + 45u - 1u);
        QCOMPARE(h.formatBodyPosition(), 20u);
        QCOMPARE(h.toByteArray(), file.left(44));
    }

    void missingFile()
    {
        WaveFileHeader h;
        QCOMPARE(h.parse(path("absent.wav")), Parse::OpenError);
    }

    // Files written by sox, read by this class and by soxi alike.
    void soxFixtures_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        for (int bits : {8, 16, 24, 32})
            for (int channels : {1, 4})
                for (int rate : {22050, 42819, 48000})
                    QTest::addRow("%d-bit %dch %d Hz", bits, channels, rate) << bits << channels << rate;
    }

    void soxFixtures()
    {
        if (!havePeer(QStringLiteral("sox")) || !havePeer(QStringLiteral("soxi")))
            QSKIP("sox and soxi are not installed (./dev.sh test installs them)");
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, rate);
        const QString file = path(QStringLiteral("sox_%1_%2_%3.wav").arg(bits).arg(channels).arg(rate));
        // "wavpcm" keeps the plain PCM tag for every width and channel count.
        QVERIFY(run(QStringLiteral("sox"),
                    {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate), QStringLiteral("-c"),
                     QString::number(channels), QStringLiteral("-b"), QString::number(bits), QStringLiteral("-t"),
                     QStringLiteral("wavpcm"), file, QStringLiteral("synth"), QStringLiteral("0.05"),
                     QStringLiteral("sine"), QStringLiteral("440")}));
        WaveFileHeader h;
        QCOMPARE(h.parse(file), Parse::Success);
        QCOMPARE(QString::number(h.sampleRate()), soxi(QStringLiteral("-r"), file));
        QCOMPARE(QString::number(h.channels()), soxi(QStringLiteral("-c"), file));
        QCOMPARE(QString::number(h.bitsPerSample()), soxi(QStringLiteral("-b"), file));
        QCOMPARE(QString::number(h.frames()), soxi(QStringLiteral("-s"), file));
        QCOMPARE(h.dataSize() % h.blockAlign(), 0u);
        // Data of odd size is followed by a pad byte that dataSize() leaves out but the file size
        // includes. The sum holds only if the data is the last chunk.
        QCOMPARE(quint64(h.dataEnd()) + 1 + (h.dataSize() & 1), quint64(QFileInfo(file).size()));
        QCOMPARE(h.audioType(), rate == 42819 ? 1 : -1);
    }

    void soxRefusals_data()
    {
        QTest::addColumn<QStringList>("format");
        QTest::newRow("32-bit float") << QStringList{"-e", "floating-point", "-b", "32"};
        QTest::newRow("64-bit float") << QStringList{"-e", "floating-point", "-b", "64"};
        QTest::newRow("extensible 24-bit 4ch") << QStringList{"-b", "24", "-c", "4"};
        QTest::newRow("a-law") << QStringList{"-e", "a-law", "-b", "8"};
    }

    void soxRefusals()
    {
        if (!havePeer(QStringLiteral("sox")))
            QSKIP("sox is not installed (./dev.sh test installs it)");
        QFETCH(QStringList, format);
        const QString file = path(QStringLiteral("refused.wav"));
        // -n stands for the input, so the options after it describe the output. No type is given,
        // unlike in soxFixtures(), so sox chooses the format tag itself from the .wav name and the
        // encoding.
        QStringList arguments{"-n", "-r", "22050"};
        arguments << format << file << "synth"
                  << "0.05"
                  << "sine"
                  << "440";
        QVERIFY(run(QStringLiteral("sox"), arguments));
        WaveFileHeader h;
        QCOMPARE(h.parse(file), Parse::FormatError);
    }

    // Hand-built files around the chunk walk; several rows would crash,
    // loop or read outside the file if sizes were taken on trust.
    void structure_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("result");
        QTest::addColumn<quint32>("dataStart");
        QTest::addColumn<quint32>("dataSize");

        // The fmt chunk fills 8 + 16 bytes after the 12 of the RIFF header, so in the plain row
        // the data chunk starts at 36 and its samples at 44; four 16-bit samples make the size 8.
        const QByteArray fmt = pcmFmt(2, 44100, 16);
        const QByteArray data = chunk("data", samples16({1, 2, 3, 4}));
        const int ok = Parse::Success;
        const int bad = Parse::FormatError;

        QTest::newRow("plain") << riff(fmt + data) << ok << 44u << 8u;
        QTest::newRow("data before fmt") << riff(data + fmt) << ok << 20u << 8u;
        // LIST takes 8 + 4 bytes, which moves the data from 44 to 56.
        QTest::newRow("other chunk between") << riff(fmt + chunk("LIST", "abcd") + data) << ok << 56u << 8u;
        // A reader that ignores the pad byte lands one byte short of "data".
        QTest::newRow("odd chunk and its pad") << riff(fmt + chunk("junk", "abc") + data) << ok << 56u << 8u;
        QTest::newRow("odd data chunk, chunk after it")
            << riff(fmt + chunk("data", "xyz") + chunk("LIST", "abcd")) << ok << 44u << 3u;
        // The size stays 3 with or without the pad byte, and a pad missing at the end of the file
        // is accepted.
        QTest::newRow("odd data chunk, pad missing at the end")
            << riff(fmt + chunk("data", "xyz", false)) << ok << 44u << 3u;
        // The last chunk header ends exactly at the RIFF end.
        QTest::newRow("empty final data chunk") << riff(fmt + chunk("LIST", "abcd") + chunk("data", QByteArray()))
                                                << ok << 56u << 0u;
        QTest::newRow("trailing bytes beyond RIFF") << riff(fmt + data) + QByteArray(7, 'z') << ok << 44u << 8u;

        // Of the fmt sizes tried, 16 and 18 are accepted, while 15, 17 and 20 are refused. The two
        // extra bytes move the data to 46.
        QTest::newRow("fmt 18, extension 0")
            << riff(chunk("fmt ", fmtBody(1, 2, 44100, 176400, 4, 16) + le16(0)) + data) << ok << 46u << 8u;
        QTest::newRow("fmt 17") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 176400, 4, 16) + "x") + data) << bad
                                << 0u << 0u;
        QTest::newRow("fmt 20, extension 0")
            << riff(chunk("fmt ", fmtBody(1, 2, 44100, 176400, 4, 16) + le16(0) + le16(0)) + data) << bad << 0u
            << 0u;
        QTest::newRow("fmt 15") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 176400, 4, 16).left(15)) + data) << bad
                                << 0u << 0u;
        // Byte rate and block align agree here (44100 x 8 = 352800), so the tag 3 alone has to
        // cause the refusal.
        QTest::newRow("float tag") << riff(chunk("fmt ", fmtBody(3, 2, 44100, 352800, 8, 32)) + data) << bad << 0u
                                   << 0u;
        QTest::newRow("extensible tag") << riff(chunk("fmt ", fmtBody(0xFFFE, 2, 44100, 176400, 4, 16)) + data)
                                        << bad << 0u << 0u;
        QTest::newRow("byte rate 176400") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 176400, 4, 16)) + data) << ok
                                          << 44u << 8u;
        QTest::newRow("byte rate 176401") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 176401, 4, 16)) + data)
                                          << bad << 0u << 0u;
        // 88200 is 44100 x 2, so byte rate and block align agree, but 2 channels of 2 bytes need a
        // block of 4.
        QTest::newRow("block align not channels x bytes")
            << riff(chunk("fmt ", fmtBody(1, 2, 44100, 88200, 2, 16)) + data) << bad << 0u << 0u;
        // The zeros multiply out: 0 channels x 2 bytes give block align 0 and byte rate 0.
        // Comparing products would accept this body, so a zero has to be refused for itself.
        QTest::newRow("zero channels") << riff(chunk("fmt ", fmtBody(1, 0, 44100, 0, 0, 16)) + data) << bad << 0u
                                       << 0u;
        QTest::newRow("zero rate") << riff(chunk("fmt ", fmtBody(1, 2, 0, 0, 4, 16)) + data) << bad << 0u << 0u;
        QTest::newRow("zero width") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 0, 0, 0)) + data) << bad << 0u
                                    << 0u;
        QTest::newRow("zero block align") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 0, 0, 16)) + data) << bad
                                          << 0u << 0u;
        // The products agree here as well (8000 x 8 = 64000); it is the width of 64 bits that is
        // refused.
        QTest::newRow("64-bit integers") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 64000, 8, 64)) + data) << bad
                                         << 0u << 0u;

        // The right RIFF size would be 4 + 24 + 16 = 44; a single byte more is already refused.
        QTest::newRow("RIFF size beyond the file") << riff(fmt + data, 4 + fmt.size() + data.size() + 1) << bad
                                                   << 0u << 0u;
        QTest::newRow("data beyond the file") << riff(fmt + chunkStating("data", 9, samples16({1, 2, 3, 4}))) << bad
                                              << 0u << 0u;
        QTest::newRow("chunk beyond the file") << riff(fmt + chunkStating("junk", 100, "abcd") + data) << bad << 0u
                                               << 0u;
        // Read as signed, these sizes would walk backwards or never end.
        QTest::newRow("chunk size 0xFFFFFFF8") << riff(fmt + chunkStating("junk", 0xFFFFFFF8u, "") + data) << bad
                                               << 0u << 0u;
        // Read as signed, 0xFFFFFFF8 above is -8, which cancels the 8 bytes of the chunk header
        // and would keep a walk on the same chunk; 0xFFFFFFFF is -1.
        QTest::newRow("data size 0xFFFFFFFF") << riff(fmt + chunkStating("data", 0xFFFFFFFFu, "abcd")) << bad << 0u
                                              << 0u;
        QTest::newRow("no data") << riff(fmt) << bad << 0u << 0u;
        QTest::newRow("no fmt") << riff(data) << bad << 0u << 0u;
        QTest::newRow("not RIFF") << QByteArray("RIFX") + riff(fmt + data).mid(4) << bad << 0u << 0u;
        QTest::newRow("not WAVE") << riff(fmt + data).replace(8, 4, "AVI ") << bad << 0u << 0u;
        QTest::newRow("eleven bytes") << QByteArray("RIFF\4\0\0\0WAV", 11) << bad << 0u << 0u;
        QTest::newRow("empty") << QByteArray() << bad << 0u << 0u;

        // A loop count whose 24-byte records wrap 32 bits back to the size.
        const quint32 wrapping = 0x0AAAAAABu; // 24 * this = 2^32 + 8
        // The fixed part is 28 + 4 + 4 = 36 bytes, and 8 more follow. In 32-bit arithmetic the
        // loop records would seem to take just those 8 bytes and fit, so the count has to be
        // checked without wrapping.
        QByteArray smpl = QByteArray(28, '\0') + le32(wrapping) + le32(0) + QByteArray(8, '\0');
        QTest::newRow("smpl loop count wraps") << riff(fmt + chunk("smpl", smpl) + data) << bad << 0u << 0u;
        QTest::newRow("smpl shorter than its fields") << riff(fmt + chunk("smpl", QByteArray(20, '\0')) + data)
                                                      << bad << 0u << 0u;
    }

    void structure()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, result);
        QFETCH(quint32, dataStart);
        QFETCH(quint32, dataSize);
        WaveFileHeader h;
        QCOMPARE(int(parseBytes(file, &h)), result);
        if (result == Parse::Success) {
            QCOMPARE(h.dataStart(), dataStart);
            QCOMPARE(h.dataSize(), dataSize);
            // Holds for empty data too, where dataEnd() lies before dataStart(): 56 + 0 - 1 = 55.
            QCOMPARE(quint64(h.dataEnd()) + 1, quint64(dataStart) + dataSize);
        }
    }

    void failedParseKeepsFields()
    {
        WaveFileHeader h;
        QCOMPARE(parseBytes(wav(44100, 16, 2, samples16({1, 2})), &h), Parse::Success);
        // The second file's fmt chunk is valid and comes first, mono at 8000 Hz; the failure is in
        // the data chunk, which states 99 bytes it does not have. Fields may therefore be taken
        // over only once the data chunk has passed as well.
        QCOMPARE(parseBytes(riff(chunk("fmt ", fmtBody(1, 1, 8000, 16000, 2, 16)) + chunkStating("data", 99, "")), &h),
                 Parse::FormatError);
        QCOMPARE(h.sampleRate(), 44100u);
        QCOMPARE(h.channels(), quint16(2));
    }

    void samplerLoops()
    {
        // After 28 bytes come the loop count, 2, and the size of the extra data at the end, 3.
        // Each loop is a 24-byte record with its start at offset 8 and its end at 12, both signed.
        // The body is 36 + 48 + 3 = 87 bytes.
        QByteArray smpl = QByteArray(28, '\0') + le32(2) + le32(3);
        smpl += QByteArray(8, '\0') + le32(100) + le32(200) + QByteArray(8, '\0');
        smpl += QByteArray(8, '\0') + le32(quint32(-5)) + le32(7) + QByteArray(8, '\0');
        smpl += "abc";
        const QByteArray withLoops = riff(pcmFmt(1, 8000, 16) + chunk("smpl", smpl) + chunk("data", "abcd"));
        WaveFileHeader h;
        QCOMPARE(parseBytes(withLoops, &h), Parse::Success);
        const QList<WaveFileHeader::Loop> expected{{100, 200}, {-5, 7}};
        QCOMPARE(h.loops(), expected);
        // A file without "smpl" leaves the list as it was.
        QCOMPARE(parseBytes(wav(8000, 16, 1, "abcd"), &h), Parse::Success);
        QCOMPARE(h.loops(), expected);
        QCOMPARE(parseBytes(riff(pcmFmt(1, 8000, 16) + chunk("smpl", QByteArray(28, '\0') + le32(0) + le32(0))
                                 + chunk("data", "ab")),
                            &h),
                 Parse::Success);
        // A smpl chunk with zero loops does replace the list, unlike a file without the chunk.
        QVERIFY(h.loops().isEmpty());
    }

    // availableInRk472() wants 16-bit stereo at 42819 or 44100 Hz and less than 6000 s. The time
    // limit holds for other formats too, as the last row shows. The type goes by the rate: 42819
    // gives 1, 44100 gives 2, and the other rates tried give -1.
    void cardFormat_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("playTime");
        QTest::addColumn<int>("type");
        QTest::newRow("16-bit stereo 44100") << 16 << 2 << 44100 << qint64(44100) << true << true << 2;
        QTest::newRow("16-bit stereo 42819") << 16 << 2 << 42819 << qint64(100) << true << true << 1;
        QTest::newRow("16-bit mono") << 16 << 1 << 44100 << qint64(100) << false << true << 2;
        QTest::newRow("24-bit stereo") << 24 << 2 << 44100 << qint64(100) << false << true << 2;
        QTest::newRow("48000 Hz") << 16 << 2 << 48000 << qint64(100) << false << true << -1;
        // 5999 x 44100 + 44099 is the last frame count below 6000 s, since 6000 x 44100 =
        // 264600000.
        QTest::newRow("5999 s") << 16 << 2 << 44100 << qint64(5999) * 44100 + 44099 << true << true << 2;
        QTest::newRow("6000 s") << 16 << 2 << 44100 << qint64(264600000) << false << false << 2;
        QTest::newRow("8-bit mono 6000 s") << 8 << 1 << 22050 << qint64(6000) * 22050 << false << false << -1;
    }

    void cardFormat()
    {
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(qint64, frames);
        QFETCH(bool, card);
        QFETCH(bool, playTime);
        QFETCH(int, type);
        const quint32 dataSize = quint32(frames * channels * ((bits + 7) / 8));
        // A sparse file: the audio data need not be written.
        QFile f(path("sparse.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(WaveFileHeader::createHeader(dataSize, quint32(rate), quint16(bits), quint16(channels)));
        // parse() refuses data that reaches past the end of the file, so the file needs its full
        // length: the 44 header bytes plus the stated data.
        QVERIFY(f.resize(qint64(dataSize) + 44));
        f.close();
        WaveFileHeader h;
        QCOMPARE(h.parse(f.fileName()), Parse::Success);
        QCOMPARE(h.availableInRk472(), card);
        QCOMPARE(h.availablePlayTimeInRk472(), playTime);
        QCOMPARE(h.audioType(), type);
    }

    void defaultHeaderIsNotPlayable()
    {
        // Zero block align and rate divide nothing.
        const WaveFileHeader h;
        QVERIFY(!h.availablePlayTimeInRk472());
        QVERIFY(!h.availableInRk472());
        QCOMPARE(h.frames(), 0u);
    }
};

QTEST_GUILESS_MAIN(TestWaveFileHeader)
#include "tst_wavefileheader.moc"
