/*
 * Checks the sampling rate conversion from its Lagrange coefficients and low-pass filter up to
 * whole WAV files. The tests write 16-bit stereo input into a temporary directory, convert it and
 * compare the result with the input, with a Python reference or with sox. initTestCase() must come
 * first: it redirects the temporary path for the converter's work arrays and runs the reference
 * once for all cases. After each test cleanup() requires that work directory to be empty, also
 * when a conversion was refused or canceled.
 */
#include "AudioTestSupport.h"

#include "dm/source/audio/SamplingFormatConverter.h"
#include "dm/source/audio/WaveConverter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using kov::dman::audio::CLpf;
using kov::dman::audio::lagc;
using kov::dman::audio::lagcoef;
using kov::dman::audio::SamplingFormatConverter;
using kov::dman::audio::WaveConverter;
using kov::dman::file::WaveFileHeader;
using namespace audiotest;
using Result = WaveConverter::Result;

namespace {

// Interleaved stereo: a sine on the left, a deterministic noise on the right.
QVector<int> testSignal(int frames, int rate, double frequency, double amplitude)
{
    // The noise comes from a fixed seed and 32-bit arithmetic that wraps, so each call gives the
    // same values and the reference gets the same input on each run.
    QVector<int> values;
    quint32 noise = 12345;
    for (int i = 0; i < frames; ++i) {
        values.append(int(amplitude * std::sin(2 * M_PI * frequency * i / rate)));
        noise = noise * 1103515245u + 12345u;
        // The remainder lies between 0 and 40000, so the noise stays within -20000 and 20000. The
        // cast comes before the subtraction, which would wrap around in unsigned numbers.
        values.append(int((noise >> 16) % 40001) - 20000);
    }
    return values;
}

QVector<int> channel(const QVector<int> &interleaved, int which)
{
    QVector<int> one;
    for (int i = which; i < interleaved.size(); i += 2)
        one.append(interleaved.at(i));
    return one;
}

// Zero crossings per second over the middle of the signal.
double frequencyOf(const QVector<int> &x, int rate)
{
    // A tenth is left out at each end, where a filter is still settling or runs out of input.
    const int from = x.size() / 10;
    const int to = x.size() - from;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i) {
        if ((x.at(i - 1) < 0) != (x.at(i) < 0))
            ++crossings;
    }
    // A sine crosses zero twice per cycle. For one second of 1000 Hz at 44100, about 1600
    // crossings fall into the middle 0.8 seconds: 1600 / 2 / 0.8 is 1000.
    return crossings / 2.0 / (double(to - from - 1) / rate);
}

double rmsOf(const QVector<int> &x)
{
    const int from = x.size() / 10;
    const int to = x.size() - from;
    double sum = 0;
    // The same middle part as in frequencyOf(). The sum is kept in double because the squares of
    // 16-bit samples soon exceed an int.
    for (int i = from; i < to; ++i)
        sum += double(x.at(i)) * x.at(i);
    return std::sqrt(sum / (to - from));
}

// The sample data is located through the parsed header, so a file from another program may carry a
// header of another length. A file that cannot be parsed gives an empty list.
QVector<int> samplesOfWave(const QString &path)
{
    WaveFileHeader h;
    if (h.parse(path) != WaveFileHeader::ParseResult::Success)
        return {};
    const QByteArray bytes = readFile(path).mid(int(h.dataStart()), int(h.dataSize()));
    QVector<int> values;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        values.append(qFromLittleEndian<qint16>(bytes.constData() + i));
    return values;
}

} // namespace

// One conversion to compare with the reference. The two rates also form the file names, so no pair
// may appear twice in the table.
struct ReferenceCase {
    const char *name;
    int inRate;
    int outRate;
    int frames;
};

const QVector<ReferenceCase> &referenceCases()
{
    static const QVector<ReferenceCase> cases{
        {"22050 to 44100", 22050, 44100, 2000}, {"42819 to 44100", 42819, 44100, 3000},
        {"48000 to 44100", 48000, 44100, 3000}, {"44100 to 42819", 44100, 42819, 3000},
        {"8000 to 44100", 8000, 44100, 700},    {"96000 to 44100", 96000, 44100, 4000},
    };
    return cases;
}

