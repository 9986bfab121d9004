#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace kov {
namespace tools {

// The keyboard display images shown during bulk sessions: one word in a
// fixed bitmap font, centred on the 96 x 32 screen, 1 bit a pixel, 12 bytes a
// row, most significant bit leftmost, then the update byte (0).
class LcdImageGenerator
{
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 32;
    static constexpr int kImageSize = kWidth / 8 * kHeight + 1;

    // The image of one upper-case word; letters the font lacks stay blank.
    static QByteArray render(const QString &word);
    // Sets one pixel of a display image; pixels off the screen are ignored.
    static void setPixel(QByteArray &image, int x, int y);
    // Draws an upper-case word in the fixed 5 x 7 font with its top-left
    // corner at (x, y), each font pixel scale x scale screen pixels.
    static void drawText(QByteArray &image, int x, int y, const QString &word, int scale = 1);
    // File name relative to the resources folder -> content
    // ("lcd/loading.lcd" and the two others).
    static QMap<QString, QByteArray> images();
    // Writes every image below root; false with a message on failure.
    static bool writeAll(const QString &root, QString *error);
};

} // namespace tools
} // namespace kov
