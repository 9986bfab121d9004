#include "toneeditor/gui/developer/NdpcmConverter.h"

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
constexpr qint64 kAccumulatorHalfRange = qint64(1) << 23;

// The rounded sample the decoder rebuilds after the sample at the given PCM
// byte address, or 0 when no sample follows it.
qint32 followingValue(const std::vector<qint32> &accumulators, quint32 address)
{
    const quint64 index = (quint64(address) >> 1) + 1;
    if (index >= accumulators.size())
        return 0;
    return (accumulators[index] + 128) >> 8;
}

// n / d truncated toward zero without a division: the encoder divides once
// per sample, and a division would cost more than the rest of the step.
// For |n| < 2^31 and d < 2^16 the quotient is (|n| * m) >> (31 + l) with
// l = ceil(log2 d) and m = ceil(2^(31 + l) / d), exactly (the product stays
// below 2^64).
class Divisor
{
public:
    explicit Divisor(quint32 d)
    {
        int l = 0;
        while ((quint64(1) << l) < d)
            ++l;
        m_shift = 31 + l;
        m_multiplier = ((quint64(1) << m_shift) + d - 1) / d;
    }
    qint64 divide(qint64 n) const
    {
        const quint64 magnitude = quint64(n < 0 ? -n : n);
        const qint64 q = qint64((magnitude * m_multiplier) >> m_shift);
        return n < 0 ? -q : q;
    }

private:
    quint64 m_multiplier = 1;
    int m_shift = 0;
};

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
    std::vector<qint32> input(static_cast<size_t>(count));
    const auto *bytes = reinterpret_cast<const uchar *>(io.samples.constData());
    for (qsizetype i = 0; i < count; ++i)
        input[size_t(i)] = qFromLittleEndian<qint16>(bytes + 2 * i);

    std::vector<qint32> accumulators(size_t(count), 0);
    QByteArray output;
    int gain = kStartGain;

    bool restartWave = true;
    while (restartWave) {
        restartWave = false;
        output.clear();
        output.reserve(count + 2 * (count / kFrameSamples + 1));
        qint64 accumulator = 0;
        qint32 previous = 0;
        for (qsizetype start = 0; start < count && !restartWave; start += kFrameSamples) {
            const qsizetype frameLength = std::min<qsizetype>(kFrameSamples, count - start);
            const qint32 *frame = input.data() + start;

            qint64 scale = 0;
            for (qsizetype j = 0; j < frameLength; ++j)
                scale = std::max<qint64>(scale, std::llabs(qint64(frame[j]) - (j ? frame[j - 1] : previous)));
            if (scale == 0)
                scale = 65535;

            const qint64 frameStart = accumulator;
            Divisor divisor{quint32(scale)};
            const qsizetype frameAt = output.size();
            output.append(2 + frameLength, '\0');
            char *codes = output.data() + frameAt + 2;
            qsizetype j = 0;
            while (j < frameLength) {
                const qint64 error = qint64(frame[j]) - (accumulator >> 8);
                if (std::llabs(error) > scale) {
                    // The scale only grows, and at 65535 it covers every
                    // error a 24-bit accumulator can leave.
                    scale = std::min<qint64>(std::llabs(error), 65535);
                    divisor = Divisor{quint32(scale)};
                    accumulator = frameStart;
                    j = 0;
                    continue;
                }
                const qint64 q = divisor.divide(error * gain);
                const qint64 code = (q + 128) >> 8;
                codes[j] = char(code);
                accumulator += 2 * code * scale;
                accumulators[size_t(start + j)] = qint32(accumulator);
                if (accumulator + kAccumulatorHalfRange < 0 || accumulator + kAccumulatorHalfRange >= 2 * kAccumulatorHalfRange) {
                    gain = std::max(0, gain - kGainStep);
                    restartWave = true;
                    break;
                }
                ++j;
            }
            if (restartWave)
                break;
            output[frameAt] = char(scale & 0xFF);
            output[frameAt + 1] = char((scale >> 8) & 0xFF);
            previous = frame[frameLength - 1];
        }
    }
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