class TestSamplingRate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_work;
    // What went wrong while the reference ran. It is kept rather than checked at once, so that
    // only the tests that need the reference fail.
    QByteArray m_referenceErrors;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString source(const QString &name, int rate, const QVector<int> &interleaved)
    {
        writeFile(path(name), wav(quint32(rate), 16, 2, samples16(interleaved)));
        return path(name);
    }

    static Result::E convert(const QString &in, const QString &out, int rate)
    {
        // A new converter for each call, so that nothing from an earlier conversion, such as a
        // cancel, carries over.
        SamplingFormatConverter c;
        return c.convert(in, out, 8, rate);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The converter's work arrays go here, so that the test sees them go.
        m_work = path(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(m_work));
        // On Unix Qt takes the temporary path from TMPDIR. m_dir was created before this change,
        // so it does not lie inside the directory that has to stay empty.
        qputenv("TMPDIR", m_work.toLocal8Bit());
        QCOMPARE(QDir::tempPath(), m_work);

        if (havePythonNumpy()) {
            QStringList arguments{QStringLiteral(KOV_SOURCE_DIR "/tests/audio/src_reference.py")};
            for (const ReferenceCase &c : referenceCases()) {
                const QString tag = QStringLiteral("ref_%1_%2").arg(c.inRate).arg(c.outRate);
                // The script takes its arguments in groups of three: input file, output rate and
                // the file for the raw result.
                arguments << source(tag + ".wav", c.inRate, testSignal(c.frames, c.inRate, 1234.5, 32000))
                          << QString::number(c.outRate) << path(tag + ".raw");
            }
            // A run that fails without a message still needs a text here, because an empty one
            // counts as success later.
            if (!run(python(), arguments, nullptr, &m_referenceErrors) && m_referenceErrors.isEmpty())
                m_referenceErrors = "the reference did not run";
        }
    }

    // Hidden entries are listed too, so a leftover work file whose name starts with a dot also
    // fails the test.
    void cleanup() { QVERIFY(QDir(m_work).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)); }

    void lagrangeCoefficients_data()
    {
        QTest::addColumn<int>("numerator");
        QTest::newRow("1/65535") << 1;
        QTest::newRow("half") << 32767;
        QTest::newRow("almost one") << 65534;
        QTest::newRow("0.3") << 19660;
    }

    void lagrangeCoefficients()
    {
        QFETCH(int, numerator);
        // The results go into the shared array lagc; the return value 0 only reports success. The
        // fraction is the numerator over 65535, so 32767 lies just below one half.
        QCOMPARE(lagcoef(8, 65535, numerator), 0);
        const double x = numerator / 65535.0;
        double sum = 0;
        double cubic = 0;
        double seventh = 0;
        for (int j = 0; j < 8; ++j) {
            // The eight points sit at -3 to 4, and the wanted position x lies between 0 and 1, in
            // the middle of them.
            const double t = j - 3;
            sum += lagc[j];
            cubic += lagc[j] * t * t * t;
            seventh += lagc[j] * std::pow(t, 7);
        }
        // Exact for every polynomial up to degree 7.
        QVERIFY(std::abs(sum - 1.0) < 1e-12);
        // Weighting the cubes of the points must give the cube of x: for x near 0.5 that is about
        // 0.125. The tolerance is wider for the seventh power, where 4 to the 7th is 16384 and
        // magnifies rounding errors.
        QVERIFY(std::abs(cubic - x * x * x) < 1e-9);
        QVERIFY(std::abs(seventh - std::pow(x, 7)) < 1e-6);
        const double before = lagc[0];
        // The refused call must leave the earlier coefficients in place, as the array is shared.
        lagcoef(7, 65535, numerator); // odd counts are refused
        QCOMPARE(lagc[0], before);
    }

    void lowPassPassesDc()
    {
        CLpf lpf;
        lpf.calc_coeffs(44100, 11025, SamplingFormatConverter::ButterworthQ);
        // For a constant signal the gain of such a filter is the sum of the b values over the sum
        // of the a values. It must be 1, or the conversion would change the level.
        QVERIFY(std::abs((lpf.b0 + lpf.b1 + lpf.b2) / (lpf.a0 + lpf.a1 + lpf.a2) - 1.0) < 1e-12);
        QCOMPARE(lpf.b1, 2 * lpf.b0);
    }

    void equalRatesAreTheIdentity()
    {
        const QVector<int> in = testSignal(5000, 44100, 1000, 30000);
        QCOMPARE(convert(source("same.wav", 44100, in), path("same_out.wav"), 44100), Result::Converted);
        // Compared sample by sample without tolerance: at equal rates neither filter nor
        // interpolation may alter a value.
        QCOMPARE(readSamples16(path("same_out.wav")), in);
    }

    void twiceTheFrames()
    {
        QCOMPARE(convert(source("up.wav", 22050, testSignal(3001, 22050, 440, 20000)), path("up_out.wav"), 44100),
                 Result::Converted);
        WaveFileHeader h;
        QCOMPARE(h.parse(path("up_out.wav")), WaveFileHeader::ParseResult::Success);
        // 3001 frames at twice the rate are 6002. The odd number would reveal a count rounded to
        // whole blocks.
        QCOMPARE(h.frames(), 6002u);
        QCOMPARE(h.sampleRate(), 44100u);
        QVERIFY(h.availableInRk472());
    }

    // Against a reference written in Python from the algorithm's description;
    // all cases in one run of Python, made once.
    void matchesTheReference_data()
    {
        QTest::addColumn<int>("inRate");
        QTest::addColumn<int>("outRate");
        QTest::addColumn<int>("frames");
        for (const ReferenceCase &c : referenceCases())
            QTest::newRow(c.name) << c.inRate << c.outRate << c.frames;
    }

    void matchesTheReference()
    {
        if (!havePythonNumpy())
            QSKIP("/usr/bin/python3 with numpy and scipy is missing (./dev.sh test installs them)");
        QFETCH(int, inRate);
        QFETCH(int, outRate);
        QFETCH(int, frames);
        QVERIFY2(m_referenceErrors.isEmpty(), m_referenceErrors.constData());
        const QString tag = QStringLiteral("ref_%1_%2").arg(inRate).arg(outRate);
        // The input was written by initTestCase() under the same tag, so both converters read the
        // same file.
        QCOMPARE(convert(path(tag + ".wav"), path(tag + "_out.wav"), outRate), Result::Converted);
        const QByteArray raw = readFile(path(tag + ".raw"));
        QVector<int> reference;
        for (int i = 0; i + 1 < raw.size(); i += 2)
            reference.append(qFromLittleEndian<qint16>(raw.constData() + i));
        const QVector<int> ours = readSamples16(path(tag + "_out.wav"));
        QCOMPARE(ours.size(), reference.size());
        // Two empty results would agree with each other, so this has to be ruled out.
        QVERIFY(!ours.isEmpty());
        int worst = 0;
        for (int i = 0; i < ours.size(); ++i)
            worst = std::max(worst, std::abs(ours.at(i) - reference.at(i)));
        // A difference of one step is allowed, since the two programs may round the last digit
        // differently.
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
        // Input frames per output frame. For 48000 to 44100 it is about 1.088, so 3000 frames give
        // about 2756 and at most 2757 are accepted.
        const double step = double(inRate) / outRate;
        QVERIFY(ours.size() / 2 <= int(frames / step + 0.5) + 1);
    }

    // sox filters differently, so only what a listener hears is compared.
    void agreesWithSox_data()
    {
        QTest::addColumn<int>("inRate");
        QTest::newRow("22050 up") << 22050;
        QTest::newRow("48000 down") << 48000;
        QTest::newRow("42819 up") << 42819;
    }

    void agreesWithSox()
    {
        if (!havePeer(QStringLiteral("sox")))
            QSKIP("sox is not installed (./dev.sh test installs it)");
        QFETCH(int, inRate);
        // As many frames as the rate, so one second of sound in each row.
        const QVector<int> signal = testSignal(inRate, inRate, 1000, 16000);
        const QString in = source("sine.wav", inRate, signal);
        QCOMPARE(convert(in, path("sine_ours.wav"), 44100), Result::Converted);
        // -D turns off sox's dither, which would add random noise to the result.
        QVERIFY(run(QStringLiteral("sox"),
                    {in, QStringLiteral("-D"), QStringLiteral("-r"), QStringLiteral("44100"), path("sine_sox.wav")}));
        // Only the sine on the left is compared. The noise on the right reaches up to the highest
        // frequencies, where two different filters disagree.
        const QVector<int> ours = channel(samplesOfWave(path("sine_ours.wav")), 0);
        const QVector<int> theirs = channel(samplesOfWave(path("sine_sox.wav")), 0);
        QVERIFY(std::abs(ours.size() - theirs.size()) <= 1);
        const double f1 = frequencyOf(ours, 44100);
        const double f2 = frequencyOf(theirs, 44100);
        QVERIFY2(std::abs(f1 - f2) < 0.002 * f2, qPrintable(QStringLiteral("%1 Hz against %2 Hz").arg(f1).arg(f2)));
        QVERIFY(std::abs(f1 - 1000) < 2);
        const double db = 20 * std::log10(rmsOf(ours) / rmsOf(theirs));
        // Half a decibel is a difference of about 6 percent in amplitude.
        QVERIFY2(std::abs(db) < 0.5, qPrintable(QStringLiteral("%1 dB").arg(db)));
    }

    void overshootIsClipped()
    {
        QVector<int> square;
        for (int i = 0; i < 2000; ++i) {
            // Ten frames up and ten down at full scale. Filtering and interpolation swing past
            // such edges, and the input leaves no headroom for it.
            const int v = (i / 10) % 2 ? -32768 : 32767;
            square << v << v;
        }
        QCOMPARE(convert(source("square.wav", 22050, square), path("square_out.wav"), 44100), Result::Converted);
        const QVector<int> out = readSamples16(path("square_out.wav"));
        QVERIFY(out.contains(32767));
        QVERIFY(out.contains(-32768));
        // Clipped, not wrapped: around each positive run the samples stay
        // positive.
        QVERIFY(*std::max_element(out.cbegin() + 100, out.cbegin() + 140) == 32767);
    }

    void noFrames()
    {
        QCOMPARE(convert(source("empty.wav", 22050, {}), path("empty_out.wav"), 44100), Result::Converted);
        // With no frames the output is still a valid file: the bare header, already with the new
        // rate.
        QCOMPARE(readFile(path("empty_out.wav")), WaveFileHeader::createHeader(0, 44100, 16, 2));
    }

    void refusals()
    {
        // One stereo frame of good input, so each refusal comes from the one argument or file that
        // is wrong.
        const QString in = source("r.wav", 22050, {1, 2});
        QCOMPARE(convert(in, path("r_out.wav"), 0), Result::Unsupported);
        QCOMPARE(convert(in, path("r_out.wav"), -44100), Result::Unsupported);
        SamplingFormatConverter c;
        // 7 is refused for being odd, as lagcoef() does with its count.
        QCOMPARE(c.convert(in, path("r_out.wav"), 7, 44100), Result::Unsupported);
        QCOMPARE(convert(path("absent.wav"), path("r_out.wav"), 44100), Result::InputError);
        writeFile(path("mono.wav"), wav(22050, 16, 1, samples16({1, 2})));
        QCOMPARE(convert(path("mono.wav"), path("r_out.wav"), 44100), Result::Unsupported);
    }

    void cancelAtAProgressPoint()
    {
        const QString in = source("long.wav", 22050, testSignal(100000, 22050, 440, 1000));
        SamplingFormatConverter c;
        QList<double> seen;
        // The slot runs inside convert(), in the same thread, so the cancel arrives in the middle
        // of the work. The input is long enough for several progress reports.
        connect(&c, &SamplingFormatConverter::progress, this, [&](double f) {
            seen.append(f);
            if (f >= 0.45)
                c.cancel();
        });
        QCOMPARE(c.convert(in, path("long_out.wav"), 8, 44100), Result::Canceled);
        // A few more reports may follow the cancel, but the work has to stop before 0.85.
        QVERIFY(seen.last() >= 0.45 && seen.last() < 0.85);
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        // A canceled conversion must not leave a partial output file behind.
        QVERIFY(!QFile::exists(path("long_out.wav")));
    }

    void waveConverterForwardsItsCancel()
    {
        const QString in = source("long2.wav", 22050, testSignal(100000, 22050, 440, 1000));
        WaveConverter w;
        connect(&w, &WaveConverter::progress, this, [&](double f) {
            // The cancel goes to the outer object, while the work is done by the rate conversion
            // it started; the result shows that the request is passed on.
            if (f >= 0.2)
                w.setCanceled(true);
        });
        QCOMPARE(w.convertSamplingRate(in, path("long2_out.wav"), 44100), Result::Canceled);
    }
};

QTEST_GUILESS_MAIN(TestSamplingRate)
#include "tst_samplingrate.moc"
