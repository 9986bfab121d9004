/*
 * Moves whole file images between a path or device and a format's own load and save. Saving has
 * the subclass build the image in memory and then writes it; loading reads the image under a size
 * limit and hands it to the subclass, whose result goes back to the caller. The device overloads
 * open and close the device themselves, so the caller passes one that is closed.
 */
#include "dm/source/file/AbstractFile.h"

#include "dm/source/util/DiskInformation.h"
#include "dm/source/util/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kov {
namespace dman {
namespace file {

AbstractFile::~AbstractFile() = default;

void AbstractFile::setBody(const QByteArray &body)
{
    m_body = body;
}

QByteArray AbstractFile::body() const
{
    return m_body;
}

int AbstractFile::surplusSize() const
{
    return -1;
}

QString AbstractFile::description() const
{
    return QStringLiteral("Data File");
}

qint64 AbstractFile::maxImageSize() const
{
    // 64 << 20 is 67108864 bytes; a file of exactly that length is still accepted, one byte more
    // is a format error.
    return qint64(64) << 20;
}

AbstractFile::Error::E AbstractFile::saveToFile(const QString &path) const
{
    QByteArray image;
    const Error::E result = save(image);
    if (result != Error::None)
        return result; // nothing worth writing

    const etc::DiskInformation disk(QFileInfo(path).dir());
    if (quint64(image.size()) > disk.freeBytes())
        return Error::Write;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error::Write;
    // An unfinished copy is discarded and the old file stays.
    if (!etc::writeAndCommit(file, image))
        return Error::Write;
    return result;
}

AbstractFile::Error::E AbstractFile::saveToFile(QIODevice *device) const
{
    if (!device || !device->open(QIODevice::WriteOnly))
        return Error::Write;
    QByteArray image;
    const Error::E result = save(image);
    if (result != Error::None) {
        device->close();
        return result;
    }
    // A short write counts as a failure, and so does -1, which write returns on an error.
    const bool written = device->write(image) == image.size();
    device->close();
    return written ? result : Error::Write;
}

AbstractFile::Error::E AbstractFile::loadFromFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Error::Read;
    QFile file(info.absoluteFilePath());
    return loadFromFile(&file);
}

AbstractFile::Error::E AbstractFile::loadFromFile(QIODevice *device)
{
    if (!device || !device->open(QIODevice::ReadOnly))
        return Error::Read;
    QByteArray image;
    if (!device->isSequential()) {
        if (device->size() > maxImageSize()) {
            device->close();
            return Error::Format;
        }
        image = device->readAll();
        // readAll reports no error itself, so a length other than the device's size is the sign of
        // a failed read.
        if (image.size() != device->size()) {
            device->close();
            return Error::Read;
        }
    } else {
        // No size known in advance: read at most one byte past the limit.
        image = device->read(maxImageSize() + 1);
        if (image.size() > maxImageSize()) {
            device->close();
            return Error::Format;
        }
    }
    const Error::E result = load(image);
    device->close();
    return result;
}

} // namespace file
} // namespace dman
} // namespace kov
