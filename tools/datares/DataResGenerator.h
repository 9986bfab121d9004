#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

namespace kov {
namespace tools {

// The model data and icons that the data model reads from its resources,
// made from the program's own tables. Each entry maps a path relative to the
// resources folder ("586/ToneArea.txt", "images/tone24.png") to its content.
class DataResGenerator
{
public:
    struct Image {
        QString path;
        QImage image;
    };

    // Text resources, byte for byte.
    static QMap<QString, QByteArray> textResources();
    // Images; compared by pixels, since PNG encoders may differ in bytes.
    static QList<Image> imageResources();

    // Writes every resource below root; false with a message on failure.
    static bool writeAll(const QString &root, QString *error);
};

} // namespace tools
} // namespace kov
