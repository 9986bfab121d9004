#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kov {
namespace dman {
namespace etc {

// The mounted volumes that may be the keyboard's SD card: every volume that
// the desktop mounted under one of the removable-media folders, sorted by
// volume name. Nothing checks that a volume is a card.
class SdCardDirectory
{
public:
    SdCardDirectory() = delete;

    static QFileInfoList get();

    // The folders under which volumes count as candidates.
    static QStringList mountRoots();

    // Tests stand a folder of their own in for the mounted cards; an empty
    // function restores the real listing.
    using Lister = std::function<QFileInfoList()>;
    static void setLister(Lister lister);
};

// The label of a volume: the last component of its folder's path.
class SdCardVolumeName
{
public:
    SdCardVolumeName() = delete;

    static QString get(const QString &path);
};

// Keeps the card's audio files and control file out of the users' way: a
// protected file has no write permission and, where the card's file system
// keeps such attributes, is hidden and read-only. Failures are silent: the
// next write to a file that is still protected fails and its writer reports
// it. A file that does not exist is left alone.
class SdAudioFileAttribute
{
public:
    SdAudioFileAttribute() = delete;

    // Write permissions off first, then hidden and read-only: nothing may be
    // changed once the file is read-only.
    static void attach(const QString &path);
    // Read-only off first (the file stays hidden), then write permission for
    // the owner.
    static void detach(const QString &path);
};

} // namespace etc
} // namespace dman
} // namespace kov
