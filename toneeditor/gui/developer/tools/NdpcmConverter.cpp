#include "toneeditor/gui/developer/tools/NdpcmConverter.h"
#include "toneeditor/gui/developer/tools/NdpcmFrameWalk.h"

#include <QtEndian>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
#define KOV_NDPCM_INLINE inline __attribute__((always_inline))
#include <immintrin.h>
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

// The largest step between neighbouring samples of a frame, the first one
// taken from previous, the last sample of the frame before. SSE2, which
// every x86-64 processor has, takes eight steps at a time: the plain loop
// stays scalar where the compiler vectorises only the cheapest loops (gcc
// at -O2).
int largestStep(const uchar *frame, qsizetype length, qint32 previous)
{
    int largest = std::abs(sampleAt(frame, 0) - previous);
    qsizetype j = 1;
#ifdef __SSE2__
    // A step is max - min of its two samples, exact as an unsigned 16-bit
    // number; the signed maximum orders those with their top bit flipped.
    const __m128i flip = _mm_set1_epi16(qint16(-0x8000));
    __m128i most = flip; // a step of 0
    for (; j + 8 <= length; j += 8) {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i *>(frame + 2 * j));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(frame + 2 * (j - 1)));
        const __m128i step = _mm_sub_epi16(_mm_max_epi16(at, before), _mm_min_epi16(at, before));
        most = _mm_max_epi16(most, _mm_xor_si128(step, flip));
    }
    most = _mm_max_epi16(most, _mm_shuffle_epi32(most, _MM_SHUFFLE(1, 0, 3, 2)));
    most = _mm_max_epi16(most, _mm_shuffle_epi32(most, _MM_SHUFFLE(2, 3, 0, 1)));
    most = _mm_max_epi16(most, _mm_shufflelo_epi16(most, _MM_SHUFFLE(2, 3, 0, 1)));
    largest = std::max(largest, int(quint16(_mm_cvtsi128_si32(most)) ^ 0x8000u));
#endif
    for (; j < length; ++j)
        largest = std::max(largest, std::abs(sampleAt(frame, j) - sampleAt(frame, j - 1)));
    return largest;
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

// gcc 12's AVX-512 headers start the shifts and the lane rotation from a
// deliberately undefined vector and then warn that it may be uninitialized.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Of the eight lanes from an index on, those before an end count places away.
inline __mmask8 lanesBefore(qsizetype count)
{
    return count >= 8 ? __mmask8(0xFF) : __mmask8((1u << count) - 1);
}

// The samples of a frame as 64-bit numbers, eight at a time.
KOV_NDPCM_VECTOR_CODE void widenSamples(const uchar *pcm, qsizetype length, qint64 *samples)
{
    for (qsizetype j = 0; j < length; j += 8) {
        const __mmask8 lanes = lanesBefore(length - j);
        const __m128i pcmLanes = _mm_maskz_loadu_epi16(lanes, pcm + 2 * j);
        _mm512_mask_storeu_epi64(samples + j, lanes, _mm512_cvtepi16_epi64(pcmLanes));
    }
}

// A frame's scale and quantizer in every lane.
struct LaneConstants {
    __m512i scale;
    __m512i twoScale;
    __m512i multiplier;
    __m512i offsetNonNegative;
    __m512i offsetNegative;
};

// The accumulators after stepping eight samples, each from the accumulator
// in its lane, with their codes and their errors plus the scale (v): the
// one-by-one step's arithmetic (codeOf), wrapping modulo 2^64 as there.
struct LaneSteps {
    __m512i after;
    __m512i code;
    __m512i v;
};

KOV_NDPCM_VECTOR_CODE KOV_NDPCM_INLINE LaneSteps stepLanes(const LaneConstants &k, __m512i before, __m512i sample)
{
    LaneSteps s;
    const __m512i predictedSample = _mm512_srai_epi64(before, 8);
    s.v = _mm512_sub_epi64(_mm512_add_epi64(sample, k.scale), predictedSample);
    const __mmask8 negative = _mm512_cmplt_epi64_mask(sample, predictedSample);
    const __m512i offset = _mm512_mask_blend_epi64(negative, k.offsetNonNegative, k.offsetNegative);
    s.code = _mm512_srai_epi64(_mm512_add_epi64(_mm512_mullo_epi64(s.v, k.multiplier), offset), 50);
    s.after = _mm512_add_epi64(before, _mm512_mullo_epi64(s.code, k.twoScale));
    return s;
}

