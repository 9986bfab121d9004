// NDPCM encoding speed: 60 s of 44100 Hz audio (a mix of tones and a little
// noise, as waves are) encoded in one call. The floor is a plain loop that
// reads every sample and writes one byte per sample to a buffer of the same
// shape, the least any encoder must do.
#include "toneeditor/gui/developer/tools/NdpcmConverter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <QtEndian>

#include <cmath>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace kov::dman::audio;
    constexpr int kSamples = 60 * 44100;
    constexpr int kRounds = 3;

    QRandomGenerator rng(1);
    QByteArray pcm(2 * kSamples, '\0');
    for (int i = 0; i < kSamples; ++i) {
        const double t = i / 44100.0;
        const double v = 9000 * std::sin(2 * M_PI * 220 * t) + 5000 * std::sin(2 * M_PI * 1375 * t)
            + 2000 * std::sin(2 * M_PI * 5100 * t) + rng.bounded(-300, 300);
        qToLittleEndian<qint16>(qint16(v), pcm.data() + 2 * i);
    }

    double floorMs = 1e300;
    quint64 sink = 0;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        QByteArray out(kSamples + 2 * (kSamples / 510 + 1), '\0');
        const auto *in = reinterpret_cast<const uchar *>(pcm.constData());
        for (int i = 0; i < kSamples; ++i)
            out[i + 2 * (i / 510) + 2] = char(qFromLittleEndian<qint16>(in + 2 * i) >> 8);
        sink += uchar(out.at(kSamples / 2));
        floorMs = std::min(floorMs, timer.nsecsElapsed() / 1e6);
    }

    double encodeMs = 1e300;
    NdpcmConverter converter(nullptr);
    for (int r = 0; r < kRounds; ++r) {
        NdpcmConverterIoData io;
        io.samples = pcm;
        QElapsedTimer timer;
        timer.start();
        const NdpcmConverterIoData out = converter.pcmToNdpcm(io);
        encodeMs = std::min(encodeMs, timer.nsecsElapsed() / 1e6);
        sink += uchar(out.samples.at(out.samples.size() / 2));
    }

    QTextStream(stdout) << QStringLiteral("NDPCM encode, %1 samples (60 s at 44100 Hz), best of %2\n").arg(kSamples).arg(kRounds)
                        << QStringLiteral("  encode:      %1 ms, %2 Msamples/s\n").arg(encodeMs, 0, 'f', 1).arg(kSamples / encodeMs / 1000, 0, 'f', 1)
                        << QStringLiteral("  plain loop:  %1 ms, %2 Msamples/s\n").arg(floorMs, 0, 'f', 1).arg(kSamples / floorMs / 1000, 0, 'f', 1)
                        << QStringLiteral("  ratio:       %1x (goal: at most 5x, %2)\n")
                               .arg(encodeMs / floorMs, 0, 'f', 2)
                               .arg(encodeMs <= 5 * floorMs ? QStringLiteral("met") : QStringLiteral("missed"))
                        << QStringLiteral("  (checksum %1)\n").arg(sink);
    return 0;
}
