#pragma once

#include <QByteArray>

namespace kov {
namespace dman {
namespace audio {

// The two ways the NDPCM encoder walks a frame; both give the same bytes.
// OneByOne steps each sample from the accumulator the one before left;
// Predicting guesses every accumulator at once and steps one by one only
// where a guess missed. It needs AVX-512 and pays only with the full gain
// and a frame scale of at least 256; other frames, or all of them without
// AVX-512, go one by one. The converter predicts.
enum class NdpcmFrameWalk { OneByOne, Predicting };

bool ndpcmPredictingWalkAvailable();

// The NDPCM stream of 16-bit little-endian PCM (an odd last byte ignored),
// as NdpcmConverter::pcmToNdpcm makes it, walked the given way.
QByteArray ndpcmStream(const QByteArray &pcm, NdpcmFrameWalk walk);

} // namespace audio
} // namespace dman
} // namespace kov
