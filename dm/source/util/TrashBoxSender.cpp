#include "dm/source/util/TrashBoxSender.h"

#include <QFile>

namespace kov {
namespace dman {
namespace etc {

bool TrashBoxSender::send(const QString &path)
{
    return !path.isEmpty() && QFile::moveToTrash(path);
}

} // namespace etc
} // namespace dman
} // namespace kov
