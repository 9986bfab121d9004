#include "toneeditor/gui/developer/tools/NdpcmConverter.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <vector>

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
            if (quint64(a + kAccumulatorHalfRange) >= quint64(2 * kAccumulatorHalfRange))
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

NdpcmConverterIoData NdpcmConverter::pcmToNdpcm(NdpcmConverterIoData io) const
{
    const qsizetype count = io.samples.size() / 2;
    const auto *pcm = reinterpret_cast<const uchar *>(io.samples.constData());
    const qsizetype frames = (count + kFrameSamples - 1) / kFrameSamples;
    QByteArray output(count + 2 * frames, Qt::Uninitialized);
    char *out = output.data();

    int gain = kStartGain;
    bool restartWave = true;
    while (restartWave) {
        restartWave = false;
        qint64 accumulator = 0;
        qint32 previous = 0;
        for (qsizetype start = 0; start < count; start += kFrameSamples) {
            const qsizetype frameLength = std::min<qsizetype>(kFrameSamples, count - start);
            const uchar *frame = pcm + 2 * start;
            // Each difference from its own two loads, so that the loop has
            // no carried value but the maximum and vectorises.
            int scale = std::abs(sampleAt(frame, 0) - previous);
            for (qsizetype j = 1; j < frameLength; ++j)
                scale = std::max(scale, std::abs(sampleAt(frame, j) - sampleAt(frame, j - 1)));
            previous = sampleAt(frame, frameLength - 1);
            if (scale == 0)
                scale = kLargestScale;

            char *frameOut = out + (start / kFrameSamples) * kFrameBytes;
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
