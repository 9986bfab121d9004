/*
 * Lists the mounted volumes below the removable-media folders and switches single files between
 * protected and writable. The listing comes from a replaceable function behind a mutex when one is
 * set, otherwise from the system's mounted volumes. detach() takes the two steps of attach() in
 * reverse order, because a read-only file must be released before its permissions can change.
 */
#include "dm/source/util/SdCardServices.h"

#include "platform/FileAttributes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStorageInfo>

#include <algorithm>

namespace kov {
namespace dman {
namespace etc {

namespace {

QMutex &listerMutex()
{
    static QMutex m;
    return m;
}

SdCardDirectory::Lister &lister()
{
    static SdCardDirectory::Lister l;
    return l;
}

bool isUnder(const QString &path, const QStringList &roots)
{
    return std::any_of(roots.cbegin(), roots.cend(), [&path](const QString &root) {
        // The added slash makes whole path components match: with the root /media, /media/CARD
        // counts, but /media itself and /media2/CARD do not.
        return path.startsWith(root + QLatin1Char('/'));
    });
}

} // namespace

QStringList SdCardDirectory::mountRoots()
{
    // Where desktops and users mount removable media.
    return {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
}

QFileInfoList SdCardDirectory::get()
{
    {
        // The lister is called under this lock, so it must not call get() or setLister() itself.
        QMutexLocker lock(&listerMutex());
        if (lister())
            return lister()();
    }
    const QStringList roots = mountRoots();
    QFileInfoList volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : mounted) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        if (isUnder(root, roots))
            volumes.append(QFileInfo(root));
    }
    std::sort(volumes.begin(), volumes.end(), [](const QFileInfo &a, const QFileInfo &b) {
        // The path decides between volumes of equal name, so that their order does not depend on
        // the order of mounting.
        if (a.fileName() != b.fileName())
            return a.fileName() < b.fileName();
        return a.absoluteFilePath() < b.absoluteFilePath();
    });
    return volumes;
}

void SdCardDirectory::setLister(Lister l)
{
    QMutexLocker lock(&listerMutex());
    lister() = std::move(l);
}

QString SdCardVolumeName::get(const QString &path)
{
    // cleanPath() drops a trailing slash, which would leave fileName() empty: /media/CARD/ gives
    // CARD.
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

void SdAudioFileAttribute::attach(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    const QFileDevice::Permissions writes =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFile::setPermissions(path, QFile::permissions(path) & ~writes);
    platform::CardFileAttributes protectedState;
    protectedState.hidden = true;
    protectedState.readOnly = true;
    platform::writeCardFileAttributes(path, protectedState);
}

void SdAudioFileAttribute::detach(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    platform::CardFileAttributes writable;
    // Set again because the file is to stay hidden; only the read-only state is given up.
    writable.hidden = true;
    platform::writeCardFileAttributes(path, writable);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

} // namespace etc
} // namespace dman
} // namespace kov
