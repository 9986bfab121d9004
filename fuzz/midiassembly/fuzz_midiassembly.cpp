// libFuzzer over the SysEx assembler. The first byte of the input chooses
// how the rest is cut into packets; the messages must come out the same
// however the bytes are cut, and each must be one framed message.

#include "dm/source/midi/SysExAssembler.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

using kov::dman::midi::SysExAssembler;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int step = 1 + data[0] % 31;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), int(size - 1));

    SysExAssembler whole;
    const QList<QByteArray> expected = whole.feed(stream);

    SysExAssembler cut;
    QList<QByteArray> got;
    for (int pos = 0; pos < stream.size(); pos += step)
        cut.feed(stream.mid(pos, step), got);
    check(got == expected);
    check(cut.pending() == whole.pending());

    for (const QByteArray &m : got) {
        check(m.size() >= 2 && m.size() <= SysExAssembler::MaxMessageLength + 1);
        check(quint8(m.front()) == 0xF0 && quint8(m.back()) == 0xF7);
        for (int i = 1; i + 1 < m.size(); ++i)
            check(quint8(m.at(i)) < 0x80);
    }
    return 0;
}
