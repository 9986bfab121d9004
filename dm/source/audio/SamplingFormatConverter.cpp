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
    const double nb0 = b0 / a0, nb1 = b1 / a0, nb2 = b2 / a0, na1 = a1 / a0, na2 = a2 / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // in and out may be one array: out[n] is written after in[n] is read,
    // and older inputs live in the state.
    for (quint64 n = 0; n < count; ++n) {
        const double x = in.value(n);
        const double y = nb0 * x + nb1 * x1 + nb2 * x2 - na1 * y1 - na2 * y2;
        out[n] = y;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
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

    for (quint64 j = 0; j < frames; ++j) {
        (*left)[j] = samples->value(2 * j);
        (*right)[j] = samples->value(2 * j + 1);
        emitProgress(Stage::SplitChannels, double(j) / double(frames) * 0.5, j);
    }
    if (step > 1.0) {
        // Direct form I keeps the inputs it still needs, so each channel is
        // filtered in place: the same values as through a copy, one pass
        // less.
        CLpf lpf;
        lpf.calc_coeffs(inRate, 0.5 * outputRate, ButterworthQ);
        lpf.operate(*left, *left, frames);
        emitProgress(Stage::SplitChannels, 0.75, 0);
        lpf.operate(*right, *right, frames);
    }
    emitProgress(Stage::SplitChannels, 1.0, 0);

    // The arrays were sized on fresh files, so the padding is zero already.
    for (quint64 j = 0; j < frames; ++j) {
        (*paddedLeft)[h2 + j] = double(float(left->value(j)));
        (*paddedRight)[h2 + j] = double(float(right->value(j)));
        emitProgress(Stage::Pad, double(j) / double(frames), j);
    }
    emitProgress(Stage::Pad, 1.0, 0);

    trace(" (3)Interpolation \n");
    std::vector<double> coefficients(std::size_t(65536) * n);
    std::vector<bool> known(65536, false);
    double pos = double(h2);
    quint64 k = 0;
    // The step accumulates its rounding errors; the output never grows past
    // its arrays, however they add up.
    while (quint64(pos) - h2 < frames && k < cap) {
        const quint64 at = quint64(pos);
        const int frac = int((pos - double(at)) * 65535.0);
        double l = 0;
        double r = 0;
        if (frac == 0) {
            l = paddedLeft->value(at);
            r = paddedRight->value(at);
        } else {
            // The coefficients depend on the quantised fraction alone; a
            // conversion meets few of them again and again.
            const std::size_t slot = std::size_t(frac) * n;
            if (!known[std::size_t(frac)]) {
                lagcoef(points, 65535, frac);
                std::copy(lagc, lagc + n, coefficients.begin() + std::ptrdiff_t(slot));
                known[std::size_t(frac)] = true;
            }
            const double *c = coefficients.data() + slot;
            const quint64 first = at + 1 - h2;
            const double *pl = paddedLeft->span(first, n);
            for (quint64 i = 0; i < n; ++i)
                l += c[i] * pl[i];
            const double *pr = paddedRight->span(first, n);
            for (quint64 i = 0; i < n; ++i)
                r += c[i] * pr[i];
        }
        (*left)[k] = l;
        (*right)[k] = r;
        pos += step;
        ++k;
        emitProgress(Stage::Interpolate, frames ? (pos - double(h2)) / double(frames) : 1.0, k);
    }
    traceCount("   output sample number = ", k);
    emitProgress(Stage::Interpolate, 1.0, 0);

    trace(" (3.5)lpf 2 \n");
    if (outputRate > int(inRate)) {
        CLpf lpf;
        lpf.calc_coeffs(outputRate, 0.5 * inRate, ButterworthQ);
        lpf.operate(*left, *left, k);
        emitProgress(Stage::SecondFilter, 0.5, 0);
        lpf.operate(*right, *right, k);
    }
    emitProgress(Stage::SecondFilter, 1.0, 0);

    trace(" (4)Outputfile write \n");
    for (quint64 i = 0; i < k; ++i) {
        (*samples)[2 * i] = toSample(left->value(i));
        (*samples)[2 * i + 1] = toSample(right->value(i));
        emitProgress(Stage::WriteOutput, double(i) / double(k) * 0.5, i);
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
