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
    // File name relative to the resources folder -> content
    // ("lcd/loading.lcd" and the two others).
    static QMap<QString, QByteArray> images();
    // Writes every image below root; false with a message on failure.
    static bool writeAll(const QString &root, QString *error);
};

} // namespace tools
} // namespace kov
