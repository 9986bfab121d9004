#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

namespace kov {
namespace tools {

// The drawing style every generated picture shares: a rounded badge in one
// colour with a white glyph drawn on a 24-unit grid, so a picture reads the
// same at 16, 24 and 32 pixels.
namespace IconPainter {

using Glyph = std::function<void(QPainter &)>;

// The white pen and brush a glyph starts with; glyphs may change them.
constexpr double kGlyphPen = 1.6;

// A size x size badge in colour with glyph drawn on it.
QImage badge(int size, const QColor &colour, const Glyph &glyph);
// A transparent picture of the given size, drawn on by draw with the
// 24-unit grid scaled to the shorter side.
QImage plain(int width, int height, const Glyph &draw);

// Shared glyph pieces.
void note(QPainter &p, double x, double y);
void gear(QPainter &p);
void arrow(QPainter &p, const QPointF &from, const QPointF &to, double head = 4.0);
// Straight segments through points, closed back to the first when closed.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed);

// A row of keys: white keys with black keys in the 2-3 pattern.
void keys(QPainter &p, const QRectF &area, int whiteKeys, const QColor &white, const QColor &black);
// The keyboard model pictures: a dark body, a small display and keys.
QImage keyboardPicture(int width, int height, int whiteKeys);

} // namespace IconPainter

} // namespace tools
} // namespace kov
