#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <numeric>
#include <utility>

namespace kov {
namespace test {

// The part of a sharded run this program is: ctest runs a walk that takes
// minutes as several programs side by side (the SHARDS of kov_add_test),
// each given KOV_TEST_SHARD "k/n". {k, n}; {0, 1} when unset or unreadable,
// where a run by hand walks the whole table.
inline std::pair<int, int> testShard()
{
    const QByteArray shard = qgetenv("KOV_TEST_SHARD");
    const int slash = shard.indexOf('/');
    bool okIndex = false;
    bool okCount = false;
    const int index = shard.left(slash).toInt(&okIndex);
    const int count = shard.mid(slash + 1).toInt(&okCount);
    if (slash < 0 || !okIndex || !okCount || count <= 0 || index < 0 || index >= count)
        return {0, 1};
    return {index, count};
}

// Whether this run takes the row at that position of a long table: the
// rows whose position modulo n is k.
inline bool rowInShard(int position)
{
    const auto [index, count] = testShard();
    return position % count == index;
}

// Whether this run takes the row at that position of a table whose rows
// take very unlike times, each row's cost given (the seconds it takes,
// say): the rows go, the costliest first, each to the part that has taken
// the least so far, so that the parts end near together rather than one
// part taking the long rows that counting happens to give it.
inline bool rowInShard(int position, const QList<int> &costs)
{
    const auto [index, count] = testShard();
    if (count == 1)
        return true;
    QList<int> order(costs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&costs](int a, int b) { return costs.at(a) > costs.at(b); });
    QList<qint64> load(count, 0);
    for (int row : std::as_const(order)) {
        const int part = int(std::min_element(load.cbegin(), load.cend()) - load.cbegin());
        load[part] += costs.at(row);
        if (row == position)
            return part == index;
    }
    return false;
}

} // namespace test
} // namespace kov
