#include "dm/source/util/SaveFile.h"

#include <QSaveFile>

namespace kov {
namespace dman {
namespace etc {

namespace {

bool cancel(QSaveFile &file, QString *error)
{
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace

bool commitSaveFile(QSaveFile &file, QString *error)
{
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return cancel(file, error);
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool writeAndCommit(QSaveFile &file, const QByteArray &data, QString *error)
{
    // A short write (a disk that fills up on the way) sets no error; the
    // write of the rest fails with the system's reason.
    for (qint64 written = 0; written < data.size();) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            return cancel(file, error);
        written += n;
    }
    return commitSaveFile(file, error);
}

} // namespace etc
} // namespace dman
} // namespace kov