// Predicts and checks the samples from to to - 1; predicted[from - 1] is the
// true accumulator before them. Written with the vector instructions
// themselves rather than left to the compiler: a compiler that keeps these
// loops scalar (gcc at -O2 does) branches on the sign of every error, which
// is as good as random, and runs far slower than the one-by-one walk.
KOV_NDPCM_VECTOR_CODE void predictChunk(const Quantizer &quantizer, qint64 scale, qint64 frameStart, qsizetype from,
                                        qsizetype to, const qint64 *samples, qint64 *predicted, qint64 *stepped,
                                        uchar *stepAgain, char *codes)
{
    const qint64 twoScale = 2 * scale;
    const LaneConstants k{_mm512_set1_epi64(scale), _mm512_set1_epi64(twoScale), _mm512_set1_epi64(quantizer.multiplier),
                          _mm512_set1_epi64(quantizer.offsetNonNegative), _mm512_set1_epi64(quantizer.offsetNegative)};
    const __m512i start = _mm512_set1_epi64(frameStart);
    // |distance| < 2^25 and reciprocal <= 2^31: the product fits.
    const __m512i distanceBias = _mm512_set1_epi64(128 - frameStart);
    const __m512i reciprocal = _mm512_set1_epi64((qint64(1) << 32) / twoScale);
    const __m512i half = _mm512_set1_epi64(qint64(1) << 31);
    const __m512i rangeBias = _mm512_set1_epi64(kAccumulatorHalfRange);
    const __m512i range = _mm512_set1_epi64(2 * kAccumulatorHalfRange);
    const __m512i one = _mm512_set1_epi64(1);
    // Lane 7 holds the prediction before the next eight samples.
    __m512i previous = _mm512_set1_epi64(predicted[from - 1]);
    for (qsizetype j = from; j < to; j += 8) {
        const __mmask8 lanes = lanesBefore(to - j);
        const __m512i sample = _mm512_maskz_loadu_epi64(lanes, samples + j);
        const __m512i sampleBefore = _mm512_maskz_loadu_epi64(lanes, samples + j - 1);
        // The guess: the lattice value nearest to 256 x the sample before.
        const __m512i distance = _mm512_add_epi64(_mm512_slli_epi64(sampleBefore, 8), distanceBias);
        const __m512i steps = _mm512_srai_epi64(_mm512_add_epi64(_mm512_mullo_epi64(distance, reciprocal), half), 32);
        const __m512i guess = _mm512_add_epi64(start, _mm512_mullo_epi64(k.twoScale, steps));
        const __m512i prediction = stepLanes(k, guess, sample).after;
        _mm512_mask_storeu_epi64(predicted + j, lanes, prediction);
        // Each prediction stepped again from the one before it.
        const __m512i before = _mm512_alignr_epi64(prediction, previous, 7);
        previous = prediction;
        const LaneSteps checked = stepLanes(k, before, sample);
        _mm512_mask_storeu_epi64(stepped + j, lanes, checked.after);
        _mm512_mask_cvtepi64_storeu_epi8(codes + j, lanes, checked.code);
        const __mmask8 again = _mm512_cmpgt_epu64_mask(checked.v, k.twoScale)
            | _mm512_cmpneq_epi64_mask(checked.after, prediction)
            | _mm512_cmpge_epu64_mask(_mm512_add_epi64(checked.after, rangeBias), range);
        _mm512_mask_cvtepi64_storeu_epi8(stepAgain + j, lanes, _mm512_maskz_mov_epi64(again, one));
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// As encodeFrame, by prediction.
int encodeFramePredicting(const uchar *pcm, qsizetype length, int scale, int gain, qint64 &accumulator, char *codes,
                          PredictionBuffers &buffers)
{
    qint64 *samples = buffers.samples.data() + 1;
    qint64 *predicted = buffers.predicted.data() + 1;
    qint64 *stepped = buffers.stepped.data();
    uchar *stepAgain = buffers.stepAgain.data();
    widenSamples(pcm, length, samples);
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
            int scale = largestStep(frame, frameLength, previous);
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
