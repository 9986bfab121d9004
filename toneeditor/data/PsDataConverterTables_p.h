#pragma once

// The fine-pitch tables of ZulCentPitch, built at compile time from their
// rules so that no entry is typed by hand.

#include <QtGlobal>

#include <array>

namespace kov {
namespace ted {
namespace data {

constexpr int kCent2MidiConvertSize = 200;
constexpr int kPsFine2CentSize = 1024;

// Entry i: the 14-bit pitch value of i - 99 cents, round(8192 + 81.92 x (i -
// 99)), at most 16383. In hundredths: 819200 + 8192 x (i - 99) is never
// negative and never ends in 50, so adding 50 and dividing rounds exactly.
constexpr std::array<qint16, kCent2MidiConvertSize> makeCent2MidiConvert()
{
    std::array<qint16, kCent2MidiConvertSize> t{};
    for (int i = 0; i < kCent2MidiConvertSize; ++i) {
        const int v = (819200 + 8192 * (i - 99) + 50) / 100;
        t[std::size_t(i)] = qint16(v > 16383 ? 16383 : v);
    }
    return t;
}

// Entry v: the cents of fine value v plus 99: the smallest whole number not
// below (v - 512) x 100 / 512, plus 99, within 0..198; entry 937 holds 182,
// one below its rule, as the keyboard's own table does.
constexpr std::array<quint8, kPsFine2CentSize> makePsFine2Cent()
{
    std::array<quint8, kPsFine2CentSize> t{};
    for (int v = 0; v < kPsFine2CentSize; ++v) {
        const int n = (v - 512) * 100;
        // ceiling of n / 512 for either sign
        const int c = n >= 0 ? (n + 511) / 512 : -((-n) / 512);
        int e = c + 99;
        e = e < 0 ? 0 : (e > 198 ? 198 : e);
        t[std::size_t(v)] = quint8(e);
    }
    t[937] = 182;
    return t;
}

constexpr std::array<qint16, kCent2MidiConvertSize> Cent2MidiConvert = makeCent2MidiConvert();
constexpr std::array<quint8, kPsFine2CentSize> PSFine2Cent = makePsFine2Cent();

static_assert(Cent2MidiConvert[0] == 82 && Cent2MidiConvert[98] == 8110 && Cent2MidiConvert[99] == 8192
                  && Cent2MidiConvert[100] == 8274 && Cent2MidiConvert[198] == 16302
                  && Cent2MidiConvert[199] == 16383,
              "Cent2MidiConvert rule");
static_assert(PSFine2Cent[0] == 0 && PSFine2Cent[5] == 0 && PSFine2Cent[6] == 1 && PSFine2Cent[10] == 1
                  && PSFine2Cent[507] == 99 && PSFine2Cent[512] == 99 && PSFine2Cent[513] == 100
                  && PSFine2Cent[517] == 100 && PSFine2Cent[932] == 182 && PSFine2Cent[937] == 182
                  && PSFine2Cent[1014] == 198 && PSFine2Cent[1023] == 198,
              "PSFine2Cent rule");

} // namespace data
} // namespace ted
} // namespace kov
