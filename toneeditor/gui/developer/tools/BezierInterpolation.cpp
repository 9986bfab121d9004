/*
 * Turns a few graph nodes into evenly spaced points along their Bezier curve. Nodes are sorted
 * first, because a node's rank selects its binomial weight. One loop then moves two cursors: the
 * curve parameter advances while the curve lies left of the target column, and the target advances
 * after each point.
 */
#include "toneeditor/gui/developer/tools/BezierInterpolation.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kov {
namespace ted {
namespace gui {

const int nPasTgl[12][12] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 4, 6, 4, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, 5, 10, 10, 5, 1, 0, 0, 0, 0, 0, 0},
    {1, 6, 15, 20, 15, 6, 1, 0, 0, 0, 0, 0},
    {1, 7, 21, 35, 35, 21, 7, 1, 0, 0, 0, 0},
    {1, 8, 28, 56, 70, 56, 28, 8, 1, 0, 0, 0},
    {1, 9, 36, 84, 126, 126, 84, 36, 9, 1, 0, 0},
    {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1, 0},
    {1, 11, 55, 165, 330, 462, 462, 330, 165, 55, 11, 1},
};

bool cmp(QPoint a, QPoint b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    return a.y() > b.y();
}

int comp(const void *a, const void *b)
{
    const int x = *static_cast<const int *>(a);
    const int y = *static_cast<const int *>(b);
    // Compared rather than subtracted, since x - y can overflow int.
    return x < y ? -1 : (x > y ? 1 : 0);
}

QList<QPoint> bezierInterpolation(QList<QPoint> nodes, int height, int degree, int sampleCount)
{
    QList<QPoint> points;
    std::sort(nodes.begin(), nodes.end(), cmp);

    // The sums read nodes 0..n and row n of the table: a degree the table or
    // the node list cannot serve is lowered to what they hold.
    const int n = std::min({degree, 11, int(nodes.size()) - 1});
    const int step = sampleCount / 128;
    if (n < 0 || step <= 0)
        return points;

    qint64 target = step;
    int j = 1;
    int i = 0;
    // Starting from x 0 and value 0 joins a curve that begins at or beyond the first target to the
    // bottom left corner.
    double prevX = 0.0;
    double prevValue = 0.0;
    while (j <= sampleCount && i <= 100) {
        const double t = i / 100.0;
        const double u = 1.0 - t;
        double x = 0.0;
        double value = 0.0;
        for (int k = 0; k <= n; ++k) {
            // std::pow(0, 0) is 1, so t = 0 gives node 0 and t = 1 node n.
            const double w = std::pow(t, k) * (std::pow(u, n - k) * nPasTgl[n][k]);
            x += w * nodes.at(k).x();
            value += w * double(qint64(height) - nodes.at(k).y());
        }
        if (x < double(target)) {
            prevX = x;
            prevValue = value;
            ++i;
            continue;
        }
        // Here prevX < target <= x, so the divisor is positive. i stays put: with step 4, a move
        // from x 0 to 10 yields points at 4 and 8.
        const double at = (value - prevValue) * (double(target) - prevX) / (x - prevX) + prevValue;
        // Nodes far outside the graph can put the curve beyond int.
        const double y = std::clamp(std::trunc(double(height) - at), double(INT_MIN), double(INT_MAX));
        points.append(QPoint(int(target), int(y)));
        target += step;
        ++j;
    }
    return points;
}

} // namespace gui
} // namespace ted
} // namespace kov
