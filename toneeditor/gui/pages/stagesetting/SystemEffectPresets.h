#pragma once

#include <iterator>

namespace kov {
namespace ted {
namespace gui {

// The presets of the four chorus types, in type order: LFO rate, LFO depth,
// feedback, tone, delay time, delay send, reverb send, return.
constexpr unsigned int SChoTypeTbl[][8] = {
    {3, 5, 0, 79, 117, 0, 0, 64},    // Light Cho
    {3, 19, 8, 79, 117, 0, 0, 64},   // Chorus
    {2, 24, 64, 79, 117, 0, 0, 64},  // FB Chorus
    {1, 5, 112, 127, 0, 0, 0, 64},   // Flanger
};
// The presets of the four reverb types, in type order: time, early
// reflections, high damp, tone, return.
constexpr unsigned int SRevTypeTbl[][5] = {
    {44, 79, 111, 110, 64},  // Room
    {64, 64, 80, 41, 64},    // Hall1
    {64, 64, 103, 101, 64},  // Hall2
    {50, 64, 102, 58, 64},   // Plate
};
// A number outside the types loads the default type's preset.
constexpr unsigned int kChorusDefaultType = 1;
constexpr unsigned int kReverbDefaultType = 2;

constexpr const unsigned int *chorusPreset(unsigned int type)
{
    return SChoTypeTbl[type < std::size(SChoTypeTbl) ? type : kChorusDefaultType];
}

constexpr const unsigned int *reverbPreset(unsigned int type)
{
    return SRevTypeTbl[type < std::size(SRevTypeTbl) ? type : kReverbDefaultType];
}

} // namespace gui
} // namespace ted
} // namespace kov
