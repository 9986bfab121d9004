// Bezier interpolation over arbitrary node lists: height, degree and sample
// count first, then the nodes as pairs of 32-bit values.
#include "toneeditor/gui/developer/tools/BezierInterpolation.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    const int height = qFromLittleEndian<qint16>(data);
    const int degree = qint8(data[2]);
    // The graphs pass 256 or 512; keep the point count bounded.
    const int samples = qFromLittleEndian<quint16>(data + 3) % 4096;
    data += 6;
    size -= 6;
    QList<QPoint> nodes;
    for (; size >= 8 && nodes.size() < 64; data += 8, size -= 8)
        nodes.append(QPoint(qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4)));
    const QList<QPoint> points = kov::ted::gui::bezierInterpolation(nodes, height, degree, samples);
    if (points.size() > samples)
        __builtin_trap();
    for (qsizetype j = 1; j < points.size(); ++j) {
        if (points.at(j).x() <= points.at(j - 1).x())
            __builtin_trap();
    }
    return 0;
}
