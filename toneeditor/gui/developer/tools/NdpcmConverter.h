#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

namespace kov {
namespace dman {
namespace audio {

// A wave marker: three byte addresses into the PCM data, and the two values
// the encoder fills in.
struct NdpcmParameter {
    quint32 address1 = 0;
    quint32 address2 = 0;
    quint32 address3 = 0;
    qint32 value1 = 0;
    qint32 value2 = 0;
};

struct NdpcmConverterIoData {
    // Signed 16-bit little-endian PCM in, the NDPCM stream out.
    QByteArray samples;
    QList<NdpcmParameter> parameters;
};

// Encodes 16-bit PCM as NDPCM: frames of up to 510 signed 8-bit codes, each
// frame led by its own 16-bit scale, reconstructed by one accumulator that
// runs on across frames. Markers move from PCM byte addresses to the
// addresses of the matching codes.
class NdpcmConverter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameSamples = 510;
    static constexpr int kFrameBytes = 512;

    explicit NdpcmConverter(QObject *parent) : QObject(parent) {}

    // The address of the code of the sample at PCM byte address a; byte
    // addresses 0 to 3 all name sample 1.
    static quint32 calcNDPCMAddress(unsigned int a);

    NdpcmConverterIoData pcmToNdpcm(NdpcmConverterIoData io) const;
    // Decoding is not provided: returns io as it is.
    NdpcmConverterIoData ndpcmToPcm(NdpcmConverterIoData io) const { return io; }
};

} // namespace audio
} // namespace dman
} // namespace kov
