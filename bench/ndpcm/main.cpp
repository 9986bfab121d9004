// NDPCM encoding speed: 60 s of 44100 Hz audio (a mix of tones and a little
// noise, as waves are) encoded in one call, by each walk of the frames that
// this machine can run: the predicting walk where the processor has
// AVX-512, and the one-by-one walk that every other machine runs. The floor
// is a plain loop that reads every sample and writes one byte per sample to
// a buffer of the same shape, the least any encoder must do.
#include "toneeditor/gui/developer/tools/NdpcmConverter.h"
#include "toneeditor/gui/developer/tools/NdpcmFrameWalk.h"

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
    constexpr int kRounds = 9;
    constexpr double kGoal = 5;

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

    // The walk the converter takes here, as the program runs it.
    double encodeMs = 1e300;
    NdpcmConverter converter(nullptr);
    QByteArray encoded;
    for (int r = 0; r < kRounds; ++r) {
        NdpcmConverterIoData io;
        io.samples = pcm;
        QElapsedTimer timer;
        timer.start();
        const NdpcmConverterIoData out = converter.pcmToNdpcm(io);
        encodeMs = std::min(encodeMs, timer.nsecsElapsed() / 1e6);
        encoded = out.samples;
        sink += uchar(out.samples.at(out.samples.size() / 2));
    }

    // Each walk alone. A walk the machine cannot run is named, not timed.
    struct Walk {
        NdpcmFrameWalk walk;
        const char *name;
        bool runs;
    };
    const Walk walks[] = {
        {NdpcmFrameWalk::Predicting, "predicting walk (AVX-512)", ndpcmPredictingWalkAvailable()},
        {NdpcmFrameWalk::OneByOne, "one-by-one walk", true},
    };

    QTextStream report(stdout);
    const auto line = [&](const QString &name, double ms) {
        report << QStringLiteral("  %1 %2 ms, %3 Msamples/s, %4x the plain loop (goal: at most %5x, %6)\n")
                      .arg(name + QLatin1Char(':'), -27)
                      .arg(ms, 0, 'f', 1)
                      .arg(kSamples / ms / 1000, 0, 'f', 1)
                      .arg(ms / floorMs, 0, 'f', 2)
                      .arg(kGoal)
                      .arg(ms <= kGoal * floorMs ? QStringLiteral("met") : QStringLiteral("missed"));
    };
    report << QStringLiteral("NDPCM encode, %1 samples (60 s at 44100 Hz), best of %2\n").arg(kSamples).arg(kRounds)
           << QStringLiteral("  %1 %2 ms, %3 Msamples/s\n")
                  .arg(QStringLiteral("plain loop:"), -27)
                  .arg(floorMs, 0, 'f', 1)
                  .arg(kSamples / floorMs / 1000, 0, 'f', 1);
    line(QStringLiteral("converter"), encodeMs);
    bool same = true;
    for (const Walk &w : walks) {
        if (!w.runs) {
            report << QStringLiteral("  %1 not on this machine\n").arg(QLatin1String(w.name) + QLatin1Char(':'), -27);
            continue;
        }
        double ms = 1e300;
        for (int r = 0; r < kRounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray out = ndpcmStream(pcm, w.walk);
            ms = std::min(ms, timer.nsecsElapsed() / 1e6);
            same = same && out == encoded;
            sink += uchar(out.at(out.size() / 2));
        }
        line(QLatin1String(w.name), ms);
    }
    report << QStringLiteral("  every walk gives the converter's bytes: %1\n").arg(same ? QStringLiteral("yes") : QStringLiteral("NO"))
           << QStringLiteral("  (checksum %1)\n").arg(sink);
    return same ? 0 : 1;
}
