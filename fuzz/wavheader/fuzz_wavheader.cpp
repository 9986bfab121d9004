// The WAV header reader on arbitrary bytes. Whatever it accepts must describe
// audio data inside the file in a layout the converters can walk, and its
// canonical header must read back the same.
#include "dm/source/audio/WaveFileHeader.h"

#include <QBuffer>

#include <cstdlib>

using kov::dman::file::WaveFileHeader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), int(size));
    buffer.open(QIODevice::ReadOnly);
    WaveFileHeader h;
    if (h.parse(buffer) != WaveFileHeader::ParseResult::Success)
        return 0;
    if (quint64(h.dataStart()) + h.dataSize() > size || quint64(h.dataEnd()) + 1 != quint64(h.dataStart()) + h.dataSize())
        std::abort();
    if (h.channels() == 0 || h.sampleRate() == 0 || h.bitsPerSample() == 0 || h.bitsPerSample() > 32
        || h.blockAlign() != h.channels() * h.bytesPerSample())
        std::abort();
    (void)h.availableInRk472();
    (void)h.availablePlayTimeInRk472();

    QBuffer canonical;
    canonical.setData(h.toByteArray() + QByteArray(int(qMin<quint32>(h.dataSize(), 4096)), '\0'));
    canonical.open(QIODevice::ReadOnly);
    WaveFileHeader again;
    if (h.dataSize() <= 4096) {
        if (again.parse(canonical) != WaveFileHeader::ParseResult::Success || again.dataSize() != h.dataSize()
            || again.sampleRate() != h.sampleRate() || again.channels() != h.channels()
            || again.bitsPerSample() != h.bitsPerSample() || again.dataStart() != 44)
            std::abort();
    }
    return 0;
}
