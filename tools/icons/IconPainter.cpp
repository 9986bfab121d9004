/*
 * Draws small pictures in memory with QPainter. badge and plain clear an image to transparent,
 * scale the painter to a 24-unit grid and hand it to a callback, which may combine the shared
 * pieces. keyboardPicture works in pixels instead and passes its painter to keys. The pieces draw
 * with the painter's current state, and gear and keys leave their own pen or brush set, so a
 * caller sets its pen again before drawing lines after them.
 */
#include "tools/icons/IconPainter.h"

#include <QPainterPath>
#include <QtMath>

namespace kov {
namespace tools {
namespace IconPainter {

QImage badge(int size, const QColor &colour, const Glyph &glyph)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(colour.darker(140), 1.0));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    p.setPen(QPen(Qt::white, kGlyphPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    glyph(p);
    return image;
}

QImage plain(int width, int height, const Glyph &draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An empty std::function would throw when called; without a callback the picture stays fully
    // transparent.
    if (!draw)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // At 96 x 32 the scale is 32 / 24, so the grid is 24 units high and 72 wide, starting at the
    // top left.
    const double scale = qMin(width, height) / 24.0;
    p.scale(scale, scale);
    draw(p);
    return image;
}

void note(QPainter &p, double x, double y)
{
    p.drawEllipse(QPointF(x, y), 2.6, 2.0);
    p.drawLine(QPointF(x + 2.4, y), QPointF(x + 2.4, y - 10));
    p.drawLine(QPointF(x + 2.4, y - 10), QPointF(x + 5.5, y - 7));
}

void gear(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(12, 12);
    // Eight teeth at 45 degree steps; each reaches in to radius 4, under the ring's outer radius
    // of 5.5, so no gap shows.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.5, -8, 3, 4));
        p.rotate(45);
    }
    p.restore();
    QPainterPath ring;
    ring.addEllipse(QPointF(12, 12), 5.5, 5.5);
    // The path's default odd-even fill turns this inner circle into a hole.
    ring.addEllipse(QPointF(12, 12), 2.2, 2.2);
    p.drawPath(ring);
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path;
    for (const QPointF &point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

void arrow(QPainter &p, const QPointF &from, const QPointF &to, double head)
{
    p.drawLine(from, to);
    const double angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    for (double side : {-1.0, 1.0}) {
        // The barbs point back from the tip: for an arrow to the right they lie at 135 and 225
        // degrees.
        const double a = angle + M_PI + side * M_PI / 4;
        p.drawLine(to, to + QPointF(head * qCos(a), head * qSin(a)));
    }
}

void keys(QPainter &p, const QRectF &area, int whiteKeys, const QColor &white, const QColor &black)
{
    // whiteKeys is a divisor here and must be above zero.
    const double w = area.width() / whiteKeys;
    p.setPen(QPen(black, w / 8));
    p.setBrush(white);
    for (int i = 0; i < whiteKeys; ++i)
        p.drawRect(QRectF(area.left() + i * w, area.top(), w, area.height()));
    p.setPen(Qt::NoPen);
    p.setBrush(black);
    for (int i = 0; i < whiteKeys - 1; ++i) {
        // The row starts on C, so 2 is E and 6 is B.
        const int inOctave = i % 7;
        if (inOctave == 2 || inOctave == 6)
            continue; // no black key between E-F and B-C
        // Centred on the boundary between two white keys: 0.68 + 0.64 / 2 = 1.
        p.drawRect(QRectF(area.left() + (i + 0.68) * w, area.top(), w * 0.64, area.height() * 0.6));
    }
}

QImage keyboardPicture(int width, int height, int whiteKeys)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor body(0x2B, 0x2B, 0x33);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(0, 0, width, height), height / 10.0, height / 10.0);
    // Panel strip with a small display, then the keys.
    p.setBrush(QColor(0x7A, 0xB8, 0xE0));
    p.drawRect(QRectF(width * 0.42, height * 0.08, width * 0.16, height * 0.2));
    const double margin = height * 0.08;
    keys(p, QRectF(margin, height * 0.36, width - 2 * margin, height * 0.56), whiteKeys, Qt::white, body);
    return image;
}

} // namespace IconPainter
} // namespace tools
} // namespace kov
