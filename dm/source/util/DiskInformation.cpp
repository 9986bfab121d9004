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

DiskInformation::Probe &probe()
{
    static DiskInformation::Probe p;
    return p;
}

} // namespace

DiskInformation::DiskInformation(const QDir &dir)
{
    {
        QMutexLocker lock(&probeMutex());
        if (probe()) {
            m_freeBytes = probe()(dir);
            m_totalBytes = m_freeBytes;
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
    QMutexLocker lock(&probeMutex());
    probe() = std::move(p);
}

} // namespace etc
} // namespace dman
} // namespace kov
