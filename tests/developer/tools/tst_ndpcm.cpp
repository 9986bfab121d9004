#include "tests/support/FamilyTest.h"
#include "toneeditor/gui/developer/tools/NdpcmConverter.h"
#include "toneeditor/gui/developer/tools/NdpcmFrameWalk.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <functional>

using kov::dman::audio::NdpcmConverter;
using kov::dman::audio::NdpcmConverterIoData;
using kov::dman::audio::NdpcmFrameWalk;
using kov::dman::audio::NdpcmParameter;

namespace {

QByteArray pcm(const QList<qint16> &samples)
{
    QByteArray bytes(samples.size() * 2, '\0');
    for (int i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(samples.at(i), bytes.data() + 2 * i);
    return bytes;
}

// A decoder written from the stream's rules alone: frames of a 16-bit scale
// and up to 510 codes; one accumulator across frames grows by 2 x code x
// scale; a sample is the accumulator rounded to whole steps.
struct Decoded {
    QList<int> samples;
    QList<int> scales; // per sample, the scale of its frame
    QString error;
};

Decoded decode(const QByteArray &stream, int sampleCount)
{
    Decoded out;
    qint64 accumulator = 0;
    int pos = 0;
    while (pos < stream.size()) {
        const int frameSamples = std::min(510, int(sampleCount - out.samples.size()));
        if (frameSamples <= 0 || pos + 2 + frameSamples > stream.size()) {
            out.error = QStringLiteral("frame at %1 has the wrong length").arg(pos);
            return out;
        }
        const int scale = uchar(stream.at(pos)) | (uchar(stream.at(pos + 1)) << 8);
        if (scale == 0) {
            out.error = QStringLiteral("scale 0 at %1").arg(pos);
            return out;
        }
        for (int j = 0; j < frameSamples; ++j) {
            const int code = qint8(stream.at(pos + 2 + j));
            if (code < -127 || code > 127) {
                out.error = QStringLiteral("code %1 out of range").arg(code);
                return out;
            }
            accumulator += 2 * qint64(code) * scale;
            out.samples.append(int((accumulator + 128) >> 8));
            out.scales.append(scale);
        }
        pos += 2 + frameSamples;
    }
    if (out.samples.size() != sampleCount)
        out.error = QStringLiteral("%1 samples decoded, %2 encoded").arg(out.samples.size()).arg(sampleCount);
    return out;
}

// The encoder written straight from the stream's rules, with a division per
// sample and the table of accumulators: slow and plain, the yardstick for the
// converter's fast one, which must give the same bytes.
struct Reference {
    QByteArray stream;
    QList<qint32> accumulators; // after each sample, from the last pass
    int gainLowered = 0;        // passes started again after an overflow
};

Reference referenceEncode(const QList<qint16> &x)
{
    Reference ref;
    const int n = int(x.size());
    qint64 gain = 32639;
    for (;;) {
        ref.stream.clear();
        ref.accumulators = QList<qint32>(n, 0);
        qint64 a = 0;
        int previous = 0;
        bool overflow = false;
        for (int start = 0; start < n && !overflow; start += 510) {
            const int m = std::min(510, n - start);
            qint64 scale = 0;
            for (int j = 0; j < m; ++j)
                scale = std::max<qint64>(scale, std::abs(x.at(start + j) - (j ? x.at(start + j - 1) : previous)));
            if (scale == 0)
                scale = 65535;
            const qint64 frameStart = a;
            QByteArray codes;
            int j = 0;
            while (j < m) {
                const qint64 u = x.at(start + j) - (a >> 8);
                if (std::abs(u) > scale) {
                    scale = std::min<qint64>(std::abs(u), 65535);
                    a = frameStart;
                    codes.clear();
                    j = 0;
                    continue;
                }
                const qint64 code = ((u * gain) / scale + 128) >> 8;
                codes.append(char(code));
                a += 2 * code * scale;
                ref.accumulators[start + j] = qint32(a);
                if (a + (1 << 23) < 0 || a + (1 << 23) > (1 << 24) - 1) {
                    overflow = true;
                    break;
                }
                ++j;
            }
            if (overflow)
                break;
            ref.stream.append(char(scale & 0xFF)).append(char(scale >> 8)).append(codes);
            previous = x.at(start + m - 1);
        }
        if (!overflow)
            return ref;
        gain = std::max<qint64>(0, gain - 100);
        ++ref.gainLowered;
    }
}

NdpcmConverterIoData encode(const QList<qint16> &samples, const QList<NdpcmParameter> &markers = {})
{
    NdpcmConverter converter(nullptr);
    NdpcmConverterIoData io;
    io.samples = pcm(samples);
    io.parameters = markers;
    return converter.pcmToNdpcm(io);
}

} // namespace

class TestNdpcm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void address_data();
    void address();
    void frameSizes_data();
    void frameSizes();
    void silence();
    void threeSamples();
    void oddLengthIgnoresLastByte();
    void markers();
    void markerPastTheEnd();
    void decodesWithinBound_data();
    void decodesWithinBound();
    void matchesReference_data();
    void matchesReference();
};

