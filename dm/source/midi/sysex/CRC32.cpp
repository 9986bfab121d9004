#include "dm/source/midi/sysex/CRC32.h"

#include <array>

namespace kov {
namespace dman {
namespace sysex {

namespace {

constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Built by the compiler: constant, so every thread may read it.
constexpr std::array<quint32, 256> s_table = makeTable();

} // namespace

quint32 CRC32::crc32(const QByteArray &data)
{
    return crc32(data.constData(), data.size());
}

quint32 CRC32::crc32(const char *data, qsizetype length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i)
        crc = s_table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace sysex
} // namespace dman
} // namespace kov
