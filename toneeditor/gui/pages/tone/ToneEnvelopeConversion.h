#pragma once

// The simplified envelope knobs of the tone and drum pages: a dial from -64
// to 63 where 0 is no offset. A time dial stands for a rate (0 to 1023, 512
// no offset, higher is faster, so the two run in opposite directions); a
// level dial for a level (0 to 255, 128 no offset).

#include <QtGlobal>

#include <cstdlib>

namespace kov {
namespace ted {
namespace gui {

// Rates of the time dial's values, falling from 1023 to 39. Writing uses the
// even indexes; EnvelopeRateToTime4ToneEdit inverts every entry.
constexpr quint16 EnvelopeTime2RateTbl[128] = {
    1023, 928, 864, 800, 736, 704, 672, 640, 608, 592, 576, 560, 544, 528, 512, 496,
    480,  472, 464, 456, 448, 444, 440, 436, 432, 428, 424, 420, 416, 412, 408, 404,
    400,  396, 392, 388, 384, 380, 376, 372, 368, 364, 360, 356, 352, 348, 344, 340,
    336,  332, 328, 324, 320, 316, 312, 308, 304, 300, 296, 292, 288, 284, 280, 276,
    272,  268, 264, 260, 256, 252, 248, 244, 240, 236, 232, 228, 224, 220, 216, 212,
    208,  204, 200, 196, 192, 188, 184, 180, 176, 172, 168, 164, 160, 156, 152, 148,
    144,  140, 136, 132, 128, 124, 120, 116, 112, 108, 104, 100, 96,  93,  90,  87,
    84,   81,  78,  75,  72,  69,  66,  63,  60,  57,  54,  51,  48,  45,  42,  39,
};

// The rate a time dial value writes: 0 is 512, -64 is 1023, 63 is 80.
constexpr int envelopeTimeToRate(int time)
{
    if (time == 0)
        return 512;
    const int entry = EnvelopeTime2RateTbl[128 - 2 * (time < 0 ? -time : time)];
    return time < 0 ? 512 + entry / 2 : 512 + (-entry >> 1);
}

// The time dial value of a stored rate, -64 to 64 (a slow end beyond the
// dial's 63: rates 0 to 47). Every dial value written reads back unchanged.
constexpr int EnvelopeRateToTime4ToneEdit(int rate)
{
    const int d = 2 * rate - 1024;
    if (d == 0)
        return 0;
    const int b = d < 0 ? -d : d;
    int c = 127;
    if (b >= 929)
        c = 0;
    else if (b >= 865)
        c = 1;
    else if (b >= 736)
        c = 15 - b / 64;
    else if (b >= 608)
        c = 27 - b / 32;
    else if (b >= 480)
        c = 46 - b / 16;
    else if (b >= 448)
        c = 76 - b / 8;
    else if (b >= 96)
        c = 132 - b / 4;
    else if (b >= 42)
        c = 140 - b / 3;
    return d > 0 ? (c - 128) >> 1 : (128 - c) / 2;
}

// A level dial value and the stored level: 2w + 128 one way, (v - 128) / 2
// truncated toward zero the other (129 and 127 both read 0).
constexpr int envelopeLevelToStored(int level)
{
    return 2 * level + 128;
}

constexpr int envelopeStoredToLevel(int stored)
{
    return (stored - 128) / 2;
}

} // namespace gui
} // namespace ted
} // namespace kov