void TestNdpcm::address_data()
{
    QTest::addColumn<uint>("pcmAddress");
    QTest::addColumn<uint>("ndpcmAddress");
    QTest::newRow("0") << 0u << 3u;
    QTest::newRow("2") << 2u << 3u;
    QTest::newRow("3") << 3u << 3u;
    QTest::newRow("last of frame 0") << 1018u << 511u;
    QTest::newRow("first of frame 1") << 1020u << 514u;
    QTest::newRow("largest address does not wrap") << 0xFFFFFFFFu << quint32((0x7FFFFFFFull / 510) * 512 + 0x7FFFFFFFull % 510 + 2);
}

void TestNdpcm::address()
{
    QFETCH(uint, pcmAddress);
    QFETCH(uint, ndpcmAddress);
    QCOMPARE(NdpcmConverter::calcNDPCMAddress(pcmAddress), ndpcmAddress);
}

void TestNdpcm::frameSizes_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one") << 1 << 3;
    QTest::newRow("one frame") << 510 << 512;
    QTest::newRow("two frames") << 1020 << 1024;
    QTest::newRow("a third of 3 bytes") << 1021 << 1027;
}

void TestNdpcm::frameSizes()
{
    QFETCH(int, samples);
    QFETCH(int, bytes);
    QList<qint16> wave;
    for (int i = 0; i < samples; ++i)
        wave.append(qint16(1000 * std::sin(i * 0.05)));
    const NdpcmConverterIoData io = encode(wave);
    QCOMPARE(io.samples.size(), bytes);
    QCOMPARE(decode(io.samples, samples).error, QString());
}

void TestNdpcm::silence()
{
    const NdpcmConverterIoData io = encode(QList<qint16>(600, 0));
    QCOMPARE(io.samples.size(), 512 + 92);
    for (int frame : {0, 512}) {
        QCOMPARE(uchar(io.samples.at(frame)), uchar(0xFF));
        QCOMPARE(uchar(io.samples.at(frame + 1)), uchar(0xFF));
    }
    for (int i = 0; i < io.samples.size(); ++i) {
        if (i != 0 && i != 1 && i != 512 && i != 513)
            QCOMPARE(io.samples.at(i), '\0');
    }
}

void TestNdpcm::threeSamples()
{
    const NdpcmConverterIoData io = encode({0, 1000, 1000});
    QCOMPARE(io.samples.toHex(' '), QByteArray("e8 03 00 7f 01"));
}

void TestNdpcm::oddLengthIgnoresLastByte()
{
    NdpcmConverter converter(nullptr);
    NdpcmConverterIoData odd;
    odd.samples = pcm({0, 1000, 1000}) + char(0x55);
    QCOMPARE(converter.pcmToNdpcm(odd).samples, encode({0, 1000, 1000}).samples);
}

