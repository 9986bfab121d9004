#include "dm/source/audio/WaveConverter.h"

#include "dm/source/audio/MemoryLikeFile.h"
#include "dm/source/audio/SamplingFormatConverter.h"

#include <QFile>
#include <QMutexLocker>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace kov {
namespace dman {
namespace audio {

using etc::MemoryLikeFile;
using file::WaveFileHeader;

const qint64 WaveConverter::m_sampleValueMax = 2147483647;
const qint64 WaveConverter::m_sampleValueMin = -2147483647 - 1;

namespace {

// 64 KiB windows: every window costs a few system calls.
using ByteFile = MemoryLikeFile<unsigned char, quint64(1) << 16>;
// The passes that go a window of output at a time read four times as much:
// a sample narrows to a quarter at most.
using InputFile = MemoryLikeFile<unsigned char, quint64(1) << 18>;
using OutputFile = ByteFile;

constexpr double kMaxGain = 3.5;

constexpr int bytesOf(int bits)
{
    return (bits + 7) / 8;
}

long long decode(quint64 u, int bits)
{
    if (bits == 8)
        return static_cast<long long>(u) - 128;
    if ((u >> (bits - 1)) & 1u)
        return static_cast<long long>(u) - (1LL << bits);
    return static_cast<long long>(u);
}

quint64 encode(double value, int bits)
{
    const long long t = static_cast<long long>(value); // toward zero
    if (bits == 8)
        return quint64(t + 128);
    if (value < 0)
        return quint64(t + (1LL << bits));
    return quint64(t);
}

long long readBytes(const unsigned char *bytes, int bits)
{
    quint64 u = 0;
    const int n = bytesOf(bits);
    for (int i = 0; i < n; ++i)
        u |= quint64(bytes[i]) << (8 * i);
    return decode(u, bits);
}

void writeBytes(unsigned char *bytes, double value, int bits)
{
    const quint64 u = encode(value, bits);
    const int n = bytesOf(bits);
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
}

// xorshift32: a cheap generator is enough for the rounding offset.
quint32 nextRandom(quint32 &state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double widened(long long value, int shift)
{
    return double(value * (1LL << shift));
}

// An arithmetic shift, the floor of the division, and a random offset of -0.5
// to +0.5 drawn from r in 0..2147483647.
double narrowed(long long value, int shift, quint32 r)
{
    return double(value >> shift) + double(r) / 2147483647.0 - 0.5;
}

// Converts count samples from one width to another, the widths known at
// compile time so that each pairing gets a loop of its own; returns the
// generator's state after the draws.
template <int From, int To>
quint32 convertPiece(const unsigned char *source, unsigned char *target, quint64 count, quint32 random)
{
    // Clamped to the output width: a narrowed full-scale sample rounded up
    // must not wrap to the other end of the range.
    constexpr double high = double((1LL << (To - 1)) - 1);
    constexpr double low = -double(1LL << (To - 1));
    for (quint64 i = 0; i < count; ++i) {
        const long long v = readBytes(source + i * bytesOf(From), From);
        double y = 0;
        if constexpr (From < To)
            y = widened(v, To - From);
        else
            y = narrowed(v, From - To, nextRandom(random) >> 1);
        writeBytes(target + i * bytesOf(To), std::clamp(y + 0.5, low, high), To);
    }
    return random;
}

using PieceConverter = quint32 (*)(const unsigned char *, unsigned char *, quint64, quint32);

template <int From>
PieceConverter pieceConverterFrom(int to)
{
    switch (to) {
    case 8:
        return convertPiece<From, 8>;
    case 16:
        return convertPiece<From, 16>;
    case 24:
        return convertPiece<From, 24>;
    default:
        return convertPiece<From, 32>;
    }
}

// Widths 8, 16, 24 and 32 only.
PieceConverter pieceConverter(int from, int to)
{
    switch (from) {
    case 8:
        return pieceConverterFrom<8>(to);
    case 16:
        return pieceConverterFrom<16>(to);
    case 24:
        return pieceConverterFrom<24>(to);
    default:
        return pieceConverterFrom<32>(to);
    }
}

long long readSample(ByteFile &file, quint64 position, int bits)
{
    return readBytes(file.span(position, quint64(bytesOf(bits))), bits);
}

void writeSample(ByteFile &file, quint64 position, double value, int bits)
{
    writeBytes(file.writeSpan(position, quint64(bytesOf(bits))), value, bits);
}

// The two files of one conversion, opened as the operation needs them.
struct FilePair {
    QFile in;
    QFile out;

    FilePair(const QString &input, const QString &output)
        : in(input)
        , out(output)
    {
    }

    // The input only read; the output neither truncated nor created anew.
    WaveConverter::Result::E open(quint64 outputSize, const QByteArray &header)
    {
        if (!in.open(QIODevice::ReadOnly))
            return WaveConverter::Result::InputError;
        if (!out.open(QIODevice::ReadWrite)) {
            in.close();
            return WaveConverter::Result::OutputError;
        }
        if (!out.resize(qint64(outputSize)) || out.write(header) != header.size())
            return WaveConverter::Result::OutputError;
        return WaveConverter::Result::Converted;
    }
};

// Outcome of the byte windows once the work is done.
template <typename In>
WaveConverter::Result::E finishFiles(In &in, ByteFile &out)
{
    out.flush();
    if (in.failed())
        return WaveConverter::Result::InputError;
    if (out.failed())
        return WaveConverter::Result::OutputError;
    return WaveConverter::Result::Converted;
}

// Turns the input's units (frames or samples) of inUnit bytes each, from
// the header's data start on, into outUnit bytes each after the output's
// header: convert(source, target, count) takes count units at a time, as many
// as fill a window of output without passing a progress point, where
// checkPoint(fraction of the input read) may stop the work. Returns Canceled
// when it does, else how the windows ended.
template <typename CheckPoint, typename Convert>
WaveConverter::Result::E convertByWindows(InputFile &in, OutputFile &out, const WaveFileHeader &h, quint64 units,
                                          quint64 inUnit, quint64 outUnit, CheckPoint checkPoint, Convert convert)
{
    const quint64 start = h.dataStart();
    const quint64 end = start + h.dataSize();
    quint64 nextCheck = 0;
    for (quint64 u = 0; u < units;) {
        if (u * inUnit >= nextCheck) {
            if (!checkPoint(double(start + u * inUnit) / double(end)))
                return WaveConverter::Result::Canceled;
            nextCheck += WaveConverter::ProgressInterval;
        }
        const quint64 count = std::min({units - u, (nextCheck + inUnit - 1) / inUnit - u,
                                        OutputFile::WindowSize / outUnit, InputFile::WindowSize / inUnit});
        const unsigned char *source = in.span(start + u * inUnit, count * inUnit);
        unsigned char *target = out.writeSpan(WaveFileHeader::CanonicalHeaderSize + u * outUnit, count * outUnit);
        convert(source, target, count);
        u += count;
    }
    return finishFiles(in, out);
}

bool isSupportedWidth(int bits)
{
    return bits >= 1 && bits <= WaveFileHeader::MaxBitsPerSample;
}

bool isConvertibleWidth(int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

WaveConverter::WaveConverter(QObject *parent)
    : QObject(parent)
{
}

WaveConverter::~WaveConverter() = default;

WaveConverter::Result::E WaveConverter::WfhResultToWcResult(WaveFileHeader::ParseResult::E result)
{
    switch (result) {
    case WaveFileHeader::ParseResult::Success:
        return Result::Converted;
    case WaveFileHeader::ParseResult::FormatError:
        return Result::FormatError;
    case WaveFileHeader::ParseResult::OpenError:
        return Result::InputError;
    }
    return Result::Canceled;
}

long long WaveConverter::read1Sample(const unsigned char *bytes, int bits)
{
    return readBytes(bytes, bits);
}

void WaveConverter::write1Sample(unsigned char *bytes, double value, int bits)
{
    writeBytes(bytes, value, bits);
}

double WaveConverter::upBitRate(long long value, int from, int to)
{
    return widened(value, to - from);
}

double WaveConverter::downBitRate(long long value, int from, int to, quint32 r)
{
    return narrowed(value, from - to, r);
}

double WaveConverter::downBitRate(long long value, int from, int to)
{
    return downBitRate(value, from, to, nextRandom(m_random) >> 1);
}

void WaveConverter::init()
{
    seed(quint32(QTime::currentTime().msec()));
}

void WaveConverter::seed(quint32 value)
{
    m_random = value ? value : 0x9E3779B9u;
}

void WaveConverter::setProgressSlot(const QObject *receiver, const char *slot)
{
    if (receiver && slot)
        connect(this, SIGNAL(progress(double)), receiver, slot, Qt::DirectConnection);
}

void WaveConverter::setCancelSource(const QObject *sender, const char *signal)
{
    m_cancelSender = sender;
    m_cancelSignal = signal;
    if (sender && signal)
        connect(sender, signal, this, SLOT(cancel()), Qt::DirectConnection);
}

void WaveConverter::setSuspendSource(const QObject *sender, const char *signal)
{
    m_suspendSender = sender;
    m_suspendSignal = signal;
    if (sender && signal)
        connect(sender, signal, this, SLOT(suspendChangeRequired(bool)), Qt::DirectConnection);
}

void WaveConverter::cancel()
{
    setCanceled(true);
}

void WaveConverter::setCanceled(bool canceled)
{
    QMutexLocker locker(&m_mutex);
    m_canceled.store(canceled);
    // The sampling-rate conversion hears of it at its next progress point.
    if (canceled && m_running)
        m_running->cancel();
    m_resumed.wakeAll();
}

void WaveConverter::suspendChangeRequired(bool suspended)
{
    QMutexLocker locker(&m_mutex);
    m_suspended.store(suspended);
    if (m_running)
        m_running->suspendChangeRequired(suspended);
    m_resumed.wakeAll();
}

bool WaveConverter::checkPoint(double fraction)
{
    Q_EMIT progress(fraction);
    QMutexLocker locker(&m_mutex);
    // A cancel ends a suspension, so that the program can always close.
    while (m_suspended.load() && !m_canceled.load())
        m_resumed.wait(&m_mutex);
    return !m_canceled.load();
}

WaveConverter::Result::E WaveConverter::normalize(const QString &input, const QString &output)
{
    WaveFileHeader h;
    const WaveFileHeader::ParseResult::E parsed = h.parse(input);
    if (parsed != WaveFileHeader::ParseResult::Success)
        return WfhResultToWcResult(parsed);
    const int bits = h.bitsPerSample();
    if (!isSupportedWidth(bits))
        return Result::Unsupported;

    FilePair files(input, output);
    const Result::E opened = files.open(quint64(WaveFileHeader::CanonicalHeaderSize) + h.dataSize(), h.toByteArray());
    if (opened != Result::Converted)
        return opened;
    ByteFile in(&files.in);
    ByteFile out(&files.out);

    const quint64 bytes = quint64(bytesOf(bits));
    const quint64 start = h.dataStart();
    const quint64 samples = h.dataSize() / bytes;
    const quint64 end = start + h.dataSize();
    const long long fullScale = (1LL << (bits - 1)) - 1;

    long long peak = 0;
    bool clipped = false;
    quint64 nextCheck = 0;
    for (quint64 s = 0; s < samples; ++s) {
        const quint64 position = start + s * bytes;
        if (s * bytes >= nextCheck) {
            if (!checkPoint(double(position) * 0.5 / double(end)))
                return Result::Canceled;
            nextCheck += ProgressInterval;
        }
        const long long magnitude = std::llabs(readSample(in, position, bits));
        if (magnitude > fullScale) {
            // Only the most negative value does this: the file is at full
            // scale already.
            clipped = true;
            break;
        }
        peak = std::max(peak, magnitude);
    }
    if (clipped || peak == 0) {
        const Result::E finished = finishFiles(in, out);
        Q_EMIT progress(1.0);
        return finished == Result::Converted ? Result::NothingToDo : finished;
    }

    const double gain = std::min(double(fullScale) / double(peak), kMaxGain);
    nextCheck = 0;
    for (quint64 s = 0; s < samples; ++s) {
        const quint64 position = start + s * bytes;
        if (s * bytes >= nextCheck) {
            if (!checkPoint(0.5 + double(position) * 0.5 / double(end)))
                return Result::Canceled;
            nextCheck += ProgressInterval;
        }
        const long long v = readSample(in, position, bits);
        writeSample(out, WaveFileHeader::CanonicalHeaderSize + s * bytes, double(v) * gain, bits);
    }
    const Result::E finished = finishFiles(in, out);
    if (finished == Result::Converted)
        Q_EMIT progress(1.0);
    return finished;
}

WaveConverter::Result::E WaveConverter::stereoize(const QString &input, const QString &output)
{
    WaveFileHeader h;
    const WaveFileHeader::ParseResult::E parsed = h.parse(input);
    if (parsed != WaveFileHeader::ParseResult::Success)
        return WfhResultToWcResult(parsed);
    const int bits = h.bitsPerSample();
    const int channels = h.channels();
    if (channels == 0 || h.blockAlign() == 0 || !isSupportedWidth(bits))
        return Result::Unsupported;
    if (channels == 2)
        return Result::NothingToDo;

    const quint64 bytes = quint64(bytesOf(bits));
    const quint64 frames = h.frames();
    const quint64 outputDataSize = bytes * frames * 2;
    // The output must still be a WAV file: its sizes are 32-bit.
    if (outputDataSize + WaveFileHeader::CanonicalHeaderSize > 0xFFFFFFFFull)
        return Result::Unsupported;

    FilePair files(input, output);
    const Result::E opened =
        files.open(outputDataSize + WaveFileHeader::CanonicalHeaderSize,
                   WaveFileHeader::createHeader(quint32(outputDataSize), h.sampleRate(), quint16(bits), 2));
    if (opened != Result::Converted)
        return opened;
    InputFile in(&files.in);
    ByteFile out(&files.out);

    const quint64 frameBytes = h.blockAlign();
    const quint64 rightOffset = channels == 1 ? 0 : bytes;
    // Samples are copied as bytes: decoding and encoding at one width give
    // the same bytes back.
    const Result::E finished = convertByWindows(
        in, out, h, frames, frameBytes, 2 * bytes, [this](double fraction) { return checkPoint(fraction); },
        [&](const unsigned char *source, unsigned char *target, quint64 count) {
            for (quint64 i = 0; i < count; ++i) {
                const unsigned char *frame = source + i * frameBytes;
                std::memcpy(target + 2 * i * bytes, frame, bytes);
                std::memcpy(target + (2 * i + 1) * bytes, frame + rightOffset, bytes);
            }
        });
    if (finished == Result::Converted)
        Q_EMIT progress(1.0);
    return finished;
}

WaveConverter::Result::E WaveConverter::convertBitRate(const QString &input, const QString &output, int to)
{
    WaveFileHeader h;
    const WaveFileHeader::ParseResult::E parsed = h.parse(input);
    if (parsed != WaveFileHeader::ParseResult::Success)
        return WfhResultToWcResult(parsed);
    const int from = h.bitsPerSample();
    if (from == to)
        return Result::NothingToDo;
    if (!isConvertibleWidth(from) || !isConvertibleWidth(to) || h.blockAlign() == 0)
        return Result::Unsupported;

    const quint64 inBytes = quint64(bytesOf(from));
    const quint64 outBytes = quint64(bytesOf(to));
    const quint64 samples = quint64(h.frames()) * h.channels();
    const quint64 outputDataSize = samples * outBytes;
    if (outputDataSize + WaveFileHeader::CanonicalHeaderSize > 0xFFFFFFFFull)
        return Result::Unsupported;

    FilePair files(input, output);
    const Result::E opened = files.open(
        outputDataSize + WaveFileHeader::CanonicalHeaderSize,
        WaveFileHeader::createHeader(quint32(outputDataSize), h.sampleRate(), quint16(to), h.channels()));
    if (opened != Result::Converted)
        return opened;
    InputFile in(&files.in);
    ByteFile out(&files.out);

    const PieceConverter convertPiece = pieceConverter(from, to);
    const Result::E finished = convertByWindows(
        in, out, h, samples, inBytes, outBytes, [this](double fraction) { return checkPoint(fraction); },
        [&](const unsigned char *source, unsigned char *target, quint64 count) {
            m_random = convertPiece(source, target, count, m_random);
        });
    if (finished == Result::Converted)
        Q_EMIT progress(1.0);
    return finished;
}

WaveConverter::Result::E WaveConverter::convertSamplingRate(const QString &input, const QString &output,
                                                            unsigned int rate)
{
    WaveFileHeader h;
    const WaveFileHeader::ParseResult::E parsed = h.parse(input);
    if (parsed != WaveFileHeader::ParseResult::Success)
        return WfhResultToWcResult(parsed);
    if (h.sampleRate() == rate)
        return Result::NothingToDo;

    auto converter = std::make_unique<SamplingFormatConverter>();
    connect(converter.get(), &SamplingFormatConverter::progress, this, &WaveConverter::progress,
            Qt::DirectConnection);
    {
        // The sources reach the running conversion through this object, which
        // lives as long as its job; the converter itself is never connected
        // to them, so it can go while a source emits.
        QMutexLocker locker(&m_mutex);
        m_running = converter.get();
        if (m_canceled.load())
            converter->cancel();
        converter->suspendChangeRequired(m_suspended.load());
    }
    const Result::E result = converter->convert(input, output, SamplingFormatConverter::WaveConverterPoints, int(rate));
    {
        QMutexLocker locker(&m_mutex);
        m_running = nullptr;
    }
    return result;
}

} // namespace audio
} // namespace dman
} // namespace kov
