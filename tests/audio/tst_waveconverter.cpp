/*
 * Checks the conversion of WAV files (level, channel count, sample width) and an array view that
 * keeps one window of a device in memory. The conversion tests mostly follow one path: input()
 * encodes values into a source file, a WaveConverter writes a second file, and readAll() decodes
 * it, so values are compared and not bytes. Both helpers use the converter's own sample codec,
 * which sampleCodec() pins to literal bytes; when many tests fail at once, look there first. The
 * last tests watch the progress signal, cancel from inside it and cancel from a second thread.
 */
#include "AudioTestSupport.h"

#include "dm/source/audio/MemoryLikeFile.h"
#include "dm/source/audio/WaveConverter.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using kov::dman::audio::WaveConverter;
using kov::dman::etc::MemoryLikeFile;
using kov::dman::file::WaveFileHeader;
using namespace audiotest;
using Result = WaveConverter::Result;

namespace {

// Encodes the values as sample data without a header. The width is rounded up to whole bytes, so
// 12 bits take (12 + 7) / 8 = 2 bytes, and the four-byte buffer is enough up to 32 bits.
QByteArray samples(int bits, const QVector<long long> &values)
{
    QByteArray data;
    for (long long v : values) {
        unsigned char bytes[4];
        WaveConverter::write1Sample(bytes, double(v), bits);
        data.append(reinterpret_cast<const char *>(bytes), (bits + 7) / 8);
    }
    return data;
}

// The bytes of the 16-bit elements 0, 1, 2 ... count - 1: every element
// tells where it was read from.
QByteArray counting16(int count)
{
    QByteArray bytes(count * 2, '\0');
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint16>(qint16(i), bytes.data() + 2 * i);
    return bytes;
}

// Decodes the data chunk into values in file order, channels interleaved. A file that does not
// parse gives an empty list, so a missing output shows up as a mismatch in the caller's
// comparison.
QVector<long long> readAll(const QString &path)
{
    WaveFileHeader h;
    if (h.parse(path) != WaveFileHeader::ParseResult::Success)
        return {};
    const QByteArray bytes = readFile(path);
    const int width = h.bytesPerSample();
    QVector<long long> values;
    // dataEnd() is the position of the last data byte, so + 1 gives the end. With 6 bytes from 44
    // it is 49, and 16-bit samples start at 44, 46 and 48. The 64-bit sum cannot wrap, and a
    // partial sample at the end is left out.
    for (quint64 p = h.dataStart(); p + width <= quint64(h.dataEnd()) + 1; p += width)
        values.append(WaveConverter::read1Sample(reinterpret_cast<const unsigned char *>(bytes.constData() + p),
                                                 h.bitsPerSample()));
    return values;
}

} // namespace

