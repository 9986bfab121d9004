// The parameter editor tabs' pictures: the toolbar's undo, redo, store and
// reset buttons and the Mixer tab.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

#include <QPainterPath>

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

const QColor kEditAction(0x39, 0x49, 0xAB);
const QColor kStore(0x2E, 0x7D, 0x32);
const QColor kReset(0xC6, 0x28, 0x28);
const QColor kMixer(0x5D, 0x40, 0x37);

// A curved arrow turning back to the left (undo) or on to the right (redo).
void turnArrow(QPainter &p, bool back)
{
    p.save();
    if (!back) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(18, 18);
    path.cubicTo(18, 10, 14, 8, 8, 8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    arrow(p, QPointF(10, 8), QPointF(5, 8), 4.0);
    p.restore();
}

// A chip with a downward arrow: data written into the keyboard's memory.
void storeGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 13, 14, 6));
    for (double x = 8; x <= 16; x += 4)
        p.drawLine(QPointF(x, 19), QPointF(x, 21));
    arrow(p, QPointF(12, 3), QPointF(12, 11), 3.0);
}

// A circular arrow around a dot: back to the stored data.
void resetGlyph(QPainter &p)
{
    QPainterPath path;
    path.arcMoveTo(QRectF(5, 5, 14, 14), 60);
    path.arcTo(QRectF(5, 5, 14, 14), 60, 300);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 1.5, 1.5);
    const QPointF tip(15.5, 5.9);
    p.drawLine(tip, tip + QPointF(-3.5, -1.0));
    p.drawLine(tip, tip + QPointF(-0.8, 3.4));
}

// Four channel faders.
void mixerGlyph(QPainter &p)
{
    const double knobs[] = {9, 15, 7, 12};
    for (int i = 0; i < 4; ++i) {
        const double x = 6 + 4 * i;
        p.drawLine(QPointF(x, 5), QPointF(x, 19));
        p.drawRect(QRectF(x - 1.6, knobs[i] - 1.2, 3.2, 2.4));
    }
}

const IconRows rows{
    {"images/button_undo.png", [] { return badge(24, kEditAction, [](QPainter &p) { turnArrow(p, true); }); }},
    {"images/button_redo.png", [] { return badge(24, kEditAction, [](QPainter &p) { turnArrow(p, false); }); }},
    {"images/button_store.png", [] { return badge(24, kStore, storeGlyph); }},
    {"images/button_default.png", [] { return badge(24, kReset, resetGlyph); }},
    {"images/mixer.png", [] { return badge(24, kMixer, mixerGlyph); }},
};

} // namespace
} // namespace tools
} // namespace kov
