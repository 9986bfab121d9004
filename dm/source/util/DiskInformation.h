#pragma once

#include <QDir>
#include <QtGlobal>

#include <functional>

namespace kov {
namespace dman {
namespace etc {

// The space of the volume that holds a folder, asked once at construction.
// A folder that does not exist (or a volume the system cannot describe)
// reports no space at all, so that a save into it is refused up front.
class DiskInformation
{
public:
    explicit DiskInformation(const QDir &dir);

    // Bytes the current user may still write on the volume.
    quint64 freeBytes() const { return m_freeBytes; }
    quint64 totalBytes() const { return m_totalBytes; }

    // Tests replace the probe to play a nearly full disk or a card of a
    // given size; an empty function restores the real one. The free-bytes
    // probe reports a volume as large as its free space.
    using Probe = std::function<quint64(const QDir &)>;
    static void setFreeBytesProbe(Probe probe);
    struct Space {
        quint64 freeBytes = 0;
        quint64 totalBytes = 0;
    };
    using SpaceProbe = std::function<Space(const QDir &)>;
    static void setSpaceProbe(SpaceProbe probe);

private:
    quint64 m_freeBytes = 0;
    quint64 m_totalBytes = 0;
};

} // namespace etc
} // namespace dman
} // namespace kov
