/*
 * Turns stored envelope values into levels and segment times. getTime() repacks a rate into a
 * one-byte code, differently for falling and rising steps, passes it through the matching rate
 * function, and works out how long the change of level takes at that speed. Nothing is kept
 * between calls.
 */
#include "toneeditor/data/TvaEnvelopeCalculator.h"

#include <cmath>

namespace kov {
namespace ted {
namespace data {

namespace {

constexpr double kFullScale = 32767.0;
// The envelope generator's update rate, in steps per second.
constexpr double kStepRate = 42819.0;

unsigned int exponentOf(unsigned int code)
{
    return (code >> 4) & 0x0F;
}

unsigned int mantissaOf(unsigned int code)
{
    return code & 0x0F;
}

// A code whose mantissa is 0 counts as 1: a zero rate would never end.
unsigned int withMantissa(unsigned int code)
{
    return mantissaOf(code) == 0 ? code | 1 : code;
}

} // namespace

// Bits 11 to 13 choose the segment; when they are clear, bit 10 or bit 9 chooses a finer one. Step
// sizes double from segment 2 on, and neighbouring segments join up: 0x07FF gives 63 * 16 = 1008,
// and 0x0800 gives 67 * 16 = 1072.
unsigned int TvaEnvelopeCalculator::getLevel(unsigned int value)
{
    unsigned int code = 0;
    if (value & 0x3800)
        code = ((((value >> 7) & 0x70) + 0x20) & 0x70) + ((value >> 7) & 0x0F);
    else if (value & 0x0400)
        code = 0x20 + ((value >> 6) & 0x0F);
    else
        code = ((value >> 5) & 0x0F) + ((value & 0x0200) ? 0x10 : 0);
    const unsigned int m = mantissaOf(code);
    const unsigned int kinds[8] = {m, m + 16, 2 * m + 33, 4 * m + 67, 8 * m + 135, 16 * m + 271, 32 * m + 543,
                                   64 * m + 1087};
    return kinds[(code >> 4) & 0x07] * 16;
}

double TvaEnvelopeCalculator::unifyLevel(unsigned int value)
{
    return value / kFullScale;
}

double TvaEnvelopeCalculator::getLinearRateFloatValue(unsigned int rate)
{
    const unsigned int e = exponentOf(rate);
    const double m = mantissaOf(rate);
    if (e == 0)
        return m;
    if (e == 1)
        return m + 16;
    const double p = std::ldexp(1.0, int(e) - 1);
    return p - 1 + (m + 16) * p;
}

// The two formulas meet: before scaling, code 0x0F gives 60 and 0x10 gives 64. The largest code,
// 0xFF, gives 31/32, which keeps the logarithm in getTime() finite.
double TvaEnvelopeCalculator::getExponentialRateFloatValue(unsigned int rate)
{
    const unsigned int e = exponentOf(rate);
    const double m = mantissaOf(rate);
    const double value = e == 0 ? 4 * m : std::ldexp(m + 16, int(e) + 1);
    return std::ldexp(value, -21);
}

double TvaEnvelopeCalculator::getTime(unsigned int from, unsigned int to, unsigned int rate)
{
    const unsigned int g = (rate >> 6) & 0x0F;
    unsigned int code = 0;
    if (from > to) {
        if (g == 0)
            code = (rate & 0x20) ? 0x20 + ((rate >> 1) & 0x0F) : (rate & 0x0F) + ((rate & 0x10) ? 0x10 : 0);
        else if (g <= 13)
            code = ((((rate >> 2) & 0xF0) + 0x20) & 0xFF) + ((rate >> 2) & 0x0F);
        else
            code = 0xFF;
        const double k = getExponentialRateFloatValue(withMantissa(code));
        // An exponential decay does not reach 0, and log(0) is infinite, so a small ratio stands
        // for silence: 1/4096 when falling from 32767.
        const double ratio = to == 0 ? std::floor(kFullScale / from) / 4096.0 : (to / kFullScale) / (from / kFullScale);
        return std::log(ratio) / std::log(1 - k / 16) / kStepRate;
    }
    if (g == 0)
        code = ((rate >> 1) & 0x0F) + ((rate & 0x20) ? 0x10 : 0);
    else if (g == 15)
        code = 0xFF;
    else
        code = ((((rate >> 2) & 0xF0) + 0x10) & 0xFF) + ((rate >> 2) & 0x0F);
    // Rate 0 becomes code 1, which is 42819 / 256 or about 167 level units per second. Equal
    // levels take 0 seconds.
    const double linear = getLinearRateFloatValue(withMantissa(code));
    return (double(to) - double(from)) / (linear * kStepRate / 256);
}

} // namespace data
} // namespace ted
} // namespace kov
