#pragma once

#include <QList>
#include <QPoint>

namespace kov {
namespace ted {
namespace gui {

// Binomial coefficients C(n, k), row n = degree, column k; zero beyond n.
// The rows bound the curve's degree to 11 (twelve nodes).
extern const int nPasTgl[12][12];

// Node order: left to right; of two nodes at the same x the lower one on the
// screen (larger y) first.
bool cmp(QPoint a, QPoint b);
// Three-way int comparison in the shape of a C-library sort callback.
int comp(const void *a, const void *b);

// The Bezier curve of the given degree over the first degree + 1 nodes in
// node order, walked at t = 0.00 ... 1.00 as a polyline and resampled at every
// multiple of sampleCount / 128 pixels; at most sampleCount points. Values are
// measured upwards from height. The degree is limited to the table and to the
// nodes given; a negative degree, no nodes or a step of 0 give no points.
QList<QPoint> bezierInterpolation(QList<QPoint> nodes, int height, int degree, int sampleCount);

} // namespace gui
} // namespace ted
} // namespace kov
