#pragma once

namespace kov {
namespace ted {
namespace data {

// Converters between packed pitch parameters and the positions of the
// controls that show them. Parameter values are unsigned; 16-bit signed
// quantities travel in them as their two's-complement bit pattern.
class PsDataConverter
{
public:
    // A signed 7-bit key offset above 9 fine bits. Coarse position: key
    // offset + 64; fine position: fine part relative to the shown key + 512.
    class PitchKeyCent
    {
    public:
        PitchKeyCent() = default;
        void psToSimpleFader(unsigned int value, unsigned long long *coarse, unsigned long long *fine) const;
        // A coarse position below 1 with a negative fine part would need a
        // key offset of -65, which the 7-bit field cannot hold: it is clamped
        // to the lowest value, key -64 with fine part 0.
        unsigned int simpleFaderToPs(unsigned long long coarse, unsigned long long fine) const;
        int coarseMax() const { return 63; }
        int coarseMin() const { return -64; }

    private:
        int m_fineBits = 9;
    };

    class PitchCent
    {
    public:
        PitchCent() = default;
        int offset() const { return m_offset; }
        unsigned long long psToSimpleFader(unsigned int value) const;
        unsigned int simpleFaderToPs(unsigned long long position) const;

    private:
        int m_offset = 256;
    };

    class PitchEnv
    {
    public:
        PitchEnv() = default;
        int fineResolution() const { return m_fineResolution; }
        unsigned int psCenter() const { return 8192; }
        void psToSimpleFader(unsigned int value, unsigned long long *coarse, unsigned long long *fine) const;
        unsigned int simpleFaderToPs(unsigned long long coarse, unsigned long long fine) const;
        int coarseMax() const { return 63; }
        int coarseMin() const { return -64; }

    private:
        int m_fineResolution = 128;
    };

    class SynthOscPitch
    {
    public:
        static unsigned int toPs(unsigned int position);
        static unsigned int fromPs(unsigned int value);

        static const int s_specResolution;
        static const int s_psResolution;
    };

    class LayerToneOscPitch
    {
    public:
        static unsigned long long fromPs(unsigned long long value);
        static unsigned long long toPs(unsigned long long position);
    };

    // A 10-bit fine pitch, 512 meaning no detune, shown in cents.
    class ZulCentPitch
    {
    public:
        // value beyond 1023 counts as 1023.
        static int fromPs(unsigned int value);
        // cents outside -99..+100 count as the nearest end.
        static unsigned int toPs(int cents);
    };
};

} // namespace data
} // namespace ted
} // namespace kov
