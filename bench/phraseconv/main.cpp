// Phrase conversion throughput. The floor is Python's mido reading the same
// files in the same run (only reading: no filter, sort or phrase writing):
// the converter should be at least 20 times faster than that read alone.
#include "dm/source/phrase/PhraseConverter.h"
#include "dm/source/phrase/Phraseconv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using kov::dman::etc::PhraseConverter;
using kov::dman::etc::PhraseConverterParameter;

namespace {

// Builds Standard MIDI Files from seeded random numbers, writes them to a temporary folder and
// times their conversion, then has a Python process time mido on the same paths. Small byte
// helpers feed the song builder, which assembles whole tracks before they are wrapped as chunks.
// Both timings return the best round in nanoseconds, or -1 on failure, so main can divide one by
// the other. The files must all be written before either timing starts. The exit code carries the
// verdict.
constexpr int kRounds = 5;
constexpr int kBigEvents = 50000;
constexpr int kSmallFiles = 100;

// Builds a MIDI variable-length quantity from its low end: the last byte holds the low seven bits
// with the top bit clear, and every byte put before it has the top bit set to say that more
// follow. 480 becomes 83 60 in hex; 0 still gives one byte.
QByteArray vlq(quint32 value)
{
    QByteArray out(1, char(value & 0x7F));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

// Big-endian, keeping only the lowest `bytes` bytes of the value: be(480, 2) gives 01 E0.
QByteArray be(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray chunk(QByteArray data)
{
    // The end-of-track event goes in before the size is taken, because the chunk length must count
    // it. The explicit 4 is needed since the literal starts with a zero byte, where a plain C
    // string would end.
    data += QByteArray("\x00\xFF\x2F\x00", 4);
    return QByteArray("MTrk") + be(quint32(data.size()), 4) + data;
}

// A format 1 song: a conductor track, then one track per channel. Channel 0
// carries `leadNotes` notes with some controllers, so that its phrase fits;
// the other channels make up the rest of the events.
QByteArray song(int totalEvents, int leadNotes, int tracks, quint32 seed)
{
    QRandomGenerator rng(seed);
    QList<QByteArray> data;
    QByteArray conductor;
    // The 0x0A is the length of the name, ten characters. The name is a separate literal because a
    // B straight after \x0A would be read as another hex digit of the escape.
    conductor += QByteArray("\x00\xFF\x03\x0A", 4) + "Bench song";
    conductor += QByteArray("\x00\xFF\x58\x04\x04\x02\x18\x08", 8);
    conductor += QByteArray("\x00\xFF\x51\x03\x07\xA1\x20", 7);
    data.append(conductor);
    // Three conductor events, plus the end event that chunk() later adds to each track.
    int events = 3 + tracks; // with the ends of track

    QByteArray lead;
    for (int i = 0; i < leadNotes; ++i) {
        const char key = char(48 + rng.bounded(36));
        // Velocity runs from 1 to 126, never 0, since a note-on with velocity 0 means note-off.
        lead += vlq(i == 0 ? 0 : 120) + QByteArray("\x90", 1) + key + char(1 + rng.bounded(126));
        lead += vlq(100) + QByteArray("\x80", 1) + key + char(64);
        events += 2;
        if (i % 8 == 0) {
            lead += vlq(0) + QByteArray("\xB0\x07", 2) + char(rng.bounded(128));
            ++events;
        }
    }
    data.append(lead);

    // The conductor and lead tracks are taken off, so `tracks` must be at least 3 or the next line
    // divides by zero.
    const int others = tracks - 2;
    // What the lead leaves is shared out evenly, rounded down, and later cut to whole on/off
    // pairs. For 50000 events, 1400 lead notes and 16 tracks, 2994 are already counted; 47006 over
    // 14 tracks is 3357 each, so 1678 pairs.
    const int perTrack = (totalEvents - events) / others;
    for (int t = 0; t < others; ++t) {
        // Cycles through channels 1 to 15, so channel 0 stays the lead's alone.
        const char channel = char(1 + t % 15);
        QByteArray d;
        for (int i = 0; i < perTrack / 2; ++i) {
            const char key = char(30 + rng.bounded(60));
            // Running status: one status byte per track.
            if (i == 0)
                d += vlq(0) + QByteArray(1, char(0x90 | channel)) + key + char(90);
            else
                d += vlq(rng.bounded(60)) + key + char(90);
            // Velocity 0 ends the note while keeping the note-on status, so running status is not
            // broken.
            d += vlq(40) + key + char(0);
        }
        events += perTrack / 2 * 2;
        data.append(d);
    }
    QByteArray out = QByteArray("MThd") + be(6, 4) + be(1, 2) + be(quint32(data.size()), 2) + be(480, 2);
    for (const QByteArray &d : data)
        out += chunk(d);
    return out;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Best time of kRounds, in nanoseconds, of converting every file; -1 on a
// failed conversion.
qint64 convertAll(const QStringList &files, const QString &out)
{
    qint64 best = -1;
    PhraseConverterParameter parameter;
    // Each round times the whole list, including the removal of the old output; one nonzero result
    // abandons the measurement.
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const QString &file : files) {
            // A new output each time, as the convert command's temporary
            // file is: rewriting a truncated file makes some file systems
            // flush it on close.
            QFile::remove(out);
            PhraseConverter converter;
            const int result = converter.execute(&parameter, file, out);
            if (result != 0) {
                QTextStream(stderr) << file << ": result " << result << "\n";
                return -1;
            }
        }
        const qint64 t = timer.nsecsElapsed();
        best = best < 0 ? t : std::min(best, t);
    }
    return best;
}

// mido's best time of reading every file, in nanoseconds; -1 without mido.
qint64 midoRead(const QStringList &files)
{
    // With -c, argv[0] is "-c" itself, so the round count is argv[1] and the paths follow. The
    // clock runs inside the script, which keeps interpreter start and the mido import out of the
    // floor.
    const char *script =
        "import sys, time, mido\n"
        "files = sys.argv[2:]\n"
        "best = None\n"
        "for _ in range(int(sys.argv[1])):\n"
        "    t = time.perf_counter()\n"
        "    for f in files:\n"
        "        mido.MidiFile(f)\n"
        "    t = time.perf_counter() - t\n"
        "    best = t if best is None else min(best, t)\n"
        "print(int(best * 1e9))\n";
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", script, QString::number(kRounds)} + files);
    // A missing interpreter, a failed import or a run beyond ten minutes all end here as -1.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    return python.readAllStandardOutput().trimmed().toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // Setting KEEP to a non-empty value leaves the generated files behind for inspection.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP"));
    if (!dir.isValid()) {
        out << "no temporary folder\n";
        return 1;
    }
    Phraseconv_settracestream(nullptr);

    const QString big = dir.filePath("big.mid");
    if (!writeFile(big, song(kBigEvents, 1400, 16, 586))) {
        out << "cannot write " << big << "\n";
        return 1;
    }
    QStringList small;
    for (int i = 0; i < kSmallFiles; ++i) {
        const QString path = dir.filePath(QStringLiteral("small%1.mid").arg(i));
        // The index is the seed, so the files differ from each other but are the same on every
        // run.
        if (!writeFile(path, song(500, 60, 4, quint32(i)))) {
            out << "cannot write " << path << "\n";
            return 1;
        }
        small.append(path);
    }
    // 100 files of 500 make 50000, the same nominal load as the big file, so the two rates compare
    // directly.
    const int smallEvents = kSmallFiles * 500;

    const qint64 bigTime = convertAll({big}, dir.filePath("big.dat"));
    const qint64 smallTime = convertAll(small, dir.filePath("small.dat"));
    if (bigTime < 0 || smallTime < 0) {
        out << "a conversion failed\n";
        return 1;
    }
    auto perSecond = [](qint64 events, qint64 ns) { return double(events) * 1e9 / double(ns); };
    out << QStringLiteral("one file of %1 events, 16 tracks: %2 ms, %3 events/s\n")
               .arg(kBigEvents)
               .arg(bigTime / 1e6, 0, 'f', 2)
               .arg(perSecond(kBigEvents, bigTime), 0, 'f', 0);
    out << QStringLiteral("%1 files of 500 events: %2 ms, %3 events/s\n")
               .arg(kSmallFiles)
               .arg(smallTime / 1e6, 0, 'f', 2)
               .arg(perSecond(smallEvents, smallTime), 0, 'f', 0);

    const qint64 midoBig = midoRead({big});
    const qint64 midoSmall = midoRead(small);
    // Zero is refused too: toLongLong() gives 0 for output that is not a number.
    if (midoBig <= 0 || midoSmall <= 0) {
        out << "python3-mido is not installed: no floor to compare with\n";
        return 1;
    }
    const double bigRatio = double(midoBig) / double(bigTime);
    const double smallRatio = double(midoSmall) / double(smallTime);
    out << QStringLiteral("mido reading the same: %1 ms and %2 ms\n")
               .arg(midoBig / 1e6, 0, 'f', 2)
               .arg(midoSmall / 1e6, 0, 'f', 2);
    out << QStringLiteral("ratio (mido read / conversion): %1x and %2x (goal: 20x)\n")
               .arg(bigRatio, 0, 'f', 1)
               .arg(smallRatio, 0, 'f', 1);
    // Both ratios must reach the goal: 0 means met, 2 means measured but missed, and 1 is kept for
    // runs that could not be completed.
    return bigRatio >= 20 && smallRatio >= 20 ? 0 : 2;
}
