/*
 * Reads the chunks of a PCM WAV file into a header object, writes a 44-byte header back from such
 * values, and checks a header's sample format and length against the playback limits. Parsing by
 * path opens the file and hands it to the device overload, which walks the chunks through a small
 * bounds-checking reader. Values gather in a copy that replaces the object once format and data
 * chunks have both been accepted. The play checks and the output functions work on the stored
 * fields, so they need a successful parse first to describe a real file.
 */
#include "dm/source/audio/WaveFileHeader.h"

#include <QFile>
#include <QtEndian>

namespace kov {
namespace dman {
namespace file {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint32 kChunkHeaderSize = 8;
constexpr quint32 kSmplFixedSize = 36; // the fields before the loop records
constexpr quint32 kSmplLoopSize = 24;

// Reads exactly what is asked of a random-access device, or nothing.
class ChunkReader
{
public:
    // The size is taken once here, and a negative one counts as 0, so later bounds checks compare
    // unsigned values.
    explicit ChunkReader(QIODevice &device)
        : m_device(device)
        , m_size(quint64(qMax<qint64>(device.size(), 0)))
    {
    }

    quint64 size() const { return m_size; }

    // The bound is tested before the cast, so an oversized position never turns into a negative
    // offset. Seeking to the exact end is allowed.
    bool seek(quint64 position) { return position <= m_size && m_device.seek(qint64(position)); }

    bool read(char *target, qint64 count) { return m_device.read(target, count) == count; }

    // On a short read the target keeps its old value, but the device may have moved on.
    bool readU16(quint16 *value)
    {
        char bytes[2];
        if (!read(bytes, 2))
            return false;
        *value = qFromLittleEndian<quint16>(bytes);
        return true;
    }

    bool readU32(quint32 *value)
    {
        char bytes[4];
        if (!read(bytes, 4))
            return false;
        *value = qFromLittleEndian<quint32>(bytes);
        return true;
    }

