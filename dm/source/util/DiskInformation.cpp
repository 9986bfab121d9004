/*
 * Takes the figures from a replaceable probe when one is set and from QStorageInfo otherwise. The
 * probe is shared by the whole process behind one mutex, while the figures belong to each object
 * and do not change after construction.
 */
#include "dm/source/util/DiskInformation.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStorageInfo>

namespace kov {
namespace dman {
namespace etc {

namespace {

QMutex &probeMutex()
{
    static QMutex m;
    return m;
}

DiskInformation::SpaceProbe &probe()
{
    static DiskInformation::SpaceProbe p;
    return p;
}

} // namespace

DiskInformation::DiskInformation(const QDir &dir)
{
    {
        // Held while the probe runs, so a probe must not build a DiskInformation or set a probe
        // itself: the mutex is not recursive.
        QMutexLocker lock(&probeMutex());
        if (probe()) {
            const Space space = probe()(dir);
            m_freeBytes = space.freeBytes;
            m_totalBytes = space.totalBytes;
            return;
        }
    }
    if (!dir.exists())
        return;
    const QStorageInfo info(dir.absolutePath());
    if (!info.isValid() || !info.isReady())
        return;
    // QStorageInfo gives -1 when it cannot tell; that counts as no space.
    m_freeBytes = info.bytesAvailable() > 0 ? quint64(info.bytesAvailable()) : 0;
    m_totalBytes = info.bytesTotal() > 0 ? quint64(info.bytesTotal()) : 0;
}

void DiskInformation::setFreeBytesProbe(Probe p)
{
    // An empty function must not be wrapped: the lambda would count as a set probe, and calling p
    // inside it would throw.
    if (!p) {
        setSpaceProbe(SpaceProbe());
        return;
    }
    setSpaceProbe([p = std::move(p)](const QDir &dir) {
        const quint64 free = p(dir);
        return Space{free, free};
    });
}

void DiskInformation::setSpaceProbe(SpaceProbe p)
{
    QMutexLocker lock(&probeMutex());
    probe() = std::move(p);
}

} // namespace etc
} // namespace dman
} // namespace kov
