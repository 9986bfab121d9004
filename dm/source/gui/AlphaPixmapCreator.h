#pragma once

#include <QPixmap>

namespace kov {
namespace dman {
namespace etc {

// The half-transparent images shown under the mouse while rows are dragged.
class AlphaPixmapCreator
{
public:
    // The pixmap scaled by scale (aspect kept, smoothed) and made uniformly
    // transparent: every pixel's alpha is multiplied by opacity.
    static QPixmap execute(const QPixmap &pixmap, double scale, double opacity);
};

} // namespace etc
} // namespace dman
} // namespace kov
