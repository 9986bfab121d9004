#include "dm/source/util/SaveFile.h"

#include <QSaveFile>

namespace kov {
namespace dman {
namespace etc {

bool commitSaveFile(QSaveFile &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeAndCommit(QSaveFile &file, const QByteArray &data)
{
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file);
}

} // namespace etc
} // namespace dman
} // namespace kov