void TestNdpcm::markers()
{
    QList<qint16> wave;
    for (int i = 0; i < 1500; ++i)
        wave.append(qint16(8000 * std::sin(i * 0.02)));
    NdpcmParameter marker;
    marker.address1 = 100;  // sample 50: value of sample 51
    marker.address2 = 1020; // sample 510: value of sample 511
    marker.address3 = 2000;
    const NdpcmConverterIoData io = encode(wave, {marker});
    const Decoded decoded = decode(io.samples, wave.size());
    QCOMPARE(decoded.error, QString());
    const NdpcmParameter &out = io.parameters.at(0);
    QCOMPARE(out.value1, decoded.samples.at(51));
    QCOMPARE(out.value2, decoded.samples.at(511));
    QCOMPARE(out.address1, NdpcmConverter::calcNDPCMAddress(100));
    QCOMPARE(out.address2, 514u * 256u);
    QCOMPARE(out.address3, NdpcmConverter::calcNDPCMAddress(2000));
}

void TestNdpcm::markerPastTheEnd()
{
    NdpcmParameter marker;
    marker.address1 = 4;          // sample 2 of 3: nothing follows it
    marker.address2 = 0xFFFFFFFF; // far beyond, and past 2^24 once scaled
    const NdpcmConverterIoData io = encode({0, 1000, 1000}, {marker});
    QCOMPARE(io.parameters.at(0).value1, 0);
    QCOMPARE(io.parameters.at(0).value2, 0);
    QCOMPARE(io.parameters.at(0).address2, 0xFFFFFFFFu);
}

void TestNdpcm::decodesWithinBound_data()
{
    QTest::addColumn<QList<qint16>>("wave");
    QList<qint16> sine, noise, square, ramp;
    QRandomGenerator random(7);
    for (int i = 0; i < 5000; ++i) {
        sine.append(qint16(30000 * std::sin(i * 0.013)));
        noise.append(qint16(random.bounded(-20000, 20000)));
        square.append(i % 40 < 20 ? 32767 : -32768);
        ramp.append(qint16((i * 13) % 65536 - 32768));
    }
    QTest::newRow("sine") << sine;
    QTest::newRow("noise") << noise;
    QTest::newRow("full-scale square") << square;
    QTest::newRow("saw") << ramp;
}

// Each code moves the accumulator by a multiple of the frame's scale; with
// the gain just under full, a decoded sample lies within a hundredth of the
// scale (plus rounding) of its input. Restarts with a lower gain widen that,
// so the bound allows an eighth.
void TestNdpcm::decodesWithinBound()
{
    QFETCH(QList<qint16>, wave);
    const NdpcmConverterIoData io = encode(wave);
    const Decoded decoded = decode(io.samples, wave.size());
    QCOMPARE(decoded.error, QString());
    for (int i = 0; i < wave.size(); ++i) {
        const int error = std::abs(decoded.samples.at(i) - wave.at(i));
        if (error > decoded.scales.at(i) / 8 + 2)
            QFAIL(qPrintable(QStringLiteral("sample %1: %2 decoded as %3 (scale %4)")
                                 .arg(i).arg(wave.at(i)).arg(decoded.samples.at(i)).arg(decoded.scales.at(i))));
    }
}

