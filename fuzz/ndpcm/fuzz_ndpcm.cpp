// The NDPCM encoder over arbitrary PCM and markers: the first 12 bytes are a
// marker's three addresses, the rest is the wave.
#include "toneeditor/gui/developer/tools/NdpcmConverter.h"
#include "toneeditor/gui/developer/tools/NdpcmFrameWalk.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kov::dman::audio;
    if (size > 64 * 1024)
        return 0;
    NdpcmConverterIoData io;
    if (size >= 12) {
        NdpcmParameter marker;
        marker.address1 = qFromLittleEndian<quint32>(data);
        marker.address2 = qFromLittleEndian<quint32>(data + 4);
        marker.address3 = qFromLittleEndian<quint32>(data + 8);
        io.parameters.append(marker);
        data += 12;
        size -= 12;
    }
    io.samples = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    NdpcmConverter converter(nullptr);
    const NdpcmConverterIoData out = converter.pcmToNdpcm(io);
    const qsizetype samples = qsizetype(size / 2);
    const qsizetype frames = (samples + NdpcmConverter::kFrameSamples - 1) / NdpcmConverter::kFrameSamples;
    if (out.samples.size() != samples + 2 * frames)
        __builtin_trap();
    // The two walks of a frame give the same bytes.
    if (ndpcmPredictingWalkAvailable()
        && ndpcmStream(io.samples, NdpcmFrameWalk::Predicting) != ndpcmStream(io.samples, NdpcmFrameWalk::OneByOne))
        __builtin_trap();
    return 0;
}
