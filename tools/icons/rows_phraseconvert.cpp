// The Phrase Convert page's pictures: the arrow from the MIDI list to the
// phrase list.

#include "tools/icons/IconPainter.h"
#include "tools/icons/IconTable.h"

#include <QPen>

namespace kov {
namespace tools {
namespace {

using namespace IconPainter;

const QColor kArrow(0x45, 0x5A, 0x64);

// A broad arrow to the right, on no badge: it stands between two lists.
QImage rightArrow()
{
    return plain(32, 32, [](QPainter &p) {
        p.setPen(QPen(kArrow, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        arrow(p, QPointF(4, 12), QPointF(20, 12), 6.0);
    });
}

const IconRows rows{
    {"images/audio_right.png", rightArrow},
};

} // namespace
} // namespace tools
} // namespace kov
