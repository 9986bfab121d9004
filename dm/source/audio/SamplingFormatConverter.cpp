#include "dm/source/audio/SamplingFormatConverter.h"

#include "dm/source/comm/CommandTypes.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace kov {
namespace dman {
namespace audio {

using file::WaveFileHeader;
using Result = WaveConverter::Result;

double lagc[kLagcSize];

namespace {

// n! for every n a double holds; larger ones are infinite.
const std::array<double, kLagcSize> &factorials()
{
    static const std::array<double, kLagcSize> table = [] {
        std::array<double, kLagcSize> t{};
        t[0] = 1.0;
        for (int n = 1; n < kLagcSize; ++n)
            t[std::size_t(n)] = t[std::size_t(n - 1)] * n;
        return t;
    }();
    return table;
}

void trace(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

void traceCount(const char *label, quint64 count)
{
    std::printf("%s%llu\n", label, static_cast<unsigned long long>(count));
    std::fflush(stdout);
}

qint16 toSample(double value)
{
    if (value > 32767.0)
        return 32767;
    if (value < -32768.0)
        return -32768;
    return static_cast<qint16>(value); // toward zero
}

// A work array on a temporary file of its own, sized before use.
template <typename T>
std::unique_ptr<WorkArray<T>> makeArray(quint64 elements)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || !file->resize(qint64(elements * sizeof(T))))
        return nullptr;
    return std::make_unique<WorkArray<T>>(file.release(), true);
}

// One channel's interpolated value: the coefficients times the points, summed
// in index order. The count known at compile time unrolls the loop.
template <int Points>
double interpolate(const double *coefficients, const double *points)
{
    double sum = 0;
    for (int i = 0; i < Points; ++i)
        sum += coefficients[i] * points[i];
    return sum;
}

double interpolate(const double *coefficients, const double *points, quint64 count)
{
    double sum = 0;
    for (quint64 i = 0; i < count; ++i)
        sum += coefficients[i] * points[i];
    return sum;
}

struct StageShare {
    double scale;
    double base;
};
constexpr StageShare kStageShares[] = {{5, 0}, {5, 5}, {10, 10}, {25, 20}, {40, 45}, {10, 85}, {5, 95}};

} // namespace

int lagcoef(int points, int denominator, int numerator)
{
    if (points < 2 || points > kLagcSize || points % 2 != 0 || denominator == 0)
        return 0;
    const double x = double(numerator) / double(denominator);
    const int h = points / 2;
    double product = 1.0;
    for (int j = 0; j < points; ++j)
        product *= x - double(j - h + 1);
    const std::array<double, kLagcSize> &fact = factorials();
    for (int j = 0; j < points; ++j) {
        const double sign = ((points - 1 - j) % 2) ? -1.0 : 1.0;
        const double node = double(j - h + 1);
        lagc[j] = sign * product / ((x - node) * fact[std::size_t(j)] * fact[std::size_t(points - 1 - j)]);
    }
    return 0;
}

void CLpf::calc_coeffs(double samplingRate, double cutoff, double q)
{
    const double w0 = 6.283185307179586 * cutoff / samplingRate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    b0 = (1.0 - c) / 2.0;
    b1 = 1.0 - c;
    b2 = (1.0 - c) / 2.0;
    a0 = 1.0 + alpha;
    a1 = -2.0 * c;
    a2 = 1.0 - alpha;
}

int CLpf::operate(WorkArray<double> &in, WorkArray<double> &out, int count)
{
    operate(in, out, quint64(std::max(count, 0)));
    return count;
}

int CLpf::operate(WorkArray<double> &in, WorkArray<double> &out, quint64 count)
{
    Run run(*this);
    // in and out may be one array: out[n] is written after in[n] is read,
    // and older inputs live in the state.
    for (quint64 n = 0; n < count; ++n)
        out[n] = run(in.value(n));
    return int(std::min<quint64>(count, quint64(INT_MAX)));
}

SamplingFormatConverter::SamplingFormatConverter(QObject *parent)
    : QObject(parent)
    , m_copyBuffer(CopyBlockSize)
{
}

SamplingFormatConverter::~SamplingFormatConverter() = default;

void SamplingFormatConverter::cancel()
{
    QMutexLocker locker(&m_mutex);
    m_canceled.store(true);
    m_resumed.wakeAll();
}

void SamplingFormatConverter::suspendChangeRequired(bool suspended)
{
    QMutexLocker locker(&m_mutex);
    m_suspended.store(suspended);
    m_resumed.wakeAll();
}

void SamplingFormatConverter::emitProgress(Stage::E stage, double fraction, quint64 index)
{
    if ((index & 0xFFFFu) != 0)
        return;
    if (stage < Stage::Setup || stage > Stage::WriteOutput) {
        qDebug() << "ineffective phase: SamplingFormatConverter::emitProgress";
        return;
    }
    const StageShare share = kStageShares[stage];
    Q_EMIT progress((share.scale * fraction + share.base) / 100.0);
    QMutexLocker locker(&m_mutex);
    // A cancel ends a suspension.
    while (m_suspended.load() && !m_canceled.load())
        m_resumed.wait(&m_mutex);
    if (m_canceled.load())
        throw comm::CommandErrorCode::Canceled;
}

Result::E SamplingFormatConverter::convert(const QString &input, const QString &output, int points,
                                           int outputRate)
{
    try {
        return run(input, output, points, outputRate);
    } catch (comm::CommandErrorCode::T code) {
        // The work arrays are gone with their owners by now.
        return code == comm::CommandErrorCode::Canceled ? Result::Canceled : Result::OutputError;
    }
}

Result::E SamplingFormatConverter::run(const QString &input, const QString &output, int points, int outputRate)
{
    trace("\n (1)read input wav file \n");
    WaveFileHeader h;
    const WaveFileHeader::ParseResult::E parsed = h.parse(input);
    if (parsed != WaveFileHeader::ParseResult::Success)
        return WaveConverter::WfhResultToWcResult(parsed);
    // Rates of 0 would make the step meaningless or the loop endless; other
    // layouts would be read as something they are not.
    if (h.bitsPerSample() != 16 || h.channels() != 2 || h.blockAlign() != 4 || outputRate <= 0
        || points < 2 || points > kLagcSize || points % 2 != 0)
        return Result::Unsupported;

    const quint64 frames = h.frames();
    const quint32 inRate = h.sampleRate();
    const double step = double(inRate) / double(outputRate);
    const quint64 expected = quint64(double(frames) / step + 0.5) + 1;
    traceCount("   expected output sample number = ", expected);
    // The output's sizes are 32-bit.
    if (expected * 4 + WaveFileHeader::CanonicalHeaderSize > 0xFFFFFFFFull)
        return Result::Unsupported;
    const quint64 cap = std::max(frames, expected);
    const quint64 n = quint64(points);
    const quint64 h2 = n / 2;

    auto samples = makeArray<qint16>(2 * cap);
    auto paddedLeft = makeArray<double>(cap + n);
    auto paddedRight = makeArray<double>(cap + n);
    auto left = makeArray<double>(cap);
    auto right = makeArray<double>(cap);
    if (!samples || !paddedLeft || !paddedRight || !left || !right)
        return Result::OutputError;
    emitProgress(Stage::Setup, 1.0, 0);

    trace(" (2)Data read & Band limit \n");
    {
        QFile in(input);
        if (!in.open(QIODevice::ReadOnly) || !in.seek(h.dataStart()))
            return Result::InputError;
        // Whole frames of the audio data only: bytes after it are not audio.
        QIODevice *target = samples->device();
        const quint64 total = frames * 4;
        quint64 copied = 0;
        if (!target->seek(0))
            return Result::OutputError;
        while (copied < total) {
            const qint64 want = qint64(std::min<quint64>(CopyBlockSize, total - copied));
            const qint64 got = in.read(m_copyBuffer.data(), want);
            if (got != want)
                return Result::InputError;
            if (target->write(m_copyBuffer.data(), got) != got)
                return Result::OutputError;
            copied += quint64(got);
            emitProgress(Stage::ReadInput, std::min(1.0, double(copied) / double(total)), 0);
        }
        emitProgress(Stage::ReadInput, 1.0, 0);
    }

    // A pass that does the work of two neighbouring stages reports through
    // both their shares in turn, all of the first and the second up to
    // secondEnd, so that the overall fraction rises evenly.
    const auto passProgress = [this](Stage::E first, double secondEnd, double fraction, quint64 index) {
        const Stage::E second = Stage::E(first + 1);
        const double firstScale = kStageShares[first].scale;
        const double at = fraction * (firstScale + kStageShares[second].scale * secondEnd);
        if (at < firstScale)
            emitProgress(first, at / firstScale, index);
        else
            emitProgress(second, (at - firstScale) / kStageShares[second].scale, index);
    };

    // Splitting the channels, the first filter and the padding share one
    // pass: each frame is read once and goes, filtered when the rate goes
    // down, straight into the padded arrays, whose padding is zero already
    // (they were sized on fresh files). The filter meets every channel's
    // values in order from a zero state, so the padded arrays hold what
    // separate passes over left and right would have left there; left and
    // right are first written by the interpolation. The output goes a window
    // at a time, so that no window is read before it is replaced.
    {
        std::optional<CLpf::Run> filterLeft;
        std::optional<CLpf::Run> filterRight;
        if (step > 1.0) {
            CLpf lpf;
            lpf.calc_coeffs(inRate, 0.5 * outputRate, ButterworthQ);
            filterLeft.emplace(lpf);
            filterRight.emplace(lpf);
        }
        for (quint64 j = 0; j < frames;) {
            passProgress(Stage::SplitChannels, 1.0, double(j) / double(frames), j);
            const quint64 count = std::min(frames - j, kWorkWindow);
            double *pl = paddedLeft->writeSpan(h2 + j, count);
            double *pr = paddedRight->writeSpan(h2 + j, count);
            for (quint64 done = 0; done < count;) {
                // A window of the sample file holds half as many frames.
                const quint64 piece = std::min(count - done, kWorkWindow / 2);
                const qint16 *in = samples->span(2 * (j + done), 2 * piece);
                for (quint64 i = 0; i < piece; ++i) {
                    double l = in[2 * i];
                    double r = in[2 * i + 1];
                    if (filterLeft) {
                        l = (*filterLeft)(l);
                        r = (*filterRight)(r);
                    }
                    pl[done + i] = double(float(l));
                    pr[done + i] = double(float(r));
                }
                done += piece;
            }
            j += count;
        }
        emitProgress(Stage::Pad, 1.0, 0);
    }

    trace(" (3)Interpolation \n");
    std::vector<double> coefficients(std::size_t(65536) * n);
    std::vector<char> known(65536, 0);
    double pos = double(h2);
    quint64 k = 0;
    double *outLeft = nullptr;
    double *outRight = nullptr;
    quint64 spanStart = 0;
    quint64 spanEnd = 0;
    // The padded arrays are read through pointers into their windows, which
    // move only when an output's points leave them: the position only grows.
    const double *windowLeft = nullptr;
    const double *windowRight = nullptr;
    quint64 windowFirst = 0;
    quint64 windowLimit = 0;
    // The step accumulates its rounding errors; the output never grows past
    // its arrays, however they add up. The position stays far below 2^63, so
    // it is truncated through the cheaper signed conversion.
    while (quint64(qint64(pos)) - h2 < frames && k < cap) {
        if (k == spanEnd) {
            spanStart = k;
            spanEnd = k + std::min(cap - k, kWorkWindow);
            outLeft = left->writeSpan(k, spanEnd - k);
            outRight = right->writeSpan(k, spanEnd - k);
        }
        const qint64 whole = qint64(pos);
        const quint64 at = quint64(whole);
        const int frac = int((pos - double(whole)) * 65535.0);
        // The n points around the position, at - h2 + 1 to at + h2.
        const quint64 first = at + 1 - h2;
        if (first < windowFirst || first + n > windowLimit) {
            windowLeft = paddedLeft->span(first, n);
            windowRight = paddedRight->span(first, n);
            windowFirst = first;
            windowLimit = std::min(paddedLeft->windowStart(), paddedRight->windowStart()) + kWorkWindow;
        }
        const double *pl = windowLeft + (first - windowFirst);
        const double *pr = windowRight + (first - windowFirst);
        double l = 0;
        double r = 0;
        if (frac == 0) {
            l = pl[h2 - 1];
            r = pr[h2 - 1];
        } else {
            // The coefficients depend on the quantised fraction alone; a
            // conversion meets few of them again and again.
            const std::size_t slot = std::size_t(frac) * n;
            if (!known[std::size_t(frac)]) {
                lagcoef(points, 65535, frac);
                std::copy(lagc, lagc + n, coefficients.begin() + std::ptrdiff_t(slot));
                known[std::size_t(frac)] = 1;
            }
            const double *c = coefficients.data() + slot;
            if (n == quint64(WaveConverterPoints)) {
                l = interpolate<WaveConverterPoints>(c, pl);
                r = interpolate<WaveConverterPoints>(c, pr);
            } else {
                l = interpolate(c, pl, n);
                r = interpolate(c, pr, n);
            }
        }
        outLeft[k - spanStart] = l;
        outRight[k - spanStart] = r;
        pos += step;
        ++k;
        if ((k & 0xFFFFu) == 0)
            emitProgress(Stage::Interpolate, frames ? (pos - double(h2)) / double(frames) : 1.0, k);
    }
    if (outLeft) {
        // The last window reaches past the output: its rest is zero, never
        // read.
        std::fill(outLeft + (k - spanStart), outLeft + (spanEnd - spanStart), 0.0);
        std::fill(outRight + (k - spanStart), outRight + (spanEnd - spanStart), 0.0);
    }
    traceCount("   output sample number = ", k);
    emitProgress(Stage::Interpolate, 1.0, 0);

    // When the rate goes up, the second filter runs while the output is
    // written, over each channel in order from a zero state as a pass of its
    // own would: left and right are read once.
    trace(" (3.5)lpf 2 \n");
    std::optional<CLpf::Run> filterLeft;
    std::optional<CLpf::Run> filterRight;
    if (outputRate > int(inRate)) {
        CLpf lpf;
        lpf.calc_coeffs(outputRate, 0.5 * inRate, ButterworthQ);
        filterLeft.emplace(lpf);
        filterRight.emplace(lpf);
    } else {
        emitProgress(Stage::SecondFilter, 1.0, 0);
    }
    trace(" (4)Outputfile write \n");
    for (quint64 i = 0; i < k;) {
        const double fraction = double(i) / double(k);
        if (filterLeft)
            passProgress(Stage::SecondFilter, 0.5, fraction, i);
        else
            emitProgress(Stage::WriteOutput, fraction * 0.5, i);
        // A window of the sample file holds half as many frames.
        const quint64 count = std::min(k - i, kWorkWindow / 2);
        const double *l = left->span(i, count);
        const double *r = right->span(i, count);
        qint16 *out = samples->writeSpan(2 * i, 2 * count);
        for (quint64 x = 0; x < count; ++x) {
            double lv = l[x];
            double rv = r[x];
            if (filterLeft) {
                lv = (*filterLeft)(lv);
                rv = (*filterRight)(rv);
            }
            out[2 * x] = toSample(lv);
            out[2 * x + 1] = toSample(rv);
        }
        i += count;
    }
    samples->flush();
    left->flush();
    right->flush();
    paddedLeft->flush();
    paddedRight->flush();
    if (samples->failed() || left->failed() || right->failed() || paddedLeft->failed()
        || paddedRight->failed())
        return Result::OutputError;

    const quint64 dataSize = 4 * k;
    const QByteArray header = WaveFileHeader::createHeader(quint32(dataSize), quint32(outputRate), 16, 2);
    QFile out(output);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !out.resize(qint64(dataSize + WaveFileHeader::CanonicalHeaderSize))
        || out.write(header) != header.size())
        return Result::OutputError;
    QIODevice *source = samples->device();
    if (!source->seek(0))
        return Result::OutputError;
    quint64 copied = 0;
    while (copied < dataSize) {
        const qint64 want = qint64(std::min<quint64>(CopyBlockSize, dataSize - copied));
        if (source->read(m_copyBuffer.data(), want) != want || out.write(m_copyBuffer.data(), want) != want)
            return Result::OutputError;
        copied += quint64(want);
        emitProgress(Stage::WriteOutput, 0.5 + 0.5 * double(copied) / double(dataSize), 0);
    }
    if (!out.flush())
        return Result::OutputError;
    out.close();
    emitProgress(Stage::WriteOutput, 1.0, 0);
    return Result::Converted;
}

} // namespace audio
} // namespace dman
} // namespace kov
