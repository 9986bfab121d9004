#pragma once

namespace kov {
namespace ted {
namespace data {

// The keyboard's envelope arithmetic: 15-bit levels (32767 full scale) and
// one-byte rate codes, high nibble an exponent, low nibble a mantissa. Kept
// for the graphs' rulers; no page calls it yet.
class TvaEnvelopeCalculator
{
public:
    TvaEnvelopeCalculator() = delete;

    // The level the keyboard reaches for a stored level value.
    static unsigned int getLevel(unsigned int value);
    // A level as a fraction of full scale.
    static double unifyLevel(unsigned int value);
    static double getLinearRateFloatValue(unsigned int rate);
    static double getExponentialRateFloatValue(unsigned int rate);
    // Seconds one step takes from level `from` to level `to` at the rate:
    // a falling step decays exponentially, a rising or flat one linearly.
    static double getTime(unsigned int from, unsigned int to, unsigned int rate);
};

} // namespace data
} // namespace ted
} // namespace kov
