// What the benchmarks share to time their rounds: the best or the median of
// a few rounds, and milliseconds as numbers and as text.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace kov {
namespace bench {

// The best of a few rounds of act(round), each after an untimed
// prepare(round), in milliseconds.
template <typename P, typename F>
double bestOf(int rounds, P prepare, F act)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        prepare(r);
        QElapsedTimer t;
        t.start();
        act(r);
        best = qMin(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

template <typename F>
double bestOf(int rounds, F act)
{
    return bestOf(rounds, [](int) {}, act);
}

// The middle of a few timed rounds (the upper one of an even count).
inline double median(std::vector<double> rounds)
{
    std::sort(rounds.begin(), rounds.end());
    return rounds.empty() ? 0.0 : rounds[rounds.size() / 2];
}

inline double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

inline QString ms(double value, int decimals = 3)
{
    return QString::number(value, 'f', decimals) + QStringLiteral(" ms");
}

} // namespace bench
} // namespace kov