class TestWaveConverter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes a source file and returns its path. Calls with the default name share in.wav, so a
    // source has to be converted before the next such call replaces it.
    QString input(int bits, int channels, int rate, const QVector<long long> &values,
                  const QString &name = QStringLiteral("in.wav"))
    {
        const QString p = path(name);
        writeFile(p, wav(quint32(rate), quint16(bits), quint16(channels), samples(bits, values)));
        return p;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void memoryLikeFileWindow()
    {
        QBuffer buffer;
        buffer.setData(counting16(1500));
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        {
            // The inner scope ends the array's life before the buffer is checked: the last change
            // reaches the device when the array is destroyed.
            MemoryLikeFile<qint16> array(&buffer);
            // The window starts at the element whose access missed it.
            QCOMPARE(array.value(10), qint16(10));
            QCOMPARE(array.windowStart(), 10ull);
            QCOMPARE(array.value(1200), qint16(1200));
            QCOMPARE(array.windowStart(), 1200ull);
            QCOMPARE(array.value(1199), qint16(1199));
            QCOMPARE(array.windowStart(), 1199ull);
            // Past the end: zero, and never written.
            QCOMPARE(array.value(1600), qint16(0));
            // The device has 1500 elements. The write to 2000 must not make it grow, while the one
            // to 1499, the last element, must arrive.
            array[2000] = 7;
            array[1499] = -3;
        }
        QCOMPARE(buffer.size(), 3000);
        QCOMPARE(qFromLittleEndian<qint16>(buffer.data().constData() + 2 * 1499), qint16(-3));
    }

    // A pass that replaces an array writes spans without reading them; what
    // the window holds beyond a span must still be the device's, and nothing
    // past the device's end is written.
    void memoryLikeFileWriteSpan()
    {
        QBuffer buffer;
        buffer.setData(counting16(1500));
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        {
            MemoryLikeFile<qint16> array(&buffer);
            // Less than the window: the rest of the window is read.
            std::fill_n(array.writeSpan(100, 50), 50, qint16(-1));
            QCOMPARE(array.windowStart(), 100ull);
            QCOMPARE(array.value(150), qint16(150));
            QCOMPARE(array.value(1123), qint16(1123));
            // Up to the device's end: nothing is read, and past the end the
            // window reads zero.
            std::fill_n(array.writeSpan(1124, 376), 376, qint16(-2));
            QCOMPARE(array.windowStart(), 1124ull);
            QCOMPARE(array.value(1600), qint16(0));
            // Inside the window: it stays.
            std::fill_n(array.writeSpan(1499, 101), 101, qint16(-3));
            // 1499 + 101 = 1600 lies past the device's end but inside the window, so of this span
            // only element 1499 can reach the buffer.
            QCOMPARE(array.windowStart(), 1124ull);
        }
        QCOMPARE(buffer.size(), 3000);
        const auto at = [&](int i) { return qFromLittleEndian<qint16>(buffer.data().constData() + 2 * i); };
        // The indexes lie on both sides of each span's edges: 99, 150 and 1123 keep the device's
        // values, 100 and 149 the first span's, 1124 and 1498 the second's, and 1499 the third's,
        // which overwrote it.
        QCOMPARE(at(99), qint16(99));
        QCOMPARE(at(100), qint16(-1));
        QCOMPARE(at(149), qint16(-1));
        QCOMPARE(at(150), qint16(150));
        QCOMPARE(at(1123), qint16(1123));
        QCOMPARE(at(1124), qint16(-2));
        QCOMPARE(at(1498), qint16(-2));
        QCOMPARE(at(1499), qint16(-3));
    }

    // 8-bit samples are unsigned with 128 as zero, so byte 0xFF is 255 - 128 = 127; wider ones are
    // signed and little-endian, so FF FF 7F is 0x7FFFFF = 8388607. The explicit lengths keep the
    // zero bytes that would otherwise end the literal.
    void sampleCodec_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<long long>("value");
        QTest::newRow("8-bit 0") << 8 << QByteArray("\x00", 1) << -128ll;
        QTest::newRow("8-bit 128") << 8 << QByteArray("\x80", 1) << 0ll;
        QTest::newRow("8-bit 255") << 8 << QByteArray("\xFF", 1) << 127ll;
        QTest::newRow("16-bit -1") << 16 << QByteArray("\xFF\xFF", 2) << -1ll;
        QTest::newRow("16-bit min") << 16 << QByteArray("\x00\x80", 2) << -32768ll;
        QTest::newRow("24-bit max") << 24 << QByteArray("\xFF\xFF\x7F", 3) << 8388607ll;
        QTest::newRow("24-bit min") << 24 << QByteArray("\x00\x00\x80", 3) << -8388608ll;
        QTest::newRow("32-bit min") << 32 << QByteArray("\x00\x00\x00\x80", 4) << -2147483648ll;
    }

    void sampleCodec()
    {
        QFETCH(int, bits);
        QFETCH(QByteArray, bytes);
        QFETCH(long long, value);
        QCOMPARE(WaveConverter::read1Sample(reinterpret_cast<const unsigned char *>(bytes.constData()), bits), value);
        unsigned char out[4] = {};
        WaveConverter::write1Sample(out, double(value), bits);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), bytes.size()), bytes);
    }

    // Rounding down would turn -4.7 into -5 and -0.3 into -1. Expected values in other tests, such
    // as -63 for -63.5 in the 8-bit row of normalize(), depend on the fraction being dropped.
    void writeTruncatesTowardZero()
    {
        unsigned char out[2];
        WaveConverter::write1Sample(out, -4.7, 16);
        QCOMPARE(WaveConverter::read1Sample(out, 16), -4ll);
        WaveConverter::write1Sample(out, 4.7, 16);
        QCOMPARE(WaveConverter::read1Sample(out, 16), 4ll);
        WaveConverter::write1Sample(out, -0.3, 16);
        QCOMPARE(WaveConverter::read1Sample(out, 16), 0ll);
    }

    void parseResults()
    {
        QCOMPARE(WaveConverter::WfhResultToWcResult(WaveFileHeader::ParseResult::Success), Result::Converted);
        QCOMPARE(WaveConverter::WfhResultToWcResult(WaveFileHeader::ParseResult::FormatError), Result::FormatError);
        QCOMPARE(WaveConverter::WfhResultToWcResult(WaveFileHeader::ParseResult::OpenError), Result::InputError);
        WaveConverter c;
        QCOMPARE(c.normalize(path("absent.wav"), path("out.wav")), Result::InputError);
        writeFile(path("junk.wav"), "not a wave file at all");
        QCOMPARE(c.stereoize(path("junk.wav"), path("out.wav")), Result::FormatError);
    }

    // The gain is full scale over the peak, at most 3.5. A peak of 16384 gives 32767 / 16384 =
    // 1.99994, so 8193 becomes just under 16385.5 and is cut to 16385. A peak of 1000 would allow
    // 32.767, so 3.5 applies, and 3 becomes 10.5, then 10.
    void normalize_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QVector<long long>>("in");
        QTest::addColumn<int>("result");
        QTest::addColumn<QVector<long long>>("out");
        QTest::newRow("peak 16384") << 16 << QVector<long long>{16384, -16384, 8193, 0} << int(Result::Converted)
                                    << QVector<long long>{32767, -32767, 16385, 0};
        QTest::newRow("gain limited to 3.5") << 16 << QVector<long long>{1000, -500, 3} << int(Result::Converted)
                                             << QVector<long long>{3500, -1750, 10};
        // With NothingToDo an output is still written, as long as the source and filled with zero
        // bytes. Those read as 0 in 16 bits and as -128 in 8 bits.
        QTest::newRow("most negative value") << 16 << QVector<long long>{-32768, 5} << int(Result::NothingToDo)
                                             << QVector<long long>{0, 0};
        QTest::newRow("silence") << 16 << QVector<long long>{0, 0, 0} << int(Result::NothingToDo)
                                 << QVector<long long>{0, 0, 0};
        QTest::newRow("8-bit silence is 128") << 8 << QVector<long long>{0, 0} << int(Result::NothingToDo)
                                              << QVector<long long>{-128, -128};
        QTest::newRow("8-bit") << 8 << QVector<long long>{64, -32} << int(Result::Converted)
                               << QVector<long long>{127, -63};
    }

    void normalize()
    {
        QFETCH(int, bits);
        QFETCH(QVector<long long>, in);
        QFETCH(int, result);
        QFETCH(QVector<long long>, out);
        const QString source = input(bits, 1, 44100, in);
        // The rows share norm.wav. Without the removal, a row that wrote no output would read the
        // result of the row before.
        QFile::remove(path("norm.wav"));
        WaveConverter c;
        QCOMPARE(int(c.normalize(source, path("norm.wav"))), result);
        QCOMPARE(readAll(path("norm.wav")), out);
    }

    void stereoize()
    {
        WaveConverter c;
        const QString mono = input(16, 1, 22050, {1, -2, 300});
        QCOMPARE(c.stereoize(mono, path("st.wav")), Result::Converted);
        WaveFileHeader h;
        QCOMPARE(h.parse(path("st.wav")), WaveFileHeader::ParseResult::Success);
        QCOMPARE(h.channels(), quint16(2));
        QCOMPARE(h.dataSize(), 12u);
        QCOMPARE(readAll(path("st.wav")), (QVector<long long>{1, 1, -2, -2, 300, 300}));

        // Of four channels the first two are kept: frame 1, 2, 3, 4 becomes 1, 2.
        const QString four = input(24, 4, 48000, {1, 2, 3, 4, -5, -6, -7, -8});
        QCOMPARE(c.stereoize(four, path("st4.wav")), Result::Converted);
        QCOMPARE(readAll(path("st4.wav")), (QVector<long long>{1, 2, -5, -6}));

        // A stereo source must leave an existing output as it is, unlike normalize(), which writes
        // one for NothingToDo too.
        writeFile(path("untouched.wav"), "x");
        QCOMPARE(c.stereoize(input(16, 2, 44100, {1, 2}), path("untouched.wav")), Result::NothingToDo);
        QCOMPARE(readFile(path("untouched.wav")), QByteArray("x"));
    }

    // Widening by 8 bits multiplies by 256, and the negative samples come out one higher: 127
    // gives 32512, but -1 gives -256 + 1 = -255 and -128 gives -32767.
    void convertBitRate_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QVector<long long>>("in");
        QTest::addColumn<QVector<long long>>("out");
        QTest::newRow("8 to 16") << 8 << 16 << QVector<long long>{127, -128, 0} << QVector<long long>{32512, -32767, 0};
        QTest::newRow("16 to 24") << 16 << 24 << QVector<long long>{-1, 32767}
                                  << QVector<long long>{-255, 8388352};
        // -128 plus an offset in [0, 1], truncated toward zero.
        QTest::newRow("16 to 8") << 16 << 8 << QVector<long long>{-32768} << QVector<long long>{-127};
    }

    void convertBitRate()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QVector<long long>, in);
        QFETCH(QVector<long long>, out);
        WaveConverter c;
        // Narrowing adds a random offset; a fixed seed makes it the same on every run.
        c.seed(1);
        QCOMPARE(c.convertBitRate(input(from, 1, 44100, in), path("bits.wav"), to), Result::Converted);
        WaveFileHeader h;
        QCOMPARE(h.parse(path("bits.wav")), WaveFileHeader::ParseResult::Success);
        QCOMPARE(int(h.bitsPerSample()), to);
        QCOMPARE(readAll(path("bits.wav")), out);
    }

    void narrowingStaysWithinOneOfAShift()
    {
        QVector<long long> in{8388607, -8388608, 0, 255, 256, -1, -256, -257, 4660, -4660, 8388352};
        for (int i = 0; i < 2000; ++i)
            in.append((i * 7919LL % 16777216) - 8388608);
        WaveConverter c;
        c.init();
        QCOMPARE(c.convertBitRate(input(24, 1, 44100, in), path("narrow.wav"), 16), Result::Converted);
        const QVector<long long> out = readAll(path("narrow.wav"));
        QCOMPARE(out.size(), in.size());
        for (int i = 0; i < in.size(); ++i) {
            // The shift rounds down: -257 >> 8 is -2, so -3, -2 and -1 would pass.
            const long long shifted = in.at(i) >> 8;
            QVERIFY2(std::llabs(out.at(i) - shifted) <= 1, qPrintable(QString::number(in.at(i))));
        }
        // Full scale never wraps to the other end, whatever the random draw.
        QCOMPARE(WaveConverter::downBitRate(8388607, 24, 16, 2147483647u) + 0.5, 32768.0);
        // With the draw above, the value plus one half is 32768, which 16 bits cannot hold, yet
        // the stored sample must read 32767.
        QCOMPARE(out.at(0), 32767ll);

        QCOMPARE(c.convertBitRate(input(32, 1, 44100, {-2147483648ll}), path("n32.wav"), 16), Result::Converted);
        QVERIFY(readAll(path("n32.wav")).at(0) <= -32767);
    }

    void convertBitRateRefusals()
    {
        WaveConverter c;
        QCOMPARE(c.convertBitRate(input(16, 1, 44100, {1}), path("o.wav"), 16), Result::NothingToDo);
        QCOMPARE(c.convertBitRate(input(16, 1, 44100, {1}), path("o.wav"), 12), Result::Unsupported);
        QCOMPARE(c.convertBitRate(input(12, 1, 44100, {1}), path("o.wav"), 16), Result::Unsupported);
        QCOMPARE(c.convertSamplingRate(input(16, 2, 44100, {1, 2}), path("o.wav"), 44100), Result::NothingToDo);
        QCOMPARE(c.convertSamplingRate(input(16, 1, 22050, {1, 2}), path("o.wav"), 44100), Result::Unsupported);
    }

    // Progress points come every 1 MiB of input, whatever the frame size:
    // 8-byte frames from offset 44 never sit on a multiple of 1 MiB.
    void everyConversionCanBeCanceled()
    {
        // 393216 frames of 4 channels x 2 bytes fill 3 MiB exactly.
        const int frames = 3 * (1 << 20) / 8;
        const QString four = path("four.wav");
        writeFile(four, wav(44100, 16, 4, QByteArray(frames * 8, '\x01')));
        WaveConverter c;
        int points = 0;
        // Sender and receiver live in one thread, so the lambda runs inside stereoize() and the
        // flag is set before the conversion goes on.
        connect(&c, &WaveConverter::progress, this, [&](double) {
            if (++points == 2)
                c.setCanceled(true);
        });
        QCOMPARE(c.stereoize(four, path("four_st.wav")), Result::Canceled);
        QCOMPARE(points, 2);
        // Once canceled, later operations stop at their first point.
        QCOMPARE(c.normalize(input(16, 1, 44100, {5}), path("n.wav")), Result::Canceled);
    }

    void progressCountsBytes()
    {
        const QString big = path("big.wav");
        // The 3 bytes beyond 3 MiB are one more 24-bit sample, which puts the 3 MiB mark inside
        // the data. 1 MiB is not a multiple of 3, so no sample starts exactly 1 MiB into the data,
        // and the point there must still come.
        writeFile(big, wav(44100, 24, 1, QByteArray(3 * (1 << 20) + 3, '\x01')));
        WaveConverter c;
        QList<double> seen;
        connect(&c, &WaveConverter::progress, this, [&](double f) { seen.append(f); });
        QCOMPARE(c.convertBitRate(big, path("big16.wav"), 16), Result::Converted);
        QCOMPARE(seen.size(), 5); // 0, 1, 2 and 3 MiB, then done
        QCOMPARE(seen.last(), 1.0);
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
    }

    // The suspension is requested before the worker starts, so normalize() waits until the cancel
    // arrives; if the cancel did not wake it, join() would not return. The cancel may also come
    // before the worker has begun, and the same result is expected. The worker writes result and
    // this thread reads it only after join(), which puts the two accesses in order.
    void cancelEndsASuspension()
    {
        const QString source = input(16, 1, 44100, {1, 2, 3});
        WaveConverter c;
        c.suspendChangeRequired(true);
        Result::E result = Result::Converted;
        std::thread worker([&] { result = c.normalize(source, path("s.wav")); });
        c.setCanceled(true);
        worker.join();
        QCOMPARE(result, Result::Canceled);
    }
};

QTEST_GUILESS_MAIN(TestWaveConverter)
#include "tst_waveconverter.moc"