    bool readId(QByteArray *id)
    {
        char bytes[4];
        if (!read(bytes, 4))
            return false;
        *id = QByteArray(bytes, 4);
        return true;
    }

private:
    QIODevice &m_device;
    quint64 m_size;
};

} // namespace

WaveFileHeader::ParseResult::E WaveFileHeader::parse(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ParseResult::OpenError;
    const ParseResult::E result = parse(file);
    file.close();
    return result;
}

WaveFileHeader::ParseResult::E WaveFileHeader::parse(QIODevice &device)
{
    // Chunks are reached by absolute seeks, which a sequential device cannot do.
    if (!device.isOpen() || device.isSequential())
        return ParseResult::OpenError;
    ChunkReader in(device);
    // Starting from the current values is what lets the old loop list survive a file without
    // loops.
    WaveFileHeader h = *this;

    QByteArray id;
    quint32 riffSize = 0;
    // The test for 12 bytes comes first, so subtracting 8 from the size cannot wrap below zero.
    if (in.size() < 12 || !in.seek(0) || !in.readId(&id) || id != "RIFF" || !in.readU32(&riffSize)
        || quint64(riffSize) > in.size() - 8 || !in.readId(&id) || id != "WAVE")
        return ParseResult::FormatError;
    // Bytes beyond the RIFF body are not part of the file's content.
    const quint64 riffEnd = quint64(riffSize) + 8;

    // The walk stops early once all three are found. Until then, a repeated chunk overwrites what
    // the earlier one gave.
    bool haveFormat = false;
    bool haveData = false;
    bool haveSampler = false;
    quint64 position = 12;
    // A chunk header that fits before the RIFF end is read, so that an empty
    // final chunk is not missed.
    while (!(haveFormat && haveData && haveSampler) && position + kChunkHeaderSize <= riffEnd) {
        quint32 size = 0;
        // The seek is needed for each chunk because the branches below leave the device at
        // different places, or do not read the body at all.
        if (!in.seek(position) || !in.readId(&id) || !in.readU32(&size))
            return ParseResult::FormatError;
        const quint64 bodyStart = position + kChunkHeaderSize;
        const quint64 bodyEnd = bodyStart + size;
        // Every chunk, the audio data included, must lie inside the file.
        if (bodyEnd > in.size())
            return ParseResult::FormatError;

        if (id == "fmt ") {
            quint16 format = 0;
            quint32 byteRate = 0;
            // A body is either 16 bytes or at least 18, since 17 cannot hold the two-byte
            // extension length.
            if (size < 16 || size == 17 || !in.readU16(&format) || format != kFormatPcm
                || !in.readU16(&h.m_channels) || !in.readU32(&h.m_sampleRate) || !in.readU32(&byteRate)
                || !in.readU16(&h.m_blockAlign) || !in.readU16(&h.m_bitsPerSample))
                return ParseResult::FormatError;
            if (h.m_channels == 0 || h.m_sampleRate == 0 || h.m_bitsPerSample == 0
                || h.m_bitsPerSample > MaxBitsPerSample)
                return ParseResult::FormatError;
            // For 16-bit stereo at 44100 Hz the block must be 2 * 2 = 4 bytes and the byte rate 4
            // * 44100 = 176400.
            if (quint32(h.m_blockAlign) != quint32(h.m_channels) * h.bytesPerSample()
                || quint64(h.m_blockAlign) * h.m_sampleRate != byteRate)
                return ParseResult::FormatError;
            // The reads above used exactly 16 bytes, so the extension length comes next. A 40-byte
            // body must state 22.
            if (size != 16) {
                quint16 extension = 0;
                if (!in.readU16(&extension) || size != 18u + extension)
                    return ParseResult::FormatError;
            }
            h.m_formatBodyPosition = quint32(bodyStart);
            haveFormat = true;
        } else if (id == "data") {
            // Positions are kept in 32 bits, like every offset of a WAV file.
            if (bodyEnd > 0xFFFFFFFFull)
                return ParseResult::FormatError;
            h.m_dataSize = size;
            h.m_dataStart = quint32(bodyStart);
            // The end is inclusive: 1000 bytes starting at 44 end at 1043.
            h.m_dataEnd = quint32(bodyStart + size - 1);
            haveData = true;
        } else if (id == "smpl") {
            quint32 loopCount = 0;
            quint32 samplerDataSize = 0;
            if (size < kSmplFixedSize || !in.seek(bodyStart + 28) || !in.readU32(&loopCount)
                || !in.readU32(&samplerDataSize))
                return ParseResult::FormatError;
            // Counted in 64 bits, so that no loop count can wrap the sum.
            if (quint64(kSmplFixedSize) + quint64(kSmplLoopSize) * loopCount + samplerDataSize != size)
                return ParseResult::FormatError;
            QList<Loop> loops;
            // The size check above ties the count to a chunk that fits in the file, which also
            // bounds this allocation.
            loops.reserve(qsizetype(loopCount));
            for (quint32 i = 0; i < loopCount; ++i) {
                quint32 start = 0;
                quint32 end = 0;
                // Start and end lie 8 bytes into each 24-byte record, so the second loop is read
                // at body offset 36 + 24 + 8 = 68.
                if (!in.seek(bodyStart + kSmplFixedSize + quint64(i) * kSmplLoopSize + 8) || !in.readU32(&start)
                    || !in.readU32(&end))
                    return ParseResult::FormatError;
                loops.append(Loop{qint32(start), qint32(end)});
            }
            h.m_loops = loops;
            haveSampler = true;
        }
        // An odd-sized chunk is followed by a pad byte.
        position = bodyEnd + (size & 1u);
    }
    if (!haveFormat || !haveData)
        return ParseResult::FormatError;
    *this = h;
    return ParseResult::Success;
}

QByteArray WaveFileHeader::riffHeader(quint32 totalSize)
{
    QByteArray head("RIFF", 4);
    char size[4];
    // The size field leaves out the 8 bytes of the tag and itself, so a total of 1044 is stored as
    // 1036.
    qToLittleEndian<quint32>(totalSize - 8, size);
    head.append(size, 4);
    head.append("WAVE", 4);
    return head;
}

QByteArray WaveFileHeader::createHeader(quint32 dataSize, quint32 sampleRate, quint16 bits, quint16 channels)
{
    // Rounds up to whole bytes: 12 bits take 2, 24 bits take 3.
    const quint32 bytesPerSample = (quint32(bits) + 7) / 8;
    QByteArray header = riffHeader(dataSize + CanonicalHeaderSize);
    char field[4];
    auto put16 = [&header, &field](quint16 value) {
        qToLittleEndian<quint16>(value, field);
        header.append(field, 2);
    };
    auto put32 = [&header, &field](quint32 value) {
        qToLittleEndian<quint32>(value, field);
        header.append(field, 4);
    };
    header.append("fmt ", 4);
    put32(16);
    put16(kFormatPcm);
    put16(channels);
    put32(sampleRate);
    put32(quint32(channels) * sampleRate * bytesPerSample);
    put16(quint16(bytesPerSample * channels));
    put16(bits);
    header.append("data", 4);
    put32(dataSize);
    return header;
}

QByteArray WaveFileHeader::toByteArray() const
{
    // Loops and any format extension are not written, and the data position becomes 44 whatever
    // the parsed file had.
    return createHeader(m_dataSize, m_sampleRate, m_bitsPerSample, m_channels);
}

int WaveFileHeader::audioType() const
{
    if (m_sampleRate == CardRate428)
        return 1;
    if (m_sampleRate == CardRate441)
        return 2;
    return -1;
}

bool WaveFileHeader::availablePlayTimeInRk472() const
{
    // A header without frames or rate cannot be played.
    if (m_blockAlign == 0 || m_sampleRate == 0)
        return false;
    // Rounding down does not shift the limit: 5999.9 seconds passes and exactly 6000 is refused.
    return (m_dataSize / m_blockAlign) / m_sampleRate < MaxPlayTimeSeconds;
}

bool WaveFileHeader::availableInRk472() const
{
    // The rate test must stay ahead of the division, as it rules out a zero rate. At 44100 Hz,
    // 1058400000 bytes is the first size refused.
    return m_bitsPerSample == 16 && m_channels == 2 && m_blockAlign == 4
        && (m_sampleRate == CardRate428 || m_sampleRate == CardRate441)
        && (m_dataSize / 4) / m_sampleRate < MaxPlayTimeSeconds;
}

} // namespace file
} // namespace dman
} // namespace kov
