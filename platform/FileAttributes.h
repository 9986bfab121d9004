#pragma once

#include <QString>
#include <QtGlobal>

namespace kov {
namespace platform {

// The two file attributes that the keyboard's SD card understands: a hidden
// file does not show in file browsers, a read-only file cannot be changed or
// deleted by users until it is made writable again. On Linux they are the
// attribute bits of FAT file systems, reached through the FAT attribute
// ioctl; other file systems have no such bits and every call fails softly.
struct CardFileAttributes {
    bool hidden = false;
    bool readOnly = false;

    friend bool operator==(const CardFileAttributes &a, const CardFileAttributes &b)
    {
        return a.hidden == b.hidden && a.readOnly == b.readOnly;
    }
};

// The FAT directory-entry attribute bits.
namespace FatAttribute {
constexpr quint32 ReadOnly = 0x01;
constexpr quint32 Hidden = 0x02;
constexpr quint32 System = 0x04;
constexpr quint32 Volume = 0x08;
constexpr quint32 Directory = 0x10;
constexpr quint32 Archive = 0x20;
} // namespace FatAttribute

// The attribute byte that gives exactly the wished attributes: every other
// changeable bit (system, archive) is cleared, the directory bit, which the
// file system does not let anyone change, is kept.
quint32 fatAttributesFor(quint32 current, const CardFileAttributes &wished);
CardFileAttributes cardAttributesOf(quint32 fatAttributes);

// False when the file cannot be opened or its file system keeps no such
// attributes; nothing is changed then.
bool readCardFileAttributes(const QString &path, CardFileAttributes *attributes);
bool writeCardFileAttributes(const QString &path, const CardFileAttributes &attributes);

} // namespace platform
} // namespace kov
