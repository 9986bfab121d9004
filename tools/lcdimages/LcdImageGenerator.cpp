/*
 * Renders single words into packed one-bit display images and saves them as files. Rendering
 * starts from a zeroed buffer, works out where the word must start to be centred, and sets one bit
 * for each screen pixel of each letter. Writing builds the whole set in memory first, then saves
 * it file by file and stops at the first failure.
 */
#include "tools/lcdimages/LcdImageGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace kov {
namespace tools {

namespace {

// A 5 x 7 font, one byte a row, leftmost pixel in bit 4.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Holds just the letters of the three words in images(); a word with other letters needs their
// rows added here first.
const QHash<QChar, QList<quint8>> &font()
{
    static const QHash<QChar, QList<quint8>> glyphs{
        {QLatin1Char('A'), {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {QLatin1Char('D'), {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {QLatin1Char('E'), {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {QLatin1Char('G'), {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {QLatin1Char('I'), {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {QLatin1Char('L'), {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {QLatin1Char('N'), {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
        {QLatin1Char('O'), {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {QLatin1Char('S'), {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
        {QLatin1Char('T'), {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {QLatin1Char('V'), {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    };
    return glyphs;
}

} // namespace

// The image must already hold its full size. Pixel (10, 2) is in byte 2 * 12 + 1 = 25 under mask
// 0x20. The highest index is 383, so the update byte at 384 is out of reach.
void LcdImageGenerator::setPixel(QByteArray &image, int x, int y)
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        return;
    const int index = y * (kWidth / 8) + x / 8;
    image[index] = char(quint8(image.at(index)) | (0x80 >> (x % 8)));
}

void LcdImageGenerator::drawText(QByteArray &image, int x, int y, const QString &word, int scale)
{
    const int advance = (kGlyphWidth + 1) * scale;
    for (const QChar c : word) {
        // An unknown letter yields an empty list: nothing is drawn, but x still advances by a full
        // letter cell.
        const QList<quint8> rows = font().value(c);
        for (int row = 0; row < rows.size(); ++row) {
            for (int bit = 0; bit < kGlyphWidth; ++bit) {
                if (!(rows.at(row) & (0x10 >> bit)))
                    continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        setPixel(image, x + bit * scale + dx, y + row * scale + dy);
            }
        }
        x += advance;
    }
}

QByteArray LcdImageGenerator::render(const QString &word)
{
    // Drawn twice as large so that the word reads from a distance.
    constexpr int kScale = 2;
    QByteArray image(kImageSize, '\0');
    // The gap after the last letter is taken off. LOADING is 7 * 12 - 2 = 82 pixels wide and
    // starts at x = 7, y = 9. Eight letters take 94 pixels; a ninth would be cut at both edges.
    const int textWidth = int(word.size()) * (kGlyphWidth + 1) * kScale - kScale;
    drawText(image, (kWidth - textWidth) / 2, (kHeight - kGlyphHeight * kScale) / 2, word, kScale);
    // The last byte is the update byte, 0 in every image.
    return image;
}

QMap<QString, QByteArray> LcdImageGenerator::images()
{
    return {
        {QStringLiteral("lcd/loading.lcd"), render(QStringLiteral("LOADING"))},
        {QStringLiteral("lcd/saving.lcd"), render(QStringLiteral("SAVING"))},
        {QStringLiteral("lcd/deleting.lcd"), render(QStringLiteral("DELETING"))},
    };
}

bool LcdImageGenerator::writeAll(const QString &root, QString *error)
{
    const QMap<QString, QByteArray> all = images();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            if (error)
                *error = QStringLiteral("cannot create the folder of %1").arg(path);
            return false;
        }
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
        // as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size() || !file.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
            return false;
        }
    }
    return true;
}

} // namespace tools
} // namespace kov
