// WAV import throughput: a 60-second 48000 Hz stereo 24-bit file goes through
// the whole import job (canonical copy, 16 bits, 44100 Hz, copy onto a
// stand-in card with its control file). The floor is sox converting the same
// file to 16-bit 44100 Hz in the same run. The converters work through
// file-backed windows, so the peak memory must not grow with the file: a
// 6-second import runs first, and the long one may not raise its peak.
#include "dm/source/audio/FileCopyCommand.h"
#include "dm/source/audio/SamplingFormatConverter.h"
#include "dm/source/audio/WaveFileCopyToSdCommand.h"
#include "dm/source/audio/WaveFileHeader.h"
#include "dm/source/file/CardAudioControlFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using kov::dman::audio::SamplingFormatConverter;
using kov::dman::comm::CommandErrorCode;
using kov::dman::comm::FileCopyCommand;
using kov::dman::comm::FileCopyCommandResult;
using kov::dman::comm::WaveFileCopyToSdCommand;
using kov::dman::file::CardAudioControlFile;
using kov::dman::file::WaveFileHeader;

namespace {

constexpr int kRate = 48000;
constexpr int kSeconds = 60;
constexpr int kFrames = kRate * kSeconds;
// The file whose peak memory the long one must not pass is this much shorter.
constexpr int kShortFraction = 10;
// The best of a few rounds of each, so that a busy machine disturbs less.
constexpr int kRounds = 3;

// Written in pieces, so that making the input does not raise the peak.
bool writeInput(const QString &path, int frames)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const quint32 dataSize = quint32(frames) * 6;
    f.write(WaveFileHeader::createHeader(dataSize, kRate, 24, 2));
    QByteArray block;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const int left = int(6000000 * std::sin(2 * M_PI * 440 * t) + 1000000 * std::sin(2 * M_PI * 5000 * t));
        const int right = int(5000000 * std::sin(2 * M_PI * 660 * t));
        for (int v : {left, right}) {
            block.append(char(v & 0xFF));
            block.append(char((v >> 8) & 0xFF));
            block.append(char((v >> 16) & 0xFF));
        }
        if (block.size() >= (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return f.error() == QFile::NoError;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.wav"));
    const QString shortInput = dir.filePath(QStringLiteral("short.wav"));
    const QString card = dir.filePath(QStringLiteral("CARD/MUSICDAT"));
    QDir().mkpath(card);
    if (!writeInput(input, kFrames) || !writeInput(shortInput, kFrames / kShortFraction)) {
        out << "cannot write the input\n";
        return 1;
    }
    CardAudioControlFile().saveToFileWithPermissionControl(QDir(card).filePath(CardAudioControlFile::FileName));
    const long before = peakKilobytes();

    // The converter's stage lines would swamp the figures.
    out.flush();
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    // A short file first: the peak must not grow when a longer one follows.
    {
        WaveFileCopyToSdCommand job(shortInput, QDir(card), -1, FileCopyCommand::NoLimit);
        job.execute();
    }
    const long shortPeak = peakKilobytes();
    QElapsedTimer timer;
    qint64 ours = -1;
    FileCopyCommandResult result;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        WaveFileCopyToSdCommand job(input, QDir(card), -1, FileCopyCommand::NoLimit);
        job.execute();
        const qint64 took = timer.elapsed();
        ours = ours < 0 ? took : std::min(ours, took);
        result = job.result().value<FileCopyCommandResult>();
        if (result.errorCode != CommandErrorCode::NoError)
            break;
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
    const long peak = peakKilobytes();

    QTextStream report(stdout);
    if (result.errorCode != CommandErrorCode::NoError) {
        report << "import failed with " << int(result.errorCode) << "\n";
        return 1;
    }
    WaveFileHeader converted;
    converted.parse(result.destinationPath);
    report << "import:  best of " << kRounds << ", " << kSeconds << " s of 48000 Hz stereo 24-bit -> " << converted.frames()
           << " frames at 44100 Hz 16-bit in " << ours << " ms\n";

    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty()) {
        report << "sox:     not installed, no floor\n";
    } else {
        qint64 floor = -1;
        for (int round = 0; round < kRounds; ++round) {
            timer.restart();
            QProcess p;
            p.start(sox, {input, QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-r"),
                          QStringLiteral("44100"), dir.filePath(QStringLiteral("sox.wav"))});
            p.waitForFinished(-1);
            const qint64 took = timer.elapsed();
            floor = floor < 0 ? took : std::min(floor, took);
        }
        report << "sox:     the same conversion, best of " << kRounds << ", in " << floor << " ms\n";
        const double ratio = double(ours) / double(std::max<qint64>(floor, 1));
        report << "ratio:   " << QString::number(ratio, 'f', 2) << " x sox (goal: at most 1.0 x, "
               << (ratio <= 1.0 ? "met" : "missed") << ")\n";
    }
    // Flat: the long file may take no more above the short one's peak than
    // the interpolation's table of coefficients, 65536 fractions of the import's
    // points, which fills as a longer file meets more fractions and is whole
    // at 4 MB.
    const long coefficientTableKilobytes =
        65536L * SamplingFormatConverter::WaveConverterPoints * long(sizeof(double)) / 1024;
    const bool flat = peak - shortPeak <= coefficientTableKilobytes;
    report << "memory:  peak " << peak / 1024 << " MB (" << before / 1024 << " MB before the imports, "
           << shortPeak / 1024 << " MB after " << kSeconds / kShortFraction << " s; limit 64 MB and flat, "
           << (peak / 1024 < 64 && flat ? "met" : "missed") << ")\n";
    return peak / 1024 < 64 && flat ? 0 : 2;
}
