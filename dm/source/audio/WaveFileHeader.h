#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace kov {
namespace dman {
namespace file {

// The header of a PCM WAV file: what the SD-card audio side reads of a WAV
// file, and the canonical 44-byte header that every file it writes starts
// with.
class WaveFileHeader
{
public:
    class ParseResult
    {
    public:
        enum E {
            Success = 0,
            FormatError = 1, // not a WAV file this class accepts
            OpenError = 2    // cannot be opened for reading
        };
    };

    // A sample loop of a "smpl" chunk.
    struct Loop {
        qint32 start = 0;
        qint32 end = 0;
        friend bool operator==(const Loop &a, const Loop &b) { return a.start == b.start && a.end == b.end; }
    };

    static constexpr int CanonicalHeaderSize = 44;
    // The card plays audio shorter than this.
    static constexpr quint32 MaxPlayTimeSeconds = 6000;
    static constexpr quint32 CardRate428 = 42819;
    static constexpr quint32 CardRate441 = 44100;

    WaveFileHeader() = default;

    // On success every field is set; a file without a "smpl" chunk keeps the
    // loop list as it was. On failure the header is left as it was.
    ParseResult::E parse(const QString &path);
    ParseResult::E parse(QIODevice &device);

    static QByteArray createHeader(quint32 dataSize, quint32 sampleRate, quint16 bits, quint16 channels);
    static QByteArray riffHeader(quint32 totalSize);
    QByteArray toByteArray() const;

    // 1 for 42819 Hz, 2 for 44100 Hz, -1 for other rates.
    int audioType() const;
    bool availablePlayTimeInRk472() const;
    // 16-bit stereo at 42819 or 44100 Hz, shorter than 6000 seconds.
    bool availableInRk472() const;

    quint32 dataSize() const { return m_dataSize; }
    quint32 sampleRate() const { return m_sampleRate; }
    quint32 dataStart() const { return m_dataStart; }
    // The last byte of the audio data.
    quint32 dataEnd() const { return m_dataEnd; }
    quint16 bitsPerSample() const { return m_bitsPerSample; }
    quint16 blockAlign() const { return m_blockAlign; }
    quint16 channels() const { return m_channels; }
    quint32 formatBodyPosition() const { return m_formatBodyPosition; }
    const QList<Loop> &loops() const { return m_loops; }

    quint16 bytesPerSample() const { return quint16((m_bitsPerSample + 7) / 8); }
    // Whole sample frames of the audio data.
    quint32 frames() const { return m_blockAlign ? m_dataSize / m_blockAlign : 0; }

    // The widest sample the converters read.
    static constexpr quint16 MaxBitsPerSample = 32;

private:
    quint32 m_dataSize = 0;
    quint32 m_sampleRate = 0;
    quint32 m_dataStart = 0;
    quint32 m_dataEnd = 0;
    quint16 m_bitsPerSample = 0;
    quint16 m_blockAlign = 0;
    quint16 m_channels = 0;
    quint32 m_formatBodyPosition = 0;
    QList<Loop> m_loops;
};

} // namespace file
} // namespace dman
} // namespace kov
