// The developer windows' pictures.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

// A magnifying glass in front of the search box of the file list.
void glassGlyph(QPainter &p)
{
    QPen pen(QColor(0x45, 0x4f, 0x5c), 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(QColor(0xdd, 0xe8, 0xf4));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    pen.setWidthF(3.6);
    p.setPen(pen);
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

const IconRows rows{
    {"glass.png", [] { return plain(16, 16, glassGlyph); }},
};

} // namespace
} // namespace tools
} // namespace kov
