#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kov {
namespace dman {
namespace sysex {

// The standard reflected CRC-32 (polynomial 0xEDB88320, start 0xFFFFFFFF,
// final complement), the same number zlib's crc32 gives when started from 0.
class CRC32
{
public:
    CRC32() = delete;

    static quint32 crc32(const QByteArray &data);
    static quint32 crc32(const char *data, qsizetype length);
};

} // namespace sysex
} // namespace dman
} // namespace kov
