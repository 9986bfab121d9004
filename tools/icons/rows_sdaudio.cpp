// The SD-card audio page's pictures: the card beside its selector and the
// card's audio files in its lists.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

#include <QPainterPath>

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

const QColor kCard(0xEF, 0x6C, 0x00);
const QColor kCardAudio(0x5E, 0x35, 0xB1);

// An SD card: a tall rectangle with its corner cut and contacts at the top.
void cardGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawPath(polyline({{7, 4}, {15, 4}, {18, 7}, {18, 20}, {7, 20}}, true));
    for (double x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 9.5));
}

// A waveform on a sheet: an audio file of the card.
void waveFileGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 4, 14, 16), 1, 1);
    p.drawPath(polyline({{7, 12}, {9, 8}, {11, 16}, {13, 9}, {15, 14}, {17, 12}}, false));
}

// A smooth wave across the badge: the card's audio kept as a file of the
// computer.
void toneWaveGlyph(QPainter &p)
{
    QPainterPath wave;
    wave.moveTo(4, 12);
    wave.cubicTo(6.5, 4, 9.5, 4, 12, 12);
    wave.cubicTo(14.5, 20, 17.5, 20, 20, 12);
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

const IconRows rows{
    {"images/sd.png", [] { return badge(24, kCard, cardGlyph); }},
    {"images/wv7.png", [] { return badge(24, kCardAudio, waveFileGlyph); }},
    {"images/tonewave.png", [] { return badge(24, kCardAudio, toneWaveGlyph); }},
};

} // namespace
} // namespace tools
} // namespace kov
