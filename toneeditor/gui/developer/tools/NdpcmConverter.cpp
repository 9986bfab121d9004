#include "toneeditor/gui/developer/tools/NdpcmConverter.h"
#include "toneeditor/gui/developer/tools/NdpcmFrameWalk.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

// The predicting walk leans on 64-bit multiplies in vectors, which x86-64
// has with AVX-512; it is compiled for that extension alone and chosen at run
// time. Elsewhere the one-by-one walk does all the work.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KOV_NDPCM_PREDICTING 1
#define KOV_NDPCM_VECTOR_CODE __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw")))
#endif

namespace kov {
namespace dman {
namespace audio {

namespace {

constexpr int kStartGain = 0x7F7F;
constexpr int kGainStep = 100;
constexpr int kLargestScale = 65535;
constexpr qint64 kAccumulatorHalfRange = qint64(1) << 23;

// The code of a prediction error u with |u| <= scale is
//   (trunc(u * gain / scale) + 128) >> 8,
// which for integer u equals floor((u * gain + w) / (256 * scale)) with
// w = 128 * scale when u >= 0 and w = 129 * scale - 1 when u < 0 (truncation
// toward zero moves the rounding point of a negative error by almost one
// scale). With v = u + scale, in 0 to 2 * scale, that quotient is
// (v * multiplier + offset) >> 50 with multiplier = ceil(gain * 2^42 / scale)
// and the offset of u's sign: rounding the multiplier up adds less than
// (2 * scale + 1) / 2^50 to the exact quotient, less than the
// 1 / (256 * scale) that separates it from the next integer, so the code is
// exact; every term stays far below 2^63.
struct Quantizer {
    Quantizer(qint64 scale, qint64 gain)
        : multiplier(((gain << 42) + scale - 1) / scale)
        , offsetNonNegative((128 - gain) * (qint64(1) << 42))
        , offsetNegative((129 - gain) * (qint64(1) << 42) - (qint64(1) << 42) / scale)
    {
    }

