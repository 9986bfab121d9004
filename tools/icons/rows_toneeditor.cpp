// The tone editor's pictures: the seven LFO waves (40 x 30, one period each
// on a dark panel) and the drum page's octave buttons.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

#include <QPainterPath>

#include <cmath>
#include <functional>

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

// Drawn first, as the rounded background on which the centre line and then the wave are laid.
const QColor kPanel(0x26, 0x32, 0x38);
const QColor kWaveLine(0x80, 0xDE, 0xEA);
const QColor kOctave(0x45, 0x5A, 0x64);

// One period of a wave, y from -1 (bottom) to 1 (top) over x from 0 to 1.
using Wave = std::function<double(double)>;

// Paints in three layers, back to front: the panel, a faint centre line, then the curve. The
// function is called once per sample, with x rising from 0 to 1.
QImage wavePicture(const Wave &wave)
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPanel);
    p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 4, 4);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(4, kHeight / 2.0), QPointF(kWidth - 4, kHeight / 2.0));

    // The curve's area is 30 wide and 18 high with its centre at y = 15. Picture y grows
    // downwards, hence the minus below: a value of 1 lands at y = 6 and -1 at y = 24.
    const QRectF area(5, 6, kWidth - 10, kHeight - 12);
    QPainterPath path;
    constexpr int kSamples = 120;
    // Both ends are included, giving 121 points, so the curve reaches the right edge of its area
    // at x = 1.
    for (int i = 0; i <= kSamples; ++i) {
        const double x = double(i) / kSamples;
        const QPointF point(area.left() + x * area.width(), area.center().y() - wave(x) * area.height() / 2);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    // The panel's brush is still set here; left on, it would fill the curve and cover parts of the
    // centre line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kWaveLine, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    return image;
}

// A pulse that is high for the first part of the period.
Wave pulse(double high)
{
    // With high = 0.25, samples 0 to 29 are high and sample 30, exactly at 0.25, is already low.
    return [high](double x) { return x < high ? 1.0 : -1.0; };
}

QImage octaveButton(bool plus)
{
    return plain(15, 15, [plus](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kOctave);
        p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 12), QPointF(18, 12));
        if (plus)
            p.drawLine(QPointF(12, 6), QPointF(12, 18));
    });
}

const double kPi = std::acos(-1.0);

// The saws switch back at 0.999, which only the last sample reaches (119 / 120 is about 0.992), so
// the final segment draws the steep return edge. The triangle passes 0, 1, -1 and 0 at x = 0,
// 0.25, 0.75 and 1.
const IconRows rows{
    {"images/sin_4030.png", [] { return wavePicture([](double x) { return std::sin(2 * kPi * x); }); }},
    {"images/tri_4030.png",
     [] { return wavePicture([](double x) { return x < 0.25 ? 4 * x : x < 0.75 ? 2 - 4 * x : 4 * x - 4; }); }},
    {"images/sawup_4030.png", [] { return wavePicture([](double x) { return x < 0.999 ? 2 * x - 1 : -1.0; }); }},
    {"images/sawdown_4030.png", [] { return wavePicture([](double x) { return x < 0.999 ? 1 - 2 * x : 1.0; }); }},
    {"images/puls13_4030.png", [] { return wavePicture(pulse(0.25)); }},
    {"images/puls22_4030.png", [] { return wavePicture(pulse(0.5)); }},
    {"images/puls31_4030.png", [] { return wavePicture(pulse(0.75)); }},
    {"images/plus.png", [] { return octaveButton(true); }},
    {"images/minus.png", [] { return octaveButton(false); }},
};

} // namespace
} // namespace tools
} // namespace kov
