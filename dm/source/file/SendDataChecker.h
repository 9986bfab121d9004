#pragma once

#include "dm/source/file/AbstractFile.h"
#include "dm/source/file/JdFile.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

namespace kov {
namespace dman {
namespace data {
class DataCategory;
}
namespace gui {

// The check every send of a user-data file passes before it is queued: the
// bytes must load as a file of the target category, pass the file class's
// own verification, and have a body no larger than the keyboard model allows
// for one area. The keyboard list, the package editor and the package sender
// share it.
class SendDataChecker
{
public:
    SendDataChecker() = delete;

    // The loaded file, or null; *error receives the outcome: the load's own
    // error, Format for data the class refuses, ModelNameMismatch when the
    // model name names no known model, TooLarge for a body over the model's
    // area limit.
    static QSharedPointer<file::JdFile> execute(const data::DataCategory *category, const QString &modelName,
                                                const QByteArray &data, file::AbstractFile::Error::E *error);
    // The same for the file at path; its size is checked before it is read.
    static QSharedPointer<file::JdFile> execute(const data::DataCategory *category, const QString &modelName,
                                                const QString &path, file::AbstractFile::Error::E *error);

private:
    static QSharedPointer<file::JdFile> executeInternal(const data::DataCategory *category,
                                                        file::AbstractFile::Error::E loadResult,
                                                        const QSharedPointer<file::JdFile> &file,
                                                        const QString &modelName,
                                                        file::AbstractFile::Error::E *error);
};

} // namespace gui
} // namespace dman
} // namespace kov