    qint64 multiplier;
    qint64 offsetNonNegative;
    qint64 offsetNegative;
};

// The code of the error u = v - scale, with v in 0 to 2 x scale. For any
// other v the product wraps and the code is garbage, never kept.
inline qint64 codeOf(const Quantizer &quantizer, qint64 v, bool negative)
{
    const quint64 offset = quint64(negative ? quantizer.offsetNegative : quantizer.offsetNonNegative);
    return qint64(quint64(v) * quint64(quantizer.multiplier) + offset) >> 50;
}

inline bool outsideAccumulatorRange(qint64 accumulator)
{
    return quint64(accumulator + kAccumulatorHalfRange) >= quint64(2 * kAccumulatorHalfRange);
}

qint32 sampleAt(const uchar *pcm, qsizetype index)
{
    return qFromLittleEndian<qint16>(pcm + 2 * index);
}

// Encodes one frame of samples into codes starting from accumulator, raising
// the scale and starting the frame again whenever a prediction error exceeds
// it. Returns the scale the frame keeps, with accumulator moved past the
// frame, or 0 when the accumulator leaves its 24-bit range (the whole wave
// must then be encoded again with a lower gain).
int encodeFrame(const uchar *pcm, qsizetype length, int scale, int gain, qint64 &accumulator, char *codes)
{
    const qint64 frameStart = accumulator;
    for (;;) {
        const Quantizer quantizer(scale, gain);
        const quint64 multiplier = quint64(quantizer.multiplier);
        // The same multiplier, read where the compiler cannot see that it is
        // the same: otherwise it folds the two products back into one that
        // waits for the accumulator.
        const volatile quint64 multiplierAhead = multiplier;
        const qint64 twoScale = 2 * qint64(scale);
        qint64 a = frameStart;
        qsizetype j = 0;
        qint64 v = 0;
        // Each code needs the accumulator the previous code left: this chain
        // (a shift, a multiply, a subtraction, a shift, a multiply, an
        // addition per sample) bounds the encoder. v x multiplier is taken
        // as (sample + scale) x multiplier, which does not wait for the
        // accumulator, less (a >> 8) x multiplier; the parts wrap modulo
        // 2^64 and their difference, the true value, does not.
        for (; j < length; ++j) {
            const qint64 sample = sampleAt(pcm, j);
            const qint64 predicted = a >> 8;
            v = sample + scale - predicted;
            if (quint64(v) > quint64(twoScale))
                break;
            const quint64 product = quint64(sample + scale) * multiplierAhead;
            const quint64 aheadNegative = product + quint64(quantizer.offsetNegative);
            const quint64 aheadNonNegative = product + quint64(quantizer.offsetNonNegative);
            const quint64 ahead = sample < predicted ? aheadNegative : aheadNonNegative;
            const qint64 code = qint64(ahead - quint64(predicted) * multiplier) >> 50;
            codes[j] = char(code);
            a += code * twoScale;
            if (outsideAccumulatorRange(a))
                return 0;
        }
        if (j == length) {
            accumulator = a;
            return scale;
        }
        // The scale only grows, and at its largest it covers every error a
        // 24-bit accumulator can leave.
        scale = int(std::min<qint64>(std::abs(v - scale), kLargestScale));
    }
}

#ifdef KOV_NDPCM_PREDICTING

// The predicting walk. Within a frame the accumulator only moves by
// multiples of 2 x scale, and each code takes it close to 256 x sample
// whatever it was before: the accumulator after a sample depends on the one
// before only through which of its neighbouring values on that lattice the
// code lands on. So a guess of the accumulator before each sample (the
// lattice value nearest to where the previous sample puts it), stepped once,
// nearly always gives the true accumulator after it. The guesses of a chunk
// are stepped all at once; stepping each prediction again from the one
// before checks them, since a sample whose predecessor was right is then
// exact. The walk keeps those results and steps one by one only from a
// prediction that missed until one matches again, and from any sample whose
// error leaves the scale or whose accumulator leaves its range, where the
// one-by-one rules decide.
constexpr qsizetype kPredictionChunk = 128;

// A guess lands on the true accumulator's lattice value only while a code
// leaves little of the accumulator's past behind: with the full gain (a
// lower one leaves part of each error in the accumulator) and with a scale
// whose lattice steps are wide against the 256 parts of a sample that the
// shift drops. Elsewhere most guesses miss and the one-by-one walk is faster.
constexpr int kLeastPredictedScale = 256;

bool worthPredicting(int scale, int gain)
{
    return gain == kStartGain && scale >= kLeastPredictedScale;
}

struct PredictionBuffers {
    // Index 0 holds the value before the frame's first sample.
    std::array<qint64, NdpcmConverter::kFrameSamples + 1> samples;
    std::array<qint64, NdpcmConverter::kFrameSamples + 1> predicted;
    std::array<qint64, NdpcmConverter::kFrameSamples> stepped;
    std::array<uchar, NdpcmConverter::kFrameSamples> stepAgain;
};

inline qint64 stepFrom(const Quantizer &quantizer, qint64 scale, qint64 accumulator, qint64 sample, qint64 &code)
{
    const qint64 predictedSample = accumulator >> 8;
    code = codeOf(quantizer, sample + scale - predictedSample, sample < predictedSample);
    return accumulator + 2 * scale * code;
}

// Predicts and checks the samples from to to - 1; predicted[from - 1] is the
// true accumulator before them. The arrays do not overlap, which the
// compiler must know to run the loops in vectors.
KOV_NDPCM_VECTOR_CODE void predictChunk(const Quantizer &quantizer, qint64 scale, qint64 frameStart, qsizetype from,
                                        qsizetype to, const qint64 *__restrict samples, qint64 *__restrict predicted,
                                        qint64 *__restrict stepped, uchar *__restrict stepAgain, char *__restrict codes)
{
    const qint64 twoScale = 2 * scale;
    const qint64 reciprocal = (qint64(1) << 32) / twoScale;
    for (qsizetype j = from; j < to; ++j) {
        // |distance| < 2^25 and reciprocal <= 2^31: the product fits.
        const qint64 distance = 256 * samples[j - 1] + 128 - frameStart;
        const qint64 guess = frameStart + twoScale * ((distance * reciprocal + (qint64(1) << 31)) >> 32);
        qint64 code;
        predicted[j] = stepFrom(quantizer, scale, guess, samples[j], code);
    }
    for (qsizetype j = from; j < to; ++j) {
        const qint64 before = predicted[j - 1];
        qint64 code;
        const qint64 after = stepFrom(quantizer, scale, before, samples[j], code);
        const qint64 v = samples[j] + scale - (before >> 8);
        stepped[j] = after;
        codes[j] = char(code);
        stepAgain[j] = uchar((quint64(v) > quint64(twoScale)) | (after != predicted[j]) | outsideAccumulatorRange(after));
    }
}

// As encodeFrame, by prediction.
int encodeFramePredicting(const uchar *pcm, qsizetype length, int scale, int gain, qint64 &accumulator, char *codes,
                          PredictionBuffers &buffers)
{
    qint64 *samples = buffers.samples.data() + 1;
    qint64 *predicted = buffers.predicted.data() + 1;
    qint64 *stepped = buffers.stepped.data();
    uchar *stepAgain = buffers.stepAgain.data();
    for (qsizetype j = 0; j < length; ++j)
        samples[j] = sampleAt(pcm, j);
    samples[-1] = samples[0]; // only guesses read it

    const qint64 frameStart = accumulator;
    for (;;) {
        const Quantizer quantizer(scale, gain);
        const qint64 twoScale = 2 * qint64(scale);
        predicted[-1] = frameStart;
        qint64 a = frameStart;
        qint64 error = 0; // of the sample that leaves the scale, if one does
        for (qsizetype from = 0; from < length && error == 0; from += kPredictionChunk) {
            const qsizetype to = std::min(length, from + kPredictionChunk);
            predictChunk(quantizer, scale, frameStart, from, to, samples, predicted, stepped, stepAgain, codes);
            qsizetype j = from;
            while (j < to) {
                const auto *next = static_cast<const uchar *>(std::memchr(stepAgain + j, 1, size_t(to - j)));
                if (!next) {
                    a = stepped[to - 1];
                    break;
                }
                qsizetype k = next - stepAgain;
                if (k > j)
                    a = stepped[k - 1];
                // One by one until the accumulator meets its prediction again.
                do {
                    const qint64 u = samples[k] - (a >> 8);
                    if (std::abs(u) > scale) {
                        error = u;
                        break;
                    }
                    const qint64 code = codeOf(quantizer, u + scale, u < 0);
                    codes[k] = char(code);
                    a += code * twoScale;
                    if (outsideAccumulatorRange(a))
                        return 0;
                    ++k;
                } while (k < to && a != predicted[k - 1]);
                if (error != 0)
                    break;
                predicted[k - 1] = a; // the next chunk steps from it
                j = k;
            }
        }
        if (error == 0) {
            accumulator = a;
            return scale;
        }
        scale = int(std::min<qint64>(std::abs(error), kLargestScale));
    }
}

bool predictingWalkRuns()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
        && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
}

#endif // KOV_NDPCM_PREDICTING

// The accumulator after each of the first count samples, rebuilt from the
// stream as a decoder does: the values the encoder's last pass held.
std::vector<qint32> accumulatorsOf(const QByteArray &stream, qsizetype count)
{
    std::vector<qint32> accumulators(size_t(std::max<qsizetype>(count, 0)));
    const auto *bytes = reinterpret_cast<const uchar *>(stream.constData());
    qint64 a = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype frameAt = (i / NdpcmConverter::kFrameSamples) * NdpcmConverter::kFrameBytes;
        const qint64 scale = bytes[frameAt] | (bytes[frameAt + 1] << 8);
        a += 2 * qint64(qint8(bytes[frameAt + 2 + i % NdpcmConverter::kFrameSamples])) * scale;
        accumulators[size_t(i)] = qint32(a);
    }
    return accumulators;
}

// The rounded sample the decoder rebuilds after the sample at the given PCM
// byte address, or 0 when no sample follows it.
qint32 followingValue(const std::vector<qint32> &accumulators, quint32 address)
{
    const quint64 index = (quint64(address) >> 1) + 1;
    if (index >= accumulators.size())
        return 0;
    return (accumulators[index] + 128) >> 8;
}

} // namespace

quint32 NdpcmConverter::calcNDPCMAddress(unsigned int a)
{
    quint64 sample = a >> 1;
    if (sample == 0)
        sample = 1;
    const quint64 address = (sample / kFrameSamples) * kFrameBytes + sample % kFrameSamples + 2;
    return quint32(address); // below 2^32 for every 32-bit byte address
}

bool ndpcmPredictingWalkAvailable()
{
#ifdef KOV_NDPCM_PREDICTING
    static const bool available = predictingWalkRuns();
    return available;
#else
    return false;
#endif
}

QByteArray ndpcmStream(const QByteArray &pcmBytes, NdpcmFrameWalk walk)
{
    const qsizetype count = pcmBytes.size() / 2;
    const auto *pcm = reinterpret_cast<const uchar *>(pcmBytes.constData());
    const qsizetype frames = (count + NdpcmConverter::kFrameSamples - 1) / NdpcmConverter::kFrameSamples;
    QByteArray output(count + 2 * frames, Qt::Uninitialized);
    char *out = output.data();
#ifdef KOV_NDPCM_PREDICTING
    const bool predicting = walk == NdpcmFrameWalk::Predicting && ndpcmPredictingWalkAvailable();
    PredictionBuffers buffers;
#else
    Q_UNUSED(walk);
#endif

    int gain = kStartGain;
    bool restartWave = true;
    while (restartWave) {
        restartWave = false;
        qint64 accumulator = 0;
        qint32 previous = 0;
        for (qsizetype start = 0; start < count; start += NdpcmConverter::kFrameSamples) {
            const qsizetype frameLength = std::min<qsizetype>(NdpcmConverter::kFrameSamples, count - start);
            const uchar *frame = pcm + 2 * start;
            // Each difference from its own two loads, so that the loop has
            // no carried value but the maximum and vectorises.
            int scale = std::abs(sampleAt(frame, 0) - previous);
            for (qsizetype j = 1; j < frameLength; ++j)
                scale = std::max(scale, std::abs(sampleAt(frame, j) - sampleAt(frame, j - 1)));
            previous = sampleAt(frame, frameLength - 1);
            if (scale == 0)
                scale = kLargestScale;

            char *frameOut = out + (start / NdpcmConverter::kFrameSamples) * NdpcmConverter::kFrameBytes;
#ifdef KOV_NDPCM_PREDICTING
            if (predicting && worthPredicting(scale, gain))
                scale = encodeFramePredicting(frame, frameLength, scale, gain, accumulator, frameOut + 2, buffers);
            else
#endif
                scale = encodeFrame(frame, frameLength, scale, gain, accumulator, frameOut + 2);
            if (scale == 0) {
                gain = std::max(0, gain - kGainStep);
                restartWave = true;
                break;
            }
            frameOut[0] = char(scale & 0xFF);
            frameOut[1] = char((scale >> 8) & 0xFF);
        }
    }
    return output;
}

NdpcmConverterIoData NdpcmConverter::pcmToNdpcm(NdpcmConverterIoData io) const
{
    const qsizetype count = io.samples.size() / 2;
    const QByteArray output = ndpcmStream(io.samples, NdpcmFrameWalk::Predicting);

    std::vector<qint32> accumulators;
    if (!io.parameters.isEmpty())
        accumulators = accumulatorsOf(output, count);
    io.samples = output;

    for (NdpcmParameter &marker : io.parameters) {
        marker.value1 = followingValue(accumulators, marker.address1);
        marker.value2 = followingValue(accumulators, marker.address2);
        marker.address1 = calcNDPCMAddress(marker.address1);
        // Kept to 32 bits: an address beyond 2^24 saturates instead of
        // wrapping onto a small, valid-looking one.
        const quint64 scaled = quint64(calcNDPCMAddress(marker.address2)) * 256;
        marker.address2 = quint32(std::min<quint64>(scaled, 0xFFFFFFFFu));
        marker.address3 = calcNDPCMAddress(marker.address3);
    }
    return io;
}

} // namespace audio
} // namespace dman
} // namespace kov
