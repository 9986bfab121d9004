#pragma once

#include <QtGlobal>

namespace kov {
namespace dman {
namespace file {

// Sizes read from files and archives are checked against these before any
// buffer is made for them, so that a damaged or hostile file costs at most
// this much memory.
//
// No user area of any model holds more than a whole-keyboard transfer block
// (131068 bytes), and a package's entire phrase data (the largest total a
// model gives) stays under 1 MiB; a single user-data body is therefore never
// larger than this.
constexpr qint64 kMaxUserDataBodySize = 1 << 20;
// A user-data file is one body plus a header of at most a few table rows.
constexpr qint64 kMaxUserDataFileSize = kMaxUserDataBodySize + 64;
// The index of a package: seven categories of at most 1000 areas, each area a
// short member name and a file name of at most 255 bytes in hexadecimal.
constexpr qint64 kMaxPackageIndexSize = 4 << 20;

} // namespace file
} // namespace dman
} // namespace kov