void TestNdpcm::matchesReference_data()
{
    QTest::addColumn<QList<qint16>>("wave");
    QTest::addColumn<bool>("lowersGain");
    QRandomGenerator random(11);
    const struct {
        const char *name;
        std::function<qint16(int)> sample;
        bool lowersGain; // at the longest length: the restart of the whole wave is covered
    } waves[] = {
        {"sine", [](int i) { return qint16(30000 * std::sin(i * 0.031)); }, false},
        {"noise", [&random](int) { return qint16(random.bounded(-32768, 32768)); }, true},
        {"full-scale square", [](int i) { return qint16(i % 6 < 3 ? 32767 : -32768); }, false},
        {"silence", [](int) { return qint16(0); }, false},
        {"tone and noise", [&random](int i) { return qint16(9000 * std::sin(i * 0.0313) + 2000 * std::sin(i * 0.73) + random.bounded(-300, 300)); }, false},
    };
    const int lengths[] = {0, 1, 2, 509, 510, 511, 3000};
    for (const auto &wave : waves) {
        for (int length : lengths) {
            QList<qint16> samples;
            for (int i = 0; i < length; ++i)
                samples.append(wave.sample(i));
            QTest::addRow("%s, %d samples", wave.name, length) << samples << (wave.lowersGain && length == 3000);
        }
    }
    // A jump sets the scale L and takes the accumulator to the code-127 step;
    // the third sample then lies u away from its prediction, where u x gain / L
    // falls exactly on the point where the code rounds (or, for negative u,
    // just by it): only exact arithmetic gives the reference's code.
    // Sixty frames of tones a step apart almost as large as the frame's
    // largest: most frames start again with a larger scale, and the
    // predicting walk misses here and there.
    QList<qint16> tones;
    for (int i = 0; i < 60 * 510; ++i)
        tones.append(qint16(9000 * std::sin(i * 0.0313) + 5000 * std::sin(i * 0.196) + 2000 * std::sin(i * 0.727)
                            + random.bounded(-300, 300)));
    QTest::newRow("tones and noise, 60 frames") << tones << false;
    // Quiet noise: scales of a few hundred, where guesses of the predicting
    // walk miss often, some at the last sample of a chunk.
    QList<qint16> quiet;
    for (int i = 0; i < 60 * 510; ++i)
        quiet.append(qint16(random.bounded(-150, 150)));
    QTest::newRow("quiet noise, 60 frames") << quiet << false;
    QTest::newRow("rounding point, L 771, u 384") << QList<qint16>{0, 771, 1148} << false;
    QTest::newRow("rounding point, L 1542, u 768") << QList<qint16>{0, 1542, 2297} << false;
    QTest::newRow("rounding point, L 202, u -183") << QList<qint16>{0, 202, 17} << false;
}

// Byte for byte the stream of the plain encoder, and the marker values from
// its table of accumulators, on inputs that keep the scale at its first
// guess, raise it within frames, and overflow the accumulator.
void TestNdpcm::matchesReference()
{
    QFETCH(QList<qint16>, wave);
    QFETCH(bool, lowersGain);
    const Reference ref = referenceEncode(wave);
    if (lowersGain)
        QVERIFY(ref.gainLowered > 0);

    QList<NdpcmParameter> markers;
    for (qsizetype sample : {qsizetype(0), wave.size() / 2, wave.size() - 2}) {
        NdpcmParameter marker;
        marker.address1 = quint32(2 * std::max<qsizetype>(sample, 0));
        marker.address2 = quint32(2 * std::max<qsizetype>(sample - 1, 0) + 1);
        marker.address3 = quint32(2 * wave.size());
        markers.append(marker);
    }
    const NdpcmConverterIoData io = encode(wave, markers);
    QCOMPARE(io.samples.toHex(' '), ref.stream.toHex(' '));
    // Both walks of a frame, whichever one the converter took.
    QCOMPARE(kov::dman::audio::ndpcmStream(pcm(wave), NdpcmFrameWalk::OneByOne).toHex(' '), ref.stream.toHex(' '));
    if (kov::dman::audio::ndpcmPredictingWalkAvailable())
        QCOMPARE(kov::dman::audio::ndpcmStream(pcm(wave), NdpcmFrameWalk::Predicting).toHex(' '), ref.stream.toHex(' '));

    const auto following = [&ref](quint32 address) {
        const qsizetype index = qsizetype(address >> 1) + 1;
        return index < ref.accumulators.size() ? (ref.accumulators.at(index) + 128) >> 8 : 0;
    };
    for (int k = 0; k < markers.size(); ++k) {
        QCOMPARE(io.parameters.at(k).value1, following(markers.at(k).address1));
        QCOMPARE(io.parameters.at(k).value2, following(markers.at(k).address2));
    }
}

KOV_FAMILY_TEST(TestNdpcm)
#include "tst_ndpcm.moc"
