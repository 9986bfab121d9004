/*
 * Turns raw bytes or a file on disk into a loaded user-data file, or into a single error code,
 * before a send. Both execute overloads take the file object from the category, load it and pass
 * the load result to executeInternal. There each further check runs only while the outcome is
 * still None, so the first failure is the one reported.
 */
#include "dm/source/file/SendDataChecker.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"

namespace kov {
namespace dman {
namespace gui {

using Error = file::AbstractFile::Error;

QSharedPointer<file::JdFile> SendDataChecker::execute(const data::DataCategory *category, const QString &modelName,
                                                      const QByteArray &data, Error::E *error)
{
    // A null category or a null formatter ends as Format, and executeInternal touches the file
    // only while the outcome is None, so it does not dereference null.
    const QSharedPointer<file::JdFile> jd = category ? category->getFileFormatter() : nullptr;
    const Error::E loaded = jd ? jd->load(data) : Error::Format;
    return executeInternal(category, loaded, jd, modelName, error);
}

QSharedPointer<file::JdFile> SendDataChecker::execute(const data::DataCategory *category, const QString &modelName,
                                                      const QString &path, Error::E *error)
{
    const QSharedPointer<file::JdFile> jd = category ? category->getFileFormatter() : nullptr;
    // loadFromFile refuses a file larger than any file of the class before
    // it reads a byte of it.
    const Error::E loaded = jd ? jd->loadFromFile(path) : Error::Format;
    return executeInternal(category, loaded, jd, modelName, error);
}

QSharedPointer<file::JdFile> SendDataChecker::executeInternal(const data::DataCategory *category,
                                                              Error::E loadResult,
                                                              const QSharedPointer<file::JdFile> &file,
                                                              const QString &modelName, Error::E *error)
{
    Error::E outcome = loadResult;
    if (outcome == Error::None && !file->verifyData())
        outcome = Error::Format;
    if (outcome == Error::None) {
        // Data for a model the program does not know cannot be checked
        // against its limits.
        const data::KeyboardInfo *model = data::KeyboardInfo::fromName(modelName.trimmed());
        if (!model) {
            outcome = Error::ModelNameMismatch;
        } else {
            // A limit of 0 or less turns the size check off. A body exactly at the limit passes:
            // with a limit of 1000, 1000 bytes pass and 1001 give TooLarge.
            const qint64 limit = qint64(model->areaSizeLimit(category));
            if (limit > 0 && limit < qint64(file->body().size()))
                outcome = Error::TooLarge;
        }
    }
    if (error)
        *error = outcome;
    return outcome == Error::None ? file : QSharedPointer<file::JdFile>();
}

} // namespace gui
} // namespace dman
} // namespace kov
