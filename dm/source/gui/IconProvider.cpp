/*
 * Finds the desktop's icon for a file suffix by asking about a temporary file, and keeps the
 * answer in one process-wide cache guarded by a mutex.
 */
#include "dm/source/gui/IconProvider.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTemporaryFile>

namespace kov {
namespace dman {
namespace etc {

namespace {

struct Cache {
    QMutex mutex;
    QHash<QString, QIcon> icons;
    // Marks a suffix as asked even when the lookup failed, so a null icon is cached too and not
    // tried again.
    QSet<QString> lookedUp;
};

Cache &cache()
{
    static Cache c;
    return c;
}

} // namespace

QIcon IconProvider::associatedFileIcon(const QString &suffix)
{
    Cache &c = cache();
    // Held during the whole lookup, so two threads asking for the same suffix cause one lookup.
    // The mutex is not recursive: code under it must not call back into this class.
    QMutexLocker locker(&c.mutex);
    if (c.lookedUp.contains(suffix))
        return c.icons.value(suffix);
    // The desktop answers for an existing file; a throw-away one of that
    // suffix stands for all.
    QTemporaryFile file(QDir::temp().absoluteFilePath(QStringLiteral("XXXXXX.") + suffix));
    QIcon icon;
    if (file.open())
        icon = QFileIconProvider().icon(QFileInfo(file.fileName()));
    c.icons.insert(suffix, icon);
    c.lookedUp.insert(suffix);
    return icon;
}

QIcon IconProvider::midiFileIcon()
{
    return associatedFileIcon(QStringLiteral("mid"));
}

QIcon IconProvider::waveFileIcon()
{
    return associatedFileIcon(QStringLiteral("wav"));
}

int IconProvider::lookupCount()
{
    Cache &c = cache();
    QMutexLocker locker(&c.mutex);
    return int(c.lookedUp.size());
}

} // namespace etc
} // namespace dman
} // namespace kov
