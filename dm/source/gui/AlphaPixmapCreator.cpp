#include "dm/source/gui/AlphaPixmapCreator.h"

#include <QImage>

namespace kov {
namespace dman {
namespace etc {

QPixmap AlphaPixmapCreator::execute(const QPixmap &pixmap, double scale, double opacity)
{
    const int width = int(pixmap.width() * scale);
    const int height = int(pixmap.height() * scale);
    QImage image = pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       .toImage()
                       .convertToFormat(QImage::Format_ARGB32);
    // A plain grey alpha image; Qt 6 multiplies it into an existing alpha
    // channel, so what was transparent stays transparent.
    QImage alpha(image.size(), QImage::Format_Alpha8);
    alpha.fill(int(opacity * 255));
    image.setAlphaChannel(alpha);
    return QPixmap::fromImage(image);
}

} // namespace etc
} // namespace dman
} // namespace kov
